#!/usr/bin/env bash
# Sets up (see setup.sh, and the test tools of install_packages.sh), then runs
# every test: once in the normal build, the tests of the code with threads
# once more pinned to one core; then on the Debian package (built by
# package.sh, checked by lintian and the validators, and the program unpacked
# from it run for real); once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests there again and again; then
# the threaded tests built with ThreadSanitizer, again and again.
# --quick: set up, build and run the tests once in the normal build only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVEL_BUILD_DIR:-build}
# The code with threads: folder reading, the walk, the start-up search and
# the window's waits on a stalled disk. A threaded test that passed once
# proves little, so these run repeatedly and under other orderings.
threaded_tests=(tst_foldersource tst_readsinflight tst_pendingfolders tst_folderlisting tst_dirdiver tst_hostiletrees
                tst_hostiledisks tst_startupandwaysout tst_searchwindow tst_hungbrowsing tst_browsermodels)
threaded="^($(IFS='|'; echo "${threaded_tests[*]}"))\$"
repeats=${QUORVEL_THREADED_REPEATS:-5}

scripts/install_packages.sh build test
scripts/setup.sh
ctest --test-dir "$build" --output-on-failure -j2
# The quick loop while working: the normal build's tests once, nothing more.
[ "${1:-}" = --quick ] && exit 0
# One core: the reader threads and the window's thread take turns.
taskset -c 0 ctest --test-dir "$build" --output-on-failure -R "$threaded"
deb=$(QUORVEL_PACKAGE_DIR="$build-package" scripts/package.sh)
tests/package/lint.sh "$deb"
tests/e2e/packaged_program.sh "$deb"

QUORVEL_BUILD_DIR="$build-sanitize" scripts/setup.sh -DQUORVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$build-sanitize" --output-on-failure -j2
ctest --test-dir "$build-sanitize" --output-on-failure -j2 -R "$threaded" --repeat until-fail:"$repeats"

cmake -S . -B "$build-tsan" -DQUORVEL_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build-tsan" -j"$(nproc)" --target "${threaded_tests[@]}"
ctest --test-dir "$build-tsan" --output-on-failure -j2 -R "$threaded" --repeat until-fail:"$repeats"
