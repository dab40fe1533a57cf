#!/usr/bin/env bash
# Usage: screenshot.sh GAME OUT.png
# Starts the game on its default puzzle on a private X server and takes a
# picture of its window once the board has been dealt and drawn.
set -euo pipefail

game="$1"
out="$2"
work="$(mktemp -d)"
server=""
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work"
# The game keeps the game in play in the data folder: a build must neither
# write to the player's own nor show a game kept there.
export XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM

# The server picks a display no other server holds, counting the abstract
# sockets a server in another file-system namespace may have taken, and
# names it once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "screenshot.sh: Xvfb did not start: $(tail -n 3 "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

"$game" &
pid=$!
window=""
for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name ' - Tessarune$' 2>/dev/null | head -n 1)" || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "screenshot.sh: the game showed no window with its default puzzle on $DISPLAY" >&2
    tail -n 5 "$work/xvfb.log" >&2
    exit 1
fi
# The deal and the first paint follow the title within a moment.
sleep 1.5
/usr/bin/import -window "$window" "$out.tmp.png"
mv "$out.tmp.png" "$out"
