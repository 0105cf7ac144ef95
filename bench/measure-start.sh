#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and memory, side by side: the time from exec to the first mapped window, to its first
# frame drawn, the CPU time used by the map, and the resident memory 2 s later, for the widget, the bare Qt floor, ktimer and gnome-clocks. Each
# program runs once first to warm the disk caches; then the programs take turns, round after
# round, so that a busy spell of the machine falls on all of them alike. Medians per program.
#
#   measure-start.sh BUILD_DIR    (inside xsession.sh; see bench-lib.sh)
# shellcheck source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"

rounds=$([ "$quick" = 1 ] && echo 3 || echo 11)
# As on a desktop without a screen reader, and with a sound server there.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
start_sound
trap stop_sound EXIT

programs=(zantrel floor ktimer gnome-clocks)
command_of() {
    case $1 in
    zantrel) echo "$zantrel" ;;
    floor) echo "$floor" ;;
    *) echo "$1" ;;
    esac
}

run_once() { # PROGRAM OUTPUT
    "$first_map" --hold 2 --timeout 60 -- "$(command_of "$1")" >"$2" 2>>"$WORK/start-$1.log" ||
        die "$1 showed no window (see $WORK/start-$1.log)"
}

for program in "${programs[@]}"; do
    run_once "$program" "$WORK/start-warm-up.txt"
done
for round in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
        run_once "$program" "$WORK/start-run.txt"
        awk -v p="$program" '{ print p, $1, $2 }' "$WORK/start-run.txt" >>"$WORK/start.txt"
    done
    echo "round $round of $rounds done"
done

values() { awk -v p="$1" -v k="$2" '$1 == p && $2 == k { print $3 }' "$WORK/start.txt"; }
figure start.runs "$rounds"
for program in "${programs[@]}"; do
    figure "start.$program.map_ms" "$(values "$program" map | median)"
    figure "start.$program.map_range_ms" "$(values "$program" map | sort -g | sed -n '1p;$p' | paste -sd-)"
    figure "start.$program.frame_ms" "$(values "$program" frame | median)"
    figure "start.$program.cpu_ms" "$(values "$program" cpu | median)"
    figure "start.$program.rss_kb" "$(values "$program" rss | median)"
done
