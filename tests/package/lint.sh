#!/usr/bin/env bash
# The Debian package as a packager checks it: lintian finds no error or
# warning, the desktop entry and the AppStream metadata validate (also
# together, with the icons, as installed), and every place that names the
# version names the package's.
# Usage: lint.sh PACKAGE.deb
set -euo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Overridden tags, each with its reason: packaging/lintian-overrides.
lintian --fail-on error,warning --display-info --pedantic "$deb" || fail "lintian"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/quorvel.desktop" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
appstreamcli validate-tree --pedantic --no-net "$root" || fail "appstreamcli validate-tree"

version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/usr/share/doc/quorvel/changelog.Debian.gz" | sed -n '1s/^quorvel (\(.*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the changelog's last entry is $changelog, the package $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root"/usr/share/metainfo/*.metainfo.xml | head -n 1)
[ "$release" = "${version%-*}" ] || fail "the metainfo's last release is $release, the package ${version%-*}"
program=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/quorvel" --version)
[ "$program" = "Quorvel ${version%-*}" ] || fail "the program says '$program', the package ${version%-*}"
echo "PASS: lintian, desktop-file-validate and appstreamcli are clean for $(basename "$deb")"
