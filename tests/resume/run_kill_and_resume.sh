#!/usr/bin/env bash
# Usage: run_kill_and_resume.sh GAME
#
# The game as a player runs it, on an X server of its own: panels carried
# about with the pointer, the game killed with SIGKILL, then started again;
# the board it shows must be the board shown before the kill, pixel for
# pixel. Exits 77 (skipped) only when Xvfb, xdotool or ImageMagick is
# missing; every wait is bounded.
set -uo pipefail
game="$1"

skip() {
    echo "SKIP: $*"
    exit 77
}
for tool in Xvfb xdotool /usr/bin/import /usr/bin/compare; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT

source "$(dirname "$0")/../support/xvfb.sh"
tess_start_xvfb
mkdir -m 700 "$work/runtime"
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=dummy

start() {
    "$game" >>"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name Tessarune >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
}
shot() {
    /usr/bin/import -window root "$work/$1.png"
}
same() {
    [ "$(/usr/bin/compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]
}

start
shot dealt
# The keys carry a loose group: Tab finds one wherever the deal put it and
# Space picks it up; the arrows carry it and Space puts it down, and Esc puts
# back a group whose drop the rules refused, so that the next try starts from
# the dealt board. The first key only shows the cursor again after the
# pointer hid it. The keys reach the window under the pointer; a move of the
# pointer over the board hides the keys' cursor before each look; Qt drops
# a move that ends where the last one it saw did, hence the pause between.
xdotool mousemove 400 400
moved=0
for try in Down Right Up Left; do
    for steps in 3 2 1; do
        xdotool key Tab Tab space $(printf "$try %.0s" $(seq "$steps")) space Escape
        sleep 0.3
        xdotool mousemove 410 410 sleep 0.1 mousemove 400 400
        sleep 0.3
        shot tried
        if ! same dealt tried; then
            moved=1
            break 2
        fi
    done
done
[ "$moved" = 1 ] || { echo "no panel was moved"; exit 1; }
# Nothing may be held at the kill: a held group follows the pointer, so the
# board is settled once two places of the pointer show the same board.
settled=0
for i in $(seq 0 20); do
    xdotool mousemove 5 1015
    sleep 0.3
    shot left
    xdotool mousemove 1275 1015
    sleep 0.3
    shot right
    if same left right; then
        settled=1
        break
    fi
    xdotool mousemove "$((60 + i * 45))" "$((800 + (i % 3) * 60))" mousedown 1 mouseup 1
    sleep 0.2
done
[ "$settled" = 1 ] || { echo "a group stayed held"; exit 1; }
sleep 0.5

kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null
start
xdotool mousemove 1275 1015
# A machine under load may take a while to map and paint the window.
for _ in $(seq 40); do
    shot resumed
    if same right resumed; then
        echo "resumed exactly"
        exit 0
    fi
    sleep 0.25
done
echo "the board after the kill differs from the board before it"
tail -n 20 "$work/game.log"
exit 1
