#!/usr/bin/env bash
# Usage: run_menu_bar.sh GAME READER [LANGUAGE]
#
# Starts the game as a player would, in the locale of the environment, on an
# X server and a session bus of its own with assistive technology on, and has
# READER (a Python script) read the game's menu bar through AT-SPI, as a
# screen reader does; LANGUAGE ("en") is the language READER expects. Exits 77 (skipped)
# only when the X server, the session bus or the AT-SPI bus cannot be had at
# all; every wait is bounded.
set -uo pipefail
game="$1"
reader="$2"

skip() {
    echo "SKIP: $*"
    exit 77
}
for tool in Xvfb dbus-run-session /usr/bin/python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "at-spi2-core is not installed"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    skip "python3-pyatspi is not installed"

# Run again inside a private session bus, which ends with this script.
if [ -z "${TESS_ATSPI_BUS:-}" ]; then
    export TESS_ATSPI_BUS=1
    exec timeout 150 dbus-run-session -- "$0" "$@"
fi
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "no session bus could be started"

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT

source "$(dirname "$0")/../support/xvfb.sh"
tess_start_xvfb

# The accessibility bus, as a desktop session starts it.
"$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    skip "the AT-SPI bus did not start: $(tail -n 3 "$work/launcher.log")"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

timeout 90 /usr/bin/python3 "$reader" "$game_pid" "${@:3}"
status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the game said:"
    tail -n 20 "$work/game.log"
fi
exit "$status"
