#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, but only
# those that are missing, then configures and builds the project in Release.
# Sourced by run.sh, test.sh and bench.sh so that all three prepare the same way.
set -euo pipefail

TESS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TESS_BUILD="${TESS_BUILD:-$TESS_ROOT/build}"

TESS_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev
  libjpeg62-turbo-dev libxxhash-dev libfontconfig-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  libasound2-dev fonts-ipafont-gothic fonts-ipafont-mincho libbenchmark-dev libgtest-dev
  qt6-translations-l10n qt6-l10n-tools xvfb xauth xdotool imagemagick desktop-file-utils appstream libxml2-utils shared-mime-info
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 openbox qt6-wayland weston libxcb1-dev)

tess_install_missing() {
  local missing=()
  local p
  for p in "${TESS_PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

tess_build() {
  cmake -S "$TESS_ROOT" -B "$TESS_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$TESS_BUILD" --parallel "$(nproc)"
}

# The same build with AddressSanitizer and UndefinedBehaviorSanitizer, in
# RelWithDebInfo so that a report names its line. An undefined operation
# stops the program instead of going on, so that the test fails.
tess_build_sanitized() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S "$TESS_ROOT" -B "$TESS_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$TESS_BUILD" --parallel "$(nproc)"
}

# Leaks are not checked: LeakSanitizer reports the blocks SDL's audio
# keeps to the end of the process (app_test_main_window_sound), none of them
# ours, and it also stops itself under a tracer.
tess_sanitizer_options() {
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# Headless runs: no display, no sound card, a private runtime folder.
tess_headless() {
  export QT_QPA_PLATFORM=offscreen
  export SDL_AUDIODRIVER=dummy
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
}
