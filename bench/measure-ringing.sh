#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget while it rings, and the sound path under it, all through one private sound server
# whose output is recorded:
#   - the server's own path: the alarm clip played through the same player with nothing else
#     running (play_alarm_at), from the play call to the onset heard, for its first play (which
#     connects to the server) and for later ones;
#   - the widget from 00:00:02: from each drawing of a ringing tick (seen through DAMAGE) to the
#     onset heard, for its first play and for later ones; CPU and wake-ups over a minute of
#     ringing; resident memory once it rings and after 10 minutes of ringing;
#   - after "R", a minute in Setting with the sound server's connection open;
#   - CPU and wake-ups over a minute of ringing again, in a widget with the accessibility bridge
#     on, as with a screen reader ("ringing_a11y").
# Otherwise the accessibility bridge is off, as on a desktop without a screen reader.
#
#   measure-ringing.sh BUILD_DIR    (inside xsession.sh; see bench-lib.sh)
# shellcheck source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"

if [ "$quick" = 1 ]; then minute=10 ringing=120; else minute=60 ringing=600; fi
start_sound
trap 'stop_bench_widget; stop_sound' EXIT
record ringing

# The server's own path: three plays 2.5 s apart, as the widget makes them, three times over, each
# time from a fresh start that connects to the server on its first play.
for run in 1 2 3; do
    "$play_alarm_at" --play 500,3000,5500 --quit 8500 >"$WORK/direct-$run.txt"
done

start_bench_widget quiet
click_times $at_seconds_up 2
pointer_to $at_st
sleep 0.5
watch_damage "$WORK/ringing-damage.txt" $((minute + 20))
click_at $at_st
pointer_away
# Rings from 2.5 s after the click; its first five plays, then the measured minute.
sleep 15
rss_ringing=$(resident_kb "$widget_pid")
measure_usage ringing "$widget_pid" "$minute"
sleep 3
stop_recording ringing

# The server's own path: from each play call to the onset heard nearest to it (the recording's
# clock may put it a little before the call: see the README), the first play of each run first.
for run in 1 2 3; do
    awk '/^play / { print "call", $2 }' "$WORK/direct-$run.txt"
done | awk 'FNR == NR { call[++n] = $2; next } /^burst / { onset[++m] = $2 }
    END { for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) if (onset[j] - call[i] > -0.1 && onset[j] - call[i] < 0.4)
        printf "%d %.1f\n", (i - 1) % 3, (onset[j] - call[i]) * 1000 }' - "$sound_dir/ringing.onsets" |
    sort -k1,1n -s | cut -d' ' -f2 >"$WORK/direct-latency.txt"
# The widget's: a play's tick comes 500 ms after the tick before it, which only redraws; that one is
# the last drawing at least 250 ms before the onset. (The play tick's own drawing comes after the
# play call has returned, which takes a while the first time, when it connects to the server.)
awk '/^damage / { print "drawn", $2 } /^burst / { print "onset", $2 }' "$WORK/ringing-damage.txt" \
    "$sound_dir/ringing.onsets" | sort -k2,2g |
    awk '$1 == "drawn" { drawn[++n] = $2 }
        $1 == "onset" { for (i = n; i > 0 && drawn[i] >= $2 - 0.25; i--); if (i > 0 && drawn[i] > $2 - 0.75)
            printf "%.1f\n", ($2 - drawn[i] - 0.5) * 1000 }' >"$WORK/widget-latency.txt"
figure latency.direct.first_ms "$(head -n 3 "$WORK/direct-latency.txt" | median)"
figure latency.direct.later_ms "$(tail -n +4 "$WORK/direct-latency.txt" | median)"
figure latency.widget.first_ms "$(head -n 1 "$WORK/widget-latency.txt")"
figure latency.widget.later_ms "$(tail -n +2 "$WORK/widget-latency.txt" | median)"
figure latency.widget.plays "$(wc -l <"$WORK/widget-latency.txt")"
# The plays heard during the measured minute: one every 2.5 s.
figure ringing.plays_heard "$(awk -v from="$(drawings "$WORK/ringing-damage.txt" | head -n 1)" \
    -v m="$minute" '/^burst / && $2 >= from + 16 && $2 < from + 16 + m { n++ } END { print n + 0 }' \
    "$sound_dir/ringing.onsets")"

# Memory, once a minute until the ringing has lasted its full time.
figure memory.ringing_start_kb "$rss_ringing"
rung=$((15 + minute + 3))
while [ "$rung" -lt "$ringing" ]; do
    step=$((ringing - rung < 60 ? ringing - rung : 60))
    sleep "$step"
    rung=$((rung + step))
    echo "  rung for $rung s: $(resident_kb "$widget_pid") kB"
done
rss_end=$(resident_kb "$widget_pid")
figure memory.ringing_seconds "$ringing"
figure memory.ringing_end_kb "$rss_end"
figure memory.ringing_growth_kb $((rss_end - rss_ringing))

# Reset: back in Setting, with the connection to the sound server still open.
locate_widget
click_at $at_reset
pointer_away
# A play already sounding goes on to its end.
sleep 5
measure_usage setting_after_ringing "$widget_pid" "$minute"
stop_bench_widget

start_bench_widget accessible
click_times $at_seconds_up 2
click_at $at_st
pointer_away
sleep 15
measure_usage ringing_a11y "$widget_pid" "$minute"
