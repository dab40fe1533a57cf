#!/usr/bin/env bash
# The start-up benchmark. Starts, round after round, the game with no argument,
# the reference program (an empty main window, bench/reference_window.cpp), the
# game with a 16 x 16 puzzle of a 4000 x 3000 JPEG, the reference program
# given that JPEG, and two plain decodes of it, each under an X server of its
# own, and times them from exec with xlaunch: the games until their first
# frame that shows the board, the references until their first paint. The
# large puzzle's start is set against the reference window shown once it has
# also decoded the JPEG into a whole picture in memory on a second thread
# (bench/WholeDecode.cpp), which takes fresh memory as the game must and keeps
# both cores busy as the game does. That decode alone, and djpeg's decode to
# /dev/null, which takes next to no memory, are shown beside it, and the large
# start is set against djpeg's decode too, and its peak memory against the
# default puzzle's. The same puzzle of a 6000 x 4000 and of an 8000 x 6000
# JPEG starts too, beside djpeg's decode of each: their starts should grow
# less than their pixels do. Prints the medians over the rounds,
# and as bench.sh lines (name, measured value, limit, ok or over) the median
# of the rounds' ratios and the median peak memory, against the start-up
# budget.
#
# TESS_STARTUP_ROUNDS (16) sets the number of rounds; XLAUNCH_C the path of
# xlaunch.c when it is not in the shared tools folder beside the repository.
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"

# What this benchmark alone needs: xlaunch's libraries, an X server, the
# picture maker and the reference JPEG decoder.
TESS_PACKAGES=(libx11-dev libxdamage-dev libxext-dev libxtst-dev xvfb imagemagick libjpeg-turbo-progs)
tess_install_missing

rounds="${TESS_STARTUP_ROUNDS:-16}"
xlaunch_c="${XLAUNCH_C:-$TESS_ROOT/../shared/tools/xlaunch.c}"
[ -f "$xlaunch_c" ] || xlaunch_c=/work/shared/tools/xlaunch.c
if [ ! -f "$xlaunch_c" ]; then
  echo "start-up benchmark skipped: xlaunch.c not found (set XLAUNCH_C)" >&2
  exit 0
fi

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# The games are kept in a data folder of the run's own: the player's is left
# alone, and every start after the first has a kept game to resume.
export XDG_DATA_HOME="$work/data"

xlaunch="$work/xlaunch"
cc -O2 -o "$xlaunch" "$xlaunch_c" -lX11 -lXdamage -lXext -lXtst
game="$TESS_BUILD/Tessarune/tessarune"
reference="$TESS_BUILD/bench/tess_reference_window"
whole_decode="$TESS_BUILD/bench/tess_decode_reference"

# A photograph-like picture: smooth shading with fine grain, so that it is as
# large and as slow to decode as a real one.
picture="$work/picture.jpg"
puzzle="$work/picture.tsn"
photo() {
  convert -size "$1" gradient:'#2050a0'-'#e0b060' -attenuate 0.4 +noise Gaussian -quality 90 "$2"
  "$TESS_BUILD/Tessarune/tsn" make "$2" "$3" --grid 16x16 >/dev/null
}
photo 4000x3000 "$picture" "$puzzle"
larger=(6000x4000 8000x6000)
for size in "${larger[@]}"; do
  photo "$size" "$work/picture$size.jpg" "$work/picture$size.tsn"
done

# Every start gets a fresh X server (kept from resetting between clients), so
# that no start inherits another's server state.
xvfb_start() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 500); do
    [ -s "$work/display" ] && break
    sleep 0.01
  done
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

xvfb_stop() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# The shared memory segments of ours that nothing has attached.
loose_segments() {
  ipcs -m 2>/dev/null | awk -v me="$(id -un)" '$3 == me && $6 == 0 { print $2 }' | sort
}

# One start under xlaunch; prints xlaunch's line. xlaunch leaves the shared
# memory of its last look at the window behind (4 MB a start, kept until the
# machine restarts): what a start left loose is removed once it is over.
launch() {
  local before
  before="$(loose_segments)"
  xvfb_start
  QT_QPA_PLATFORM=xcb "$xlaunch" -t 30 -q 400 "$@"
  xvfb_stop
  comm -13 <(echo "$before") <(loose_segments) | xargs -r -n 1 ipcrm -m 2>/dev/null || true
}

field() {
  sed -n "s/.* $1=\([^ ]*\).*/\1/p"
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The game starts as a player starts it: no sound settings of its own.
unset SDL_AUDIODRIVER

# One start of each, uncounted, so that every counted one finds the files it
# reads in the cache, whatever ran before.
launch -m board -- "$game" >/dev/null
launch -m map -- "$reference" >/dev/null
launch -m board -- "$game" "$puzzle" >/dev/null
launch -m map -- "$reference" "$picture" >/dev/null
djpeg -outfile /dev/null "$picture"
"$whole_decode" "$picture"

# Milliseconds a command takes from start to end.
elapsed() {
  local start end
  start=$EPOCHREALTIME
  "$@"
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { print (b - a) * 1000 }'
}

: >"$work/board" >"$work/rss" >"$work/reference" >"$work/big" >"$work/big_rss" >"$work/beside" >"$work/decode" \
  >"$work/whole"
for size in "${larger[@]}"; do
  : >"$work/big$size" >"$work/decode$size"
done
for round in $(seq "$rounds"); do
  # The order alternates, so that neither side always runs first.
  order=(game reference big beside whole decode "${larger[@]}")
  [ $((round % 2)) -eq 0 ] && order=("${larger[@]}" decode whole beside big reference game)
  for what in "${order[@]}"; do
    case "$what" in
    game)
      line="$(launch -m board -- "$game")"
      field board_ms <<<"$line" >>"$work/board"
      field hwm_kb <<<"$line" >>"$work/rss"
      ;;
    reference)
      launch -m map -- "$reference" | field paint_ms >>"$work/reference"
      ;;
    big)
      line="$(launch -m board -- "$game" "$puzzle")"
      field board_ms <<<"$line" >>"$work/big"
      field hwm_kb <<<"$line" >>"$work/big_rss"
      ;;
    *x*)
      launch -m board -- "$game" "$work/picture$what.tsn" | field board_ms >>"$work/big$what"
      elapsed djpeg -outfile /dev/null "$work/picture$what.jpg" >>"$work/decode$what"
      ;;
    beside)
      launch -m map -- "$reference" "$picture" | field paint_ms >>"$work/beside"
      ;;
    whole)
      elapsed "$whole_decode" "$picture" >>"$work/whole"
      ;;
    decode)
      elapsed djpeg -outfile /dev/null "$picture" >>"$work/decode"
      ;;
    esac
  done
done

board="$(median <"$work/board")"
reference_ms="$(median <"$work/reference")"
rss_mib="$(median <"$work/rss" | awk '{ print $1 / 1024 }')"
big="$(median <"$work/big")"
big_rss_mib="$(median <"$work/big_rss" | awk '{ print $1 / 1024 }')"
beside="$(median <"$work/beside")"
decode="$(median <"$work/decode")"
whole="$(median <"$work/whole")"
# Each ratio is the median of the rounds' own ratios: the two starts of a
# round run one after the other, so a spell of a slower machine weighs on
# both, where it would move only one of two separate medians.
ratio() {
  paste "$1" "$2" | awk '{ print $1 / $2 }' | median
}

line() {
  awk -v name="$1" -v value="$2" -v limit="$3" \
    'BEGIN { printf "%-58s %10.4f %10.4f %s\n", name, value, limit, (value <= limit ? "ok" : "over") }'
}

echo
printf "start-up medians of %s rounds: board %s ms, reference first paint %s ms, %s MiB;\n" \
  "$rounds" "$board" "$reference_ms" "$rss_mib"
printf "16x16 puzzle of a 4000x3000 JPEG to its board %s ms, the window with its decode beside %s ms;\n" \
  "$big" "$beside"
printf "its decode into memory alone %s ms, djpeg of it %s ms; %s MiB at its peak\n" "$whole" "$decode" \
  "$big_rss_mib"
for size in "${larger[@]}"; do
  printf "16x16 puzzle of a %s JPEG to its board %s ms, djpeg of it %s ms\n" "$size" \
    "$(median <"$work/big$size")" "$(median <"$work/decode$size")"
done
line "start-up to the dealt board / empty main window's paint" "$(ratio "$work/board" "$work/reference")" 1.15
line "peak memory of a start with the default puzzle (MiB)" "$rss_mib" 58
line "start with a 16x16 puzzle of a 4000x3000 JPEG / empty window, its decode beside" "$(ratio "$work/big" "$work/beside")" 1.5
line "start with a 16x16 puzzle of a 4000x3000 JPEG / djpeg's decode of it" "$(ratio "$work/big" "$work/decode")" 1.0
line "peak memory of that start over the default puzzle's (MiB)" \
  "$(awk -v a="$big_rss_mib" -v b="$rss_mib" 'BEGIN { print a - b }')" 15
# A larger photo's start grows less than its pixels do: 2 and 4 times those
# of the 4000 x 3000 photo.
line "start with a 16x16 puzzle of a 6000x4000 JPEG / of the 4000x3000 one" \
  "$(ratio "$work/big6000x4000" "$work/big")" 2
line "start with a 16x16 puzzle of an 8000x6000 JPEG / of the 4000x3000 one" \
  "$(ratio "$work/big8000x6000" "$work/big")" 4
