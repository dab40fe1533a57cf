#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through CTest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
tess_headless
cd "$TESS_BUILD"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
