#!/usr/bin/env bash
# Sets up (see setup.sh, and the test tools of install_packages.sh), then runs
# every test: once in the normal build, then on the Debian package (built by
# package.sh, checked by lintian and the validators, and the program unpacked
# from it run for real), once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the tests of folder reading and of the
# walk, the code with threads, built with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVEL_BUILD_DIR:-build}
scripts/install_packages.sh build test
scripts/setup.sh
ctest --test-dir "$build" --output-on-failure -j2
deb=$(QUORVEL_PACKAGE_DIR="$build-package" scripts/package.sh)
tests/package/lint.sh "$deb"
tests/e2e/packaged_program.sh "$deb"
QUORVEL_BUILD_DIR="$build-sanitize" scripts/setup.sh -DQUORVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$build-sanitize" --output-on-failure -j2

threaded_tests=(tst_folderlisting tst_readahead tst_dirdiver tst_hostiletrees)
cmake -S . -B "$build-tsan" -DQUORVEL_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build-tsan" -j"$(nproc)" --target "${threaded_tests[@]}"
ctest --test-dir "$build-tsan" --output-on-failure -j2 -R "^($(IFS='|'; echo "${threaded_tests[*]}"))\$"
