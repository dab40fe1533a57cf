#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# tessarune_VERSION_amd64.deb in this folder. Install it with
#   sudo apt-get install ./tessarune_*.deb
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
(cd "$TESS_BUILD" && cpack -G DEB)
mv "$TESS_BUILD"/tessarune_*.deb "$TESS_ROOT"/
ls "$TESS_ROOT"/tessarune_*.deb
