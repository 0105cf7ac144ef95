#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripts/check-format.sh on a copy of the source tree that has no .git,
# with a git on the PATH that fails if called, and shows that it
#  - passes on the tree as it is,
#  - reads the same files git lists in the real tree (where git is there),
#  - leaves out build folders, whatever their format,
#  - fails on a badly formatted .cpp or .h in the copy, naming the file.
#
#   tree-without-git-test.sh SOURCE_TREE
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: ${0##*/} SOURCE_TREE" >&2; exit 2; }
source_tree=$(cd "$1" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/tree

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The copy: everything but version control and build folders.
mkdir "$copy"
tar -C "$source_tree" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$copy" -xf -
[ ! -e "$copy/.git" ] || fail "the copy still has .git"

# A git that must not be reached.
mkdir "$work/bin"
printf '#!/bin/sh\necho "git was called: $*" >&2\nexit 97\n' >"$work/bin/git"
chmod +x "$work/bin/git"
check() { PATH="$work/bin:$PATH" "$copy/scripts/check-format.sh" "$@"; }

check >"$work/out" 2>&1 || { cat "$work/out" >&2; fail "the check fails on the tree as it is"; }
echo "the tree as it is: passes"

listed=$(check --list)
[ -n "$listed" ] || fail "the check lists no sources"
if command -v git >/dev/null && git -C "$source_tree" rev-parse --git-dir >/dev/null 2>&1; then
    # Tracked files and untracked ones git does not ignore: what the tree holds
    # outside build folders.
    git_listed=$(git -C "$source_tree" ls-files --cached --others --exclude-standard '*.cpp' '*.h' |
        LC_ALL=C sort)
    diff <(echo "$git_listed") <(echo "$listed") >"$work/diff" ||
        { cat "$work/diff" >&2; fail "the check's files differ from git's (< git, > the check)"; }
    echo "the same $(echo "$listed" | wc -l) files as git lists"
else
    echo "no git checkout here: the list is not compared with git's"
fi

# Badly formatted sources in build folders, which the check must leave out:
# one named build*, one anywhere that CMake has made a build tree.
bad='int  main( ){return 0;}'
mkdir -p "$copy/build-extra/gen" "$copy/tests/out-of-tree/gen"
echo "$bad" >"$copy/build-extra/gen/generated.cpp"
touch "$copy/tests/out-of-tree/CMakeCache.txt"
echo "$bad" >"$copy/tests/out-of-tree/gen/generated.h"
check >"$work/out" 2>&1 || { cat "$work/out" >&2; fail "the check reads a build folder"; }
! check --list | grep -q generated || fail "the check lists a build folder's files"
echo "build folders: left out"

# A badly formatted source, then a header, in the copy itself.
for bad_file in core/Badly.cpp window/Badly.h; do
    echo "$bad" >"$copy/$bad_file"
    if check >"$work/out" 2>&1; then
        fail "the check passes with $bad_file badly formatted"
    fi
    grep -q "$bad_file" "$work/out" || { cat "$work/out" >&2; fail "the check does not name $bad_file"; }
    ! grep -q 'git was called' "$work/out" || fail "the check called git"
    rm "$copy/$bad_file"
    echo "$bad_file badly formatted: caught"
done
