# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Finds the one package that build-package.sh made in OUTDIR ($1); sets deb.
# shellcheck disable=SC2034  # deb is for the sourcing script
find_package() {
    shopt -s nullglob
    local packages=("$1"/zantrel_*.deb)
    shopt -u nullglob
    [ ${#packages[@]} -eq 1 ] || { echo "FAIL: expected one zantrel .deb in $1, found ${#packages[@]}" >&2; exit 1; }
    deb=${packages[0]}
}
