#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through CTest.
#
# --sanitize builds into build-asan with AddressSanitizer and
# UndefinedBehaviorSanitizer (RelWithDebInfo, so that reports name the line)
# and runs the whole suite there: any report fails the test that caused it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
if [ "${1:-}" = --sanitize ]; then
  TESS_BUILD="$TESS_ROOT/build-asan"
  tess_install_missing
  tess_build_sanitized
  tess_headless
  tess_sanitizer_options
else
  tess_install_missing
  tess_build
  tess_headless
fi
cd "$TESS_BUILD"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
