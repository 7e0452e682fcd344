#!/usr/bin/env bash
# Builds Quorvel's Debian package with one command: the program alone, built
# for /usr with Debian's own compiler and linker flags and all of its
# hardening, packed by CPack into build-package/ (or $QUORVEL_PACKAGE_DIR).
# Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_packages.sh build package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
build=${QUORVEL_PACKAGE_DIR:-build-package}
rm -f "$build"/quorvel_*.deb
QUORVEL_BUILD_DIR=$build scripts/setup.sh -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >&2
(cd "$build" && cpack >&2)
ls "$(cd "$build" && pwd)"/quorvel_*.deb
