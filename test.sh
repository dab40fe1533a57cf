#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through CTest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
cd "$TESS_BUILD"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
