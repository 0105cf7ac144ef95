#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running the widget need and is missing, builds the
# widget alone (not its tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run
# A fresh build folder is configured without the tests, whose packages the "run" group
# leaves out; one that scripts/test.sh configured keeps its tests.
options=()
[ -f build/CMakeCache.txt ] || options=(-DBUILD_TESTING=OFF)
cmake -S . -B build "${options[@]}"
cmake --build build -j"$(nproc)" --target zantrel
exec build/zantrel
