#!/usr/bin/env bash
# Installs what is missing, builds in Release, runs the benchmarks and prints
# one line per performance target: name, measured ratio, target, ok or over.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
"$TESS_BUILD/bench/tess_bench" --benchmark_min_time=0.2 "$@"
