#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package afresh into OUTDIR from a build folder's CPack
# configuration.
#
#   build-package.sh CPACK_CONFIG OUTDIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: ${0##*/} CPACK_CONFIG OUTDIR" >&2; exit 2; }
config=$1 outdir=$2

rm -rf "$outdir"
mkdir -p "$outdir"
cpack --config "$config" -G DEB -B "$outdir"
shopt -s nullglob
packages=("$outdir"/*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "FAIL: expected one .deb in $outdir, found ${#packages[@]}" >&2; exit 1; }
echo "built ${packages[0]}"
