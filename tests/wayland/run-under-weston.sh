#!/bin/sh
# Runs a test program as a client of a headless Wayland compositor of its own:
# weston on a private runtime folder and socket, then the program on Qt's
# wayland platform. Every wait is bounded, the program included, and the
# compositor is ended on the way out. Exits 77 (skipped) when weston or Qt's
# Wayland plugin is not installed.
#
#   run-under-weston.sh PROGRAM [ARGUMENT...]
set -u

if ! command -v weston >/dev/null 2>&1; then
    echo "weston is not installed: skipped"
    exit 77
fi
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if [ ! -e "$plugins/platforms/libqwayland-generic.so" ]; then
    echo "Qt's Wayland plugin (qt6-wayland) is not installed: skipped"
    exit 77
fi

work=$(mktemp -d) || exit 1
weston=
finish() {
    [ -n "$weston" ] && kill "$weston" 2>/dev/null
    wait
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' HUP INT TERM

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime
export XDG_RUNTIME_DIR
socket=tess-weston
HOME=$work XDG_CONFIG_HOME=$work \
    weston --backend=headless-backend.so --socket=$socket --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
tries=0
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$weston" 2>/dev/null; then
        echo "weston did not start"
        cat "$work/weston.log"
        exit 1
    fi
    sleep 0.1
done

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland timeout -k 5 150 "$@"
