#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, as root on Debian 12, what the benchmarks need beyond the project's own packages: the
# two desktop timers measured side by side with the widget, GNU time and git. Does nothing when
# all of them are there already.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    # the baselines: KDE's and GNOME's desktop timers
    ktimer gnome-clocks
    # GNU time, for a second opinion on peak memory and CPU
    time
    # the tool that watches the widget's window being drawn
    libxdamage-dev
    # the revision measured, written into the results
    git
)
exec scripts/install-deps.sh "${packages[@]}"
