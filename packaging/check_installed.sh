#!/usr/bin/env bash
# Usage: check_installed.sh BUILD_DIR VERSION
#
# Installs the build into a staging folder and checks it the way a player's
# machine would use it: the layout and the desktop files, then the installed
# game started from a read-only copy of its program folder by a user with a
# fresh home, offscreen. The game must deal its default puzzle from the user's
# own program folder, a puzzle saved there must open for another user, and
# nothing may be written next to the executable.
set -euo pipefail
build="$1"
version="$2"
id=org.tessarune.Tessarune

work="$(mktemp -d)"
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ---- The staged install ----------------------------------------------------
stage="$work/stage/usr"
cmake --install "$build" --prefix "$stage" >/dev/null
lib="$stage/lib/tessarune"
for entry in tessarune tsn TSN/TSN.tsn Back Bgm1 Bgm2 Wave; do
    [ -e "$lib/$entry" ] || fail "the program folder lacks $entry"
done
[ ! -e "$build/Tessarune/Help.txt" ] || [ -f "$lib/Help.txt" ] || fail "Help.txt is not installed"
[ ! -e "$build/Tessarune/Help_en.txt" ] || [ -f "$lib/Help_en.txt" ] || fail "Help_en.txt is not installed"
[ ! -e "$lib/Dat" ] || fail "the scratch folder Dat was installed"
for program in tessarune tsn; do
    [ -L "$stage/bin/$program" ] || fail "bin/$program is not a link"
    [ "$(readlink -f "$stage/bin/$program")" = "$(readlink -f "$lib/$program")" ] ||
        fail "bin/$program does not lead to the program folder"
done

# ---- Desktop files ---------------------------------------------------------
desktop-file-validate "$stage/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$stage" >/dev/null || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\"" "$stage/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream data names no release $version"
mime="$stage/share/mime/packages/$id.xml"
xmllint --noout "$mime" || fail "xmllint on the MIME type"
update-mime-database "$stage/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q '^[0-9]*:application/x-tessarune-puzzle:\*\.tsn$' "$stage/share/mime/globs2" ||
    fail "*.tsn is not the puzzle type"
for size in 16 32 48 64 128 256; do
    for icon in apps/tessarune mimetypes/application-x-tessarune-puzzle; do
        file="$stage/share/icons/hicolor/${size}x${size}/$icon.png"
        [ "$(identify -format '%wx%h' "$file")" = "${size}x${size}" ] || fail "$file is not ${size}x${size}"
    done
done
if [ -e "$build/packaging/screenshot.png" ]; then
    [ -s "$stage/share/doc/tessarune/screenshot.png" ] || fail "the screenshot is not in the documentation"
fi

# ---- The installed game, read-only, for a new user -------------------------
copy="$work/readonly/usr"
mkdir -p "$work/readonly"
cp -a "$stage" "$copy"
chmod -R a-w "$copy"
program="$copy/lib/tessarune"
snapshot() { (cd "$program" && find . -printf '%p %s %T@ %m\n' | sort); }
before="$(snapshot)"

player=()
if [ "$(id -u)" -eq 0 ]; then
    # Root writes into read-only folders; the player is an ordinary user.
    player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
home_of() {
    mkdir -m 700 "$work/$1" "$work/$1-runtime"
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$work/$1" "$work/$1-runtime"
    echo "$work/$1"
}
# as HOME: the command prefix that runs a program as the player with that
# home, offscreen, with nothing else from this environment.
as() {
    echo "${player[@]}" env -i PATH=/usr/bin:/bin HOME="$1" XDG_RUNTIME_DIR="$1-runtime" \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
}

ann="$(home_of ann)"
own="$ann/.local/share/tessarune"
$(as "$ann") "$copy/bin/tessarune" 2>"$work/game.log" &
pid=$!
for _ in $(seq 150); do
    scratch="$(find "$own/Dat" -name Dmy2.dat -size +0 2>/dev/null | head -n 1 || true)"
    [ -n "$scratch" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
sleep 1
kill -0 "$pid" 2>/dev/null || { cat "$work/game.log" >&2; fail "the installed game ended on its own"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# Each game keeps its scratch files in a folder of its own below Dat.
[ -n "$scratch" ] && [ -f "$scratch" ] || fail "no scratch copy of the picture in the user's program folder"
# The scratch copy of the picture is the default puzzle's picture: it was loaded and dealt.
"$copy/bin/tsn" extract "$program/TSN/TSN.tsn" "$work/default-picture" --appdir "$program"
cmp -s -n "$(stat -c %s "$work/default-picture")" "$work/default-picture" "$scratch" ||
    fail "the game did not load the default puzzle"
(cd "$program" && find TSN Back Bgm1 Bgm2 Wave -type f) | while read -r shipped; do
    cmp -s "$program/$shipped" "$own/$shipped" || fail "$shipped was not seeded"
done
[ "$(snapshot)" = "$before" ] || fail "something was written next to the executable"

# A puzzle saved in the user's program folder stores its media as "#" paths
# and opens for another user, whose own folder holds the same media.
$(as "$ann") "$copy/bin/tsn" make "$own/Back/sky.jpg" "$own/TSN/Mine.tsn" --back "$own/Back/wood.jpg" ||
    fail "tsn could not save into the user's program folder"
bob="$(home_of bob)"
$(as "$bob") "$copy/bin/tsn" info --json "$own/TSN/Mine.tsn" >"$work/info.json"
grep -qF '"stored": "#Back\\wood.jpg"' "$work/info.json" || fail "the background is not stored as a # path"
grep -qF "\"path\": \"$bob/.local/share/tessarune/Back/wood.jpg\"" "$work/info.json" ||
    fail "another user's program folder does not resolve the # path"
[ "$(snapshot)" = "$before" ] || fail "tsn wrote next to the executable"
echo "installed layout, desktop files and the installed game: ok"
