#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building and running (see
# install_packages.sh), then configures and builds into build/ (or
# $QUORVEL_BUILD_DIR). Extra arguments go to cmake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_packages.sh build

build=${QUORVEL_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
