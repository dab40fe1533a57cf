# Sourced by the test scripts that need an X server of their own. The script
# has made its folder $work, a pids array that its cleanup kills, and a skip
# function that ends it with the skip code.

# An X server on a free display, which it names when it is ready; DISPLAY
# is exported once it listens.
tess_start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || skip "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}
