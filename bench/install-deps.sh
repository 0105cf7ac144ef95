#!/usr/bin/env bash
# Installs, as root on Debian 12, what the benchmarks need beyond the project's own packages: the
# two desktop timers measured side by side with the widget, and GNU time. Does nothing when all of
# them are there already.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

packages=(
    # the baselines: KDE's and GNOME's desktop timers
    ktimer gnome-clocks
    # GNU time, for a second opinion on peak memory and CPU
    time
    # the tool that watches the widget's window being drawn
    libxdamage-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run this as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
