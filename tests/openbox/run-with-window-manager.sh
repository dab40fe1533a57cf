#!/bin/sh
# Runs a test program on a display of its own under a real window manager, so
# that its windows get real frames: a private Xvfb, openbox managing it, then
# the program on Qt's xcb platform with TESS_WINDOW_FRAMES=1, which tells the
# program to expect frames. Every wait is bounded, the program included, and
# what this starts is ended on the way out. Exits 77 (skipped) when Xvfb or
# openbox is not installed.
#
#   run-with-window-manager.sh PROGRAM [ARGUMENT...]
set -u

for tool in Xvfb openbox timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

work=$(mktemp -d) || exit 1
xvfb=
wm=
finish() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' HUP INT TERM

# Waits up to ten seconds for the test command to succeed while the process
# pid lives; says what failed and gives up otherwise.
await() {
    what=$1 pid=$2 log=$3
    shift 3
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "$what did not start"
            cat "$log"
            exit 1
        fi
        sleep 0.1
    done
}

# Xvfb writes its display number to the descriptor it is given once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
await Xvfb "$xvfb" "$work/xvfb.log" test -s "$work/display"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# openbox runs its start-up command once it manages the screen; it keeps its
# configuration and cache files out of the player's home.
HOME=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work \
    openbox --sm-disable --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
wm=$!
await openbox "$wm" "$work/openbox.log" test -e "$work/managing"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb TESS_WINDOW_FRAMES=1 timeout -k 5 150 "$@"
