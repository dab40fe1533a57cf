#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with an optional file.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
exec "$TESS_BUILD/Tessarune/tessarune" "$@"
