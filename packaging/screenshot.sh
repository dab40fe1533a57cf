#!/usr/bin/env bash
# Usage: screenshot.sh GAME OUT.png
# Starts the game on its default puzzle on a private X server and takes a
# picture of its window once the board has been dealt and drawn.
set -euo pipefail

# The part that runs inside the X server's session.
if [ "${1:-}" = --inside ]; then
    game="$2"
    out="$3"
    window=""
    "$game" &
    pid=$!
    for _ in $(seq 100); do
        window="$(xdotool search --onlyvisible --name ' - Tessarune$' 2>/dev/null | head -n 1)" || true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        echo "screenshot.sh: the game showed no window with its default puzzle" >&2
        exit 1
    fi
    # The deal and the first paint follow the title within a moment.
    sleep 1.5
    /usr/bin/import -window "$window" "$out.tmp.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    mv "$out.tmp.png" "$out"
    exit 0
fi

game="$1"
out="$2"
export SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR="$(mktemp -d)"
# The game keeps the game in play in the data folder: a build must neither
# write to the player's own nor show a game kept there.
XDG_DATA_HOME="$XDG_RUNTIME_DIR/data"
export XDG_RUNTIME_DIR XDG_DATA_HOME
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$game" "$out"
