#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "_" where the window manager has no minimising (i3): the widget stays as it
# is, at its place, shown and drawn, and keeps working: the countdown goes on
# and is redrawn, "ST" pauses it, and "x" then ends the widget with status 0.
#
#   no-minimise-test.sh ZANTREL READ_WIDGET    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2

start_settled_widget "$zantrel"
place="$widget_x $widget_y $widget_w $widget_h"
click_at 70 9 # minutes up
wait_for_time 00:01:00 || die "the minutes' up arrow did not set 00:01:00"
click_at 140 15 # ST
wait_for_time 00:00:58 || die "the countdown does not run"

click_at 161 6 # "_"
sleep 2
map_state=$(xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p')
[ "$map_state" = IsViewable ] || fail "after \"_\" the window's map state is $map_state"
now=$(window_geometry "$widget_id")
[ "$now" = "$place" ] || fail "after \"_\" the window is at [$now], expected [$place]"
state=$(window_property "$widget_id" _NET_WM_STATE)
echo "after \"_\": $map_state at [$now], _NET_WM_STATE [$state]"

# The time text as the screen shows it, twice, a few seconds apart: drawn,
# and drawn anew as the countdown goes on.
digits() {
    screenshot "$XSESSION_TMPDIR/digits.txt" $((widget_x + 15)) $((widget_y + 6)) 112 29
    md5sum <"$XSESSION_TMPDIR/digits.txt"
}
before=$(digits) left_before=$(seconds_of "$(shown_time)")
sleep 2.5
after=$(digits) left_after=$(seconds_of "$(shown_time)")
echo "the countdown from $left_before s to $left_after s"
[ "$left_after" -lt "$left_before" ] || fail "the countdown stopped after \"_\": $left_before s, then $left_after s"
[ "$before" != "$after" ] || fail "the screen shows the same time text after 2.5 s"
white=$(awk '$3 > 240 && $4 > 240 && $5 > 240' "$XSESSION_TMPDIR/digits.txt" | wc -l)
[ "$white" -ge 20 ] || fail "only $white white pixels of digits on the screen"

locate_widget
click_at 140 15 # ST pauses
paused=$(shown_time)
sleep 1.5
[ "$(shown_time)" = "$paused" ] || fail "\"ST\" after \"_\" did not pause the countdown"
echo "\"ST\" paused it at $paused"

exit_by_x
finish
