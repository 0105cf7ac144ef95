#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Countdown accuracy, as the user meets it: the time is set with real clicks on the arrows, "ST" is
# clicked, and the widget's sound output is recorded until its first alarm. From the click to the
# first onset heard should be the countdown plus half a second (the first ringing tick comes 500 ms
# after the display reaches 00:00:00). One 10-minute countdown (1 minute with --quick) and several
# of 5 seconds, each in a fresh widget (so each first alarm also connects to the sound server):
# a drift that grows with the length shows as a difference between the two.
#
# The click's moment is the widget's redraw as it hides the arrows (through DAMAGE), a millisecond
# or two after it has handled the release; the redraw of the tick that reaches 00:00:00 shows when
# the countdown ended, so the error splits into the ticks' and the sound's shares.
#
#   measure-accuracy.sh BUILD_DIR    (inside xsession.sh; see bench-lib.sh)
# shellcheck source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"

if [ "$quick" = 1 ]; then long_minutes=1 short_runs=2; else long_minutes=10 short_runs=5; fi
start_sound
trap 'stop_bench_widget; stop_sound' EXIT

# countdown NAME CONTROL_X CONTROL_Y CLICKS TEXT SECONDS: one countdown from TEXT, set with CLICKS
# clicks on the arrow at CONTROL_X CONTROL_Y; appends "NAME SECONDS TOTAL_MS TICKS_MS" to
# $WORK/accuracy.txt (from the click to the first onset, and to the redraw of 00:00:00, less the
# ideal).
countdown() {
    local name=$1 x=$2 y=$3 clicks=$4 text=$5 seconds=$6
    record "$name"
    start_bench_widget
    click_times "$x" "$y" "$clicks"
    wait_for_time "$text" || die "$name: the arrows did not set $text (shows $(shown_time))"
    pointer_to $at_st
    sleep 0.5
    watch_damage "$WORK/$name-damage.txt" $((seconds + 5))
    click_at $at_st
    pointer_away
    sleep "$seconds"
    sleep 3.5
    stop_recording "$name"
    stop_bench_widget
    wait "$damage_pid" || true
    # The first drawing is the click's; the one nearest to the ideal end is the tick that reached
    # zero; the first onset after the click is the alarm.
    drawings "$WORK/$name-damage.txt" | awk -v name="$name" -v n="$seconds" '
        FNR == NR { d[++k] = $1; next }
        /^burst / && !onset && k && $2 > d[1] { onset = $2 }
        END {
            click = d[1]; best = 0
            for (i = 2; i <= k; i++) if (!best || (d[i] - click - n) ^ 2 < (best - click - n) ^ 2) best = d[i]
            if (!onset || !best) { print name, n, "none", "none"; exit }
            printf "%s %d %.1f %.1f\n", name, n, (onset - click - n - 0.5) * 1000, (best - click - n) * 1000
        }' - "$sound_dir/$name.onsets" | tee -a "$WORK/accuracy.txt"
}

countdown long $at_minutes_up "$long_minutes" "$(printf '00:%02d:00' "$long_minutes")" $((long_minutes * 60))
for run in $(seq "$short_runs"); do
    countdown "short-$run" $at_seconds_up 5 00:00:05 5
done

field() { awk -v p="$1" -v c="$2" '$1 ~ p { print $c }' "$WORK/accuracy.txt"; }
figure accuracy.long.seconds $((long_minutes * 60))
figure accuracy.long.error_ms "$(field '^long$' 3)"
figure accuracy.long.ticks_ms "$(field '^long$' 4)"
figure accuracy.short.runs "$short_runs"
figure accuracy.short.error_ms "$(field '^short-' 3 | median)"
figure accuracy.short.error_range_ms "$(field '^short-' 3 | sort -g | sed -n '1p;$p' | paste -sd' ')"
figure accuracy.short.ticks_ms "$(field '^short-' 4 | median)"
