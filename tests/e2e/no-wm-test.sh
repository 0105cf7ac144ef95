#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a window manager: the widget shows at the bottom right of the
# screen and answers (an arrow steps, "ST" counts down, "R" resets). "_",
# which has no window manager to minimise it, does no harm, twice over: the
# process lives on, the window either stays shown or, iconified, comes back
# when it is mapped again, and the widget answers as before. "x" then ends it
# with status 0.
#
#   no-wm-test.sh ZANTREL READ_WIDGET    (run inside xsession.sh --no-wm)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2

start_settled_widget "$zantrel"
read -r mon_x mon_y mon_width mon_height <<<"$(primary_monitor)"
echo "window at $widget_x,$widget_y size ${widget_w}x$widget_h on $XSESSION_PRIMARY"
[ "$((widget_x + widget_w)) $((widget_y + widget_h))" = "$((mon_x + mon_width)) $((mon_y + mon_height))" ] ||
    fail "the window's bottom right is at $((widget_x + widget_w)),$((widget_y + widget_h)), expected the screen's"
place="$widget_x $widget_y $widget_w $widget_h"

# An arrow click steps, "ST" counts down, "R" resets to a "00:00:00" that stays.
answers() {
    click_at 70 9 # minutes up
    wait_for_time 00:01:00 || { fail "$1: the minutes' up arrow did not set 00:01:00"; return; }
    click_at 140 15 # ST
    wait_for_time 00:00:58 5 || { fail "$1: \"ST\" did not count down"; return; }
    click_at 8 15 # R
    wait_for_time 00:00:00 || { fail "$1: \"R\" did not reset"; return; }
    sleep 1.5
    [ "$(shown_time)" = 00:00:00 ] || fail "$1: 00:00:00 after \"R\" went on to $(shown_time)"
}
map_state() { xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p'; }
shown() { [ "$(map_state)" = IsViewable ]; }

answers "at start"
for round in 1 2; do
    click_at 161 6 # "_"
    sleep 1
    process_running "$widget_pid" || die "\"_\" #$round ended the widget"
    if shown; then
        echo "\"_\" #$round: the window stays shown"
    else
        echo "\"_\" #$round: the window is $(map_state); mapped again"
        xdotool windowmap "$widget_id" windowactivate "$widget_id" 2>/dev/null || true
        wait_until 10 shown || die "\"_\" #$round: the window did not come back (map state $(map_state))"
    fi
    now=$(window_geometry "$widget_id")
    [ "$now" = "$place" ] || fail "\"_\" #$round: the window is at [$now], was at [$place]"
    answers "after \"_\" #$round"
done

exit_by_x
finish
