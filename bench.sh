#!/usr/bin/env bash
# Installs what is missing, builds in Release, runs the benchmarks and prints
# one line per performance target: name, measured ratio, target, ok or over.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
tess_headless
"$TESS_BUILD/bench/tess_bench" --benchmark_min_time=0.2 "$@"
