#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark end to end: installs what is missing (as root), builds the widget and the
# benchmark tools in build-bench/, measures on private X desktops and sound servers, prints every
# figure next to its baseline and goal, and writes them with the machine's description to
# bench/RESULTS.md (with --quick: shorter runs, written to build-bench/RESULTS-quick.md instead).
# A full run takes about 30 minutes.
#
#   bench/run.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case ${1:-} in
--quick) quick=1 ;;
"") ;;
*) echo "usage: bench/run.sh [--quick]" >&2; exit 2 ;;
esac

bench/install-deps.sh
cmake -S . -B build-bench -DZANTREL_WERROR=ON -DZANTREL_BENCH=ON >/dev/null
cmake --build build-bench -j2 --target zantrel bare-qt-floor first-map damage-watch read-widget \
    record_sound find_onsets play_alarm_at virtual-pointer

out=$(mktemp -d "${TMPDIR:-/tmp}/zantrel-bench.XXXXXX")
export FIGURES=$out/figures.txt BENCH_QUICK=$quick
started=$(date -u '+%Y-%m-%d %H:%M UTC')
# The revision measured, where the tree is a git checkout (a source tarball is not).
revision=$(git describe --always --dirty 2>/dev/null) || revision="not a git checkout"
loads=()
for part in start idle ringing accuracy; do
    echo "== $part"
    loads+=("$part: $(cut -d' ' -f1-3 /proc/loadavg)")
    WORK=$out/$part tests/harness/xsession.sh -- "bench/measure-$part.sh" build-bench
done
echo "== wayland"
loads+=("wayland: $(cut -d' ' -f1-3 /proc/loadavg)")
WORK=$out/wayland tests/harness/sway-session.sh --no-x11 -- bench/measure-wayland.sh build-bench
loads+=("end: $(cut -d' ' -f1-3 /proc/loadavg)")

results=bench/RESULTS.md command=bench/run.sh
[ "$quick" = 0 ] || results=build-bench/RESULTS-quick.md command="bench/run.sh --quick"
{
    echo "# Benchmark results"
    echo
    echo "Latest run of \`$command\`, started $started ($revision)."
    echo
    echo "- Machine: $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores," \
        "$(awk '/^MemTotal:/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo) of memory," \
        "Debian $(cat /etc/debian_version), Linux $(uname -r)"
    echo "- Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null)," \
        "ktimer $(dpkg-query -W -f='${Version}' ktimer), gnome-clocks $(dpkg-query -W -f='${Version}' gnome-clocks)," \
        "PulseAudio $(dpkg-query -W -f='${Version}' pulseaudio), Xvfb with openbox and tint2"
    echo "- Load average (1, 5, 15 min) at the start of each part and at the end:" \
        "$(printf '%s; ' "${loads[@]}" | sed 's/; $//')"
    echo
    bench/report.sh "$FIGURES"
    echo
    echo "All figures, as measured:"
    echo
    echo '```'
    cat "$FIGURES"
    echo '```'
} >"$results"
echo
cat "$results"
rm -rf "$out"
