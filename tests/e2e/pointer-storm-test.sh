#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A storm of real pointer input from outside the process: for a minute,
# random presses, releases, clicks, hovers and drags of buttons 1, 2 and 3,
# several held at once, over every part of the widget but "x" and "_". It may
# start a countdown, ring, change the skin and move the window. No move by the
# window manager outlives the release of the button that began it, and the
# window never leaves the screen: the storm stops at the first of these and
# says what it saw. Afterwards the widget is alive and shown, on the screen, its time text a valid HH:MM:SS; "R" gives white
# "00:00:00" that stays; each of the six arrows, clicked, steps its field once
# and nothing repeats by itself; "x" still ends it with status 0.
#
#   pointer-storm-test.sh ZANTREL READ_WIDGET POINTER_STORM COLOUR_WATCH    (run inside xsession.sh)
#
# ZANTREL_STORM_SECONDS sets the storm's length (default 60); ZANTREL_STORM_SEED
# its random seed (by default one from the clock, printed, to rerun a failure).
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 pointer_storm=$3 colour_watch=$4
seconds=${ZANTREL_STORM_SECONDS:-60}
seed=${ZANTREL_STORM_SEED:-$(($(date +%s%N) / 1000 % 1000000007))}

start_settled_widget "$zantrel"
home="$widget_x $widget_y"

# The rectangles of "x" and "_", as the widget lays them out.
avoid=()
while read -r x y w h text; do
    if [ "$text" = x ] || [ "$text" = _ ]; then avoid+=("$x,$y,$w,$h"); fi
done <<<"$("$read_widget" --pid "$widget_pid" --timeout 10)"
[ ${#avoid[@]} = 2 ] || die "did not find \"x\" and \"_\" among the widget's labels"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
rss_before=$(rss_kb "$widget_pid")
cpu_before=$(cpu_ticks "$widget_pid")
echo "storm: $seconds s, seed $seed (rerun with ZANTREL_STORM_SEED=$seed), avoiding ${avoid[*]}"
summary=$("$pointer_storm" "$widget_id" "$seconds" "$seed" "${avoid[@]}") ||
    die "the storm stopped (rerun with ZANTREL_STORM_SEED=$seed): ${summary:-}"
echo "storm: $summary"
echo "widget: $(($(cpu_ticks "$widget_pid") - cpu_before)) CPU ticks during the storm," \
    "resident memory $rss_before kB before, $(rss_kb "$widget_pid") kB after"

process_running "$widget_pid" || die "the widget did not survive the storm"
sleep 0.5
[ "$(xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p')" = IsViewable ] || die "the window is not shown after the storm"
settle_widget
if [ "$widget_x" -lt 0 ] || [ "$widget_y" -lt 0 ] || [ $((widget_x + widget_w)) -gt "${XSESSION_SCREEN%x*}" ] ||
    [ $((widget_y + widget_h)) -gt "${XSESSION_SCREEN#*x}" ]; then
    die "the window ended partly off the $XSESSION_SCREEN screen: at $widget_x,$widget_y, ${widget_w}x$widget_h"
fi

shown=$(shown_time) || die "no time text HH:MM:SS after the storm"
[[ $shown =~ ^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$ ]] || fail "the time text [$shown] is out of range"
sleep 2
echo "after the storm: window at $widget_x,$widget_y (from $home), time $shown, 2 s later $(shown_time)"

# "R" resets whatever the storm left running or ringing; on the dark skin,
# which the storm may have changed, no red is left in the time text.
click_at 8 15
wait_for_time 00:00:00 || die "\"R\" did not give 00:00:00 (shows $(shown_time))"
click_at 168 34   # the dark skin's swatch
pointer_to 88 -30 # off the window, so that no text is lit
sleep 0.6        # past the half-second blink of a ringing that went on
samples=$("$colour_watch" $((widget_x + 15)) $((widget_y + 6)) 112 29 2 100) || die "colour-watch failed"
read -r count red <<<"$(awk '$2 > 0 { red++ } END { print NR, red + 0 }' <<<"$samples")"
[ "$count" -gt 0 ] && [ "$red" = 0 ] || fail "the time text still turns red after \"R\" ($red of $count samples)"
sleep 0.5
[ "$(shown_time)" = 00:00:00 ] || fail "00:00:00 after \"R\" went on to $(shown_time)"

# Each arrow, clicked: one step of its field, shown at once.
# name|x|y|expected time
arrows=(
    "hours up|30|9|01:00:00"
    "minutes up|70|9|01:01:00"
    "seconds up|111|9|01:01:01"
    "hours down|30|32|00:01:01"
    "minutes down|70|32|00:00:01"
    "seconds down|111|32|00:00:00"
)
for arrow in "${arrows[@]}"; do
    IFS='|' read -r name x y expected <<<"$arrow"
    click_at "$x" "$y"
    wait_for_time "$expected" || fail "$name: clicked, the time shows $(shown_time), expected $expected"
done
sleep 2
[ "$(shown_time)" = 00:00:00 ] || fail "an arrow went on stepping by itself: $(shown_time) 2 s after the last click"

exit_by_x
finish
