#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the built package: lintian finds no error or warning, its control
# fields name the product, its version, its maintainer and the run-time
# packages, and the files it installs are where the desktop looks for them and
# pass desktop-file-validate and appstreamcli.
#
#   lint-package.sh OUTDIR VERSION
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: ${0##*/} OUTDIR VERSION" >&2; exit 2; }
# shellcheck source=package-lib.sh
source "$(dirname "$0")/package-lib.sh"
find_package "$1"
version=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "--- lintian"
lintian --display-info --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zantrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[[ $(field Maintainer) == "Zantrel developers <"*">" ]] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
# From the binary's libraries (dpkg-shlibdeps) and the ones no scan can see. A
# library may carry the "t64" its package name gained with the 64-bit time_t
# transition (Debian 13: libqt6core6t64).
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 qt6-qpa-plugins fonts-dejavu-core; do
    [[ ", $depends," =~ ,\ ${needed}(t64)?[\ ,] ]] || fail "Depends lacks $needed: $depends"
done
[ "$(field Recommends)" = "pulseaudio | pipewire-pulse, qt6-wayland" ] || fail "Recommends is '$(field Recommends)'"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb --extract "$deb" "$tree"
for path in usr/bin/zantrel usr/share/applications/zantrel.desktop \
    usr/share/icons/hicolor/128x128/apps/zantrel.png usr/share/icons/hicolor/48x48/apps/zantrel.png \
    usr/share/metainfo/io.github.zantrel.Zantrel.metainfo.xml usr/share/man/man1/zantrel.1.gz \
    usr/share/doc/zantrel/copyright usr/share/doc/zantrel/changelog.gz; do
    [ -f "$tree/$path" ] || fail "the package lacks /$path"
done
[ -x "$tree/usr/bin/zantrel" ] || fail "/usr/bin/zantrel is not executable"

# The licence: Debian's machine-readable copyright, whose files are under GPL-3+, and the
# same licence in the metadata software centres show.
copyright=$tree/usr/share/doc/zantrel/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in Debian's machine-readable format"
files_licence=$(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$copyright")
[ "$files_licence" = GPL-3+ ] || fail "the copyright file gives 'Files: *' the licence '$files_licence', expected GPL-3+"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$tree/usr/share/metainfo/io.github.zantrel.Zantrel.metainfo.xml" || fail "the metadata's project licence is not GPL-3.0-or-later"

echo "--- desktop-file-validate"
report=$(desktop-file-validate "$tree/usr/share/applications/zantrel.desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$report" ] || { echo "$report"; fail "desktop-file-validate has remarks"; }

# The installed tree as a whole: metadata, menu entry and icon together. The
# screenshots' and homepage's addresses are checked against the repository by
# the metadata test; the machine has no network to fetch them.
echo "--- appstreamcli validate-tree"
appstreamcli validate-tree --no-net "$tree" || fail "appstreamcli validate-tree failed"

[ "$failures" = 0 ] && echo "PASS"
exit $((failures > 0))
