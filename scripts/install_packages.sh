#!/usr/bin/env bash
# Installs the Debian packages of the named sets that this machine lacks (as
# root; otherwise prints the apt-get line to run and fails).
#   build    building and running Quorvel
#   package  making its Debian package (scripts/package.sh)
#   test     running the tests, which also make and check the package
set -euo pipefail

build=(
    cmake g++ make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-qpa-plugins qt6-translations-l10n
    fonts-dejavu-core fonts-liberation
    # Japanese and Chinese characters: the smallest font that has both
    fonts-wqy-microhei
    xdg-utils
)
package=(dpkg-dev file)
test=(
    "${package[@]}"
    xvfb xauth xdotool x11-utils openbox
    librsvg2-bin
    lintian desktop-file-utils appstream
    e2fsprogs
    fuse3 python3-pyfuse3
    strace
)

wanted=()
for set in "$@"; do
    case $set in
        build) wanted+=("${build[@]}") ;;
        package) wanted+=("${package[@]}") ;;
        test) wanted+=("${test[@]}") ;;
        *) echo "unknown package set: $set" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
