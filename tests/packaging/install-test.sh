#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built package on this machine as a user would, starts the
# installed program from its menu entry on a private X desktop, ends it with
# its "x" and removes the package again, also when a step fails. Needs root;
# skips (status 77) without it, and when a zantrel that this test did not put
# there is installed already, so as never to replace the user's copy.
#
#   install-test.sh OUTDIR XSESSION
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: ${0##*/} OUTDIR XSESSION" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=package-lib.sh
source "$here/package-lib.sh"
find_package "$1"
deb=$(realpath "$deb")
xsession=$2
readonly skip=77

[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit $skip; }

# One such test at a time on this machine, whichever checkout runs it.
exec {lock_fd}>/run/lock/zantrel-package-test.lock
flock --wait 600 "$lock_fd" || { echo "FAIL: another package test holds the lock" >&2; exit 1; }

# Present while this test's package is installed: a package left behind by a
# run that was killed is this test's own, to be removed, not the user's.
readonly marker=/var/tmp/zantrel-package-test.installed
apt_options=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=120)
export DEBIAN_FRONTEND=noninteractive

installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' zantrel 2>/dev/null)" = installed ]; }
remove_package() {
    dpkg-query -W zantrel >/dev/null 2>&1 && apt-get purge "${apt_options[@]}" zantrel >/dev/null
    rm -f "$marker"
}

if [ -e "$marker" ]; then
    echo "removing the package a killed run of this test left installed"
    remove_package
fi
if dpkg-query -W zantrel >/dev/null 2>&1 || [ -e /usr/bin/zantrel ]; then
    echo "SKIP: zantrel is installed on this machine already; this test leaves it alone"
    exit $skip
fi

# The package must come in alone: everything it needs is installed already
# (scripts/install-deps.sh), so the machine gets nothing else to clean up.
others=$(apt-get -s "${apt_options[@]}" install "$deb" | awk '$1 == "Inst" && $2 != "zantrel" { print $2 }')
if [ -n "$others" ]; then
    echo "FAIL: installing the package would also install: ${others//$'\n'/ } (run scripts/install-deps.sh)" >&2
    exit 1
fi

trap remove_package EXIT
touch "$marker"
echo "--- apt-get install $deb"
apt-get install "${apt_options[@]}" "$deb"
installed || { echo "FAIL: the package did not install" >&2; exit 1; }

"$xsession" -- "$here/run-installed.sh"

echo "--- apt-get purge zantrel"
remove_package
trap - EXIT
if dpkg-query -W zantrel >/dev/null 2>&1 || [ -e /usr/bin/zantrel ] ||
    [ -e /usr/share/applications/zantrel.desktop ]; then
    echo "FAIL: removing the package left it or its files behind" >&2
    exit 1
fi
echo "PASS"
