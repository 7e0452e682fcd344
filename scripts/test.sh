#!/usr/bin/env bash
# Sets up (see setup.sh), then runs every test: once in the normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVEL_BUILD_DIR:-build}
scripts/setup.sh
ctest --test-dir "$build" --output-on-failure -j2
QUORVEL_BUILD_DIR="$build-sanitize" scripts/setup.sh -DQUORVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$build-sanitize" --output-on-failure -j2
