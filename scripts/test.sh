#!/usr/bin/env bash
# Sets up (see setup.sh), then runs every test: once in the normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer; then the
# tests of folder reading and of the walk, the code with threads, built with
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVEL_BUILD_DIR:-build}
scripts/setup.sh
ctest --test-dir "$build" --output-on-failure -j2
QUORVEL_BUILD_DIR="$build-sanitize" scripts/setup.sh -DQUORVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$build-sanitize" --output-on-failure -j2

threaded_tests=(tst_folderlisting tst_readahead tst_dirdiver tst_hostiletrees)
cmake -S . -B "$build-tsan" -DQUORVEL_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build-tsan" -j"$(nproc)" --target "${threaded_tests[@]}"
ctest --test-dir "$build-tsan" --output-on-failure -j2 -R "^($(IFS='|'; echo "${threaded_tests[*]}"))\$"
