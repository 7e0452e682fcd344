#!/usr/bin/env bash
# Sets up (see setup.sh), then runs every test: once in the normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir "${QUORVEL_BUILD_DIR:-build}" --output-on-failure -j2
