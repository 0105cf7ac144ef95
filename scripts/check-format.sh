#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source of the tree keeps the checked-in format
# (.clang-format). The sources are found by walking the tree itself, so the
# check needs no git and works as well from a source tarball. Left out are
# version-control folders, build folders (build*/ at the top, as .gitignore
# has it) and any CMake build tree wherever it is (a folder holding
# CMakeCache.txt).
#
#   check-format.sh [--list] [TREE]
#
# TREE defaults to the tree this script belongs to. --list prints the files
# the check would read, one per line relative to TREE, and checks nothing.
set -euo pipefail

list_only=false
if [ "${1-}" = --list ]; then
    list_only=true
    shift
fi
[ $# -le 1 ] || { echo "usage: ${0##*/} [--list] [TREE]" >&2; exit 2; }
tree=${1:-"$(dirname "$0")/.."}
cd "$tree"

list_sources() {
    find . -type d \( -name .git -o -path './build*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
        sed -z 's|^\./||' | LC_ALL=C sort -z
}

if $list_only; then
    list_sources | tr '\0' '\n'
    exit 0
fi

count=$(list_sources | tr -cd '\0' | wc -c)
[ "$count" -gt 0 ] || { echo "no C++ sources found under $PWD" >&2; exit 1; }
list_sources | xargs -0 clang-format --dry-run -Werror
