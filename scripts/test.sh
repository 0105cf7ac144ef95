#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (both groups of scripts/install-deps.sh), checks
# that the C++ sources keep their format, builds everything with warnings as
# errors, and runs the whole test suite;
# then runs it again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, the widget's tests included (all but the round
# on the other desktops); and builds the countdown's logic alone, without Qt,
# to show that it needs nothing else.
#
#   test.sh [--round]
#
# --round runs less, for a quicker look at a whole release: the format check,
# the build with warnings as errors, every test but the end-to-end ones, and
# one end-to-end round per desktop and sound server (ctest's label round); no
# sanitizer build and no build of the logic alone.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
round=false
case ${1-} in
--round) round=true ;;
'') ;;
*) echo "usage: ${0##*/} [--round]" >&2; exit 2 ;;
esac

scripts/install-deps.sh

# Every C++ source keeps the checked-in format (no git needed: the tree is
# walked, build folders left out).
scripts/check-format.sh

cmake -S . -B build -DZANTREL_WERROR=ON -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
if $round; then
    ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
    ctest --test-dir build --output-on-failure -j"$jobs" -L round
    exit 0
fi
ctest --test-dir build --output-on-failure -j"$jobs"

# Any sanitizer report ends the test that raised it, leaks at exit included.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DZANTREL_WERROR=ON -DZANTREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DZANTREL_WITH_WINDOW=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=OFF
cmake --build build-sanitize -j"$jobs"
# The other desktops' round runs the same code as the openbox tests do: once,
# in the first build, is enough.
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE desktops

cmake -S . -B build-core -DZANTREL_WERROR=ON -DZANTREL_SANITIZE=ON \
    -DZANTREL_WITH_WINDOW=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-core -j"$jobs"
ctest --test-dir build-core --output-on-failure -j"$jobs"
