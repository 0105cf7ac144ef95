#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A held arrow's hold always ends, with its overlay gone, when the widget
# loses the pointer, and "R" and "ST" never leave one behind:
# - the seconds' up arrow held, the workspace switched away (the window
#   manager unmaps the widget and the X server ends the press's grab), the
#   button released there and the workspace switched back: the time stands
#   still, no overlay is left, "R" clears, and the next click on an arrow steps;
# - "Start or pause" pressed over the accessibility bus while the mouse holds
#   an arrow: the countdown starts and goes on after the button's release;
# - "Reset" pressed the same way: the overlay goes at once and the time stays
#   00:00:00.
#
#   hold-ends-test.sh ZANTREL READ_WIDGET COLOUR_WATCH    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3

start_settled_widget "$zantrel"
[ "$(xdotool get_num_desktops)" -ge 2 ] || die "the window manager has fewer than two workspaces"

# Red pixels of the pressed overlay's rim in an arrow's box at LEFT, TOP.
overlay_red() { "$colour_watch" $((widget_x + $1)) $((widget_y + $2)) 20 15 | cut -d' ' -f2; }
overlay_hidden() { [ "$(overlay_red "$@")" = 0 ]; }
overlay_shown() { [ "$(overlay_red "$@")" -gt 0 ]; }
map_state() { xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p'; }
unmapped() { [ "$(map_state)" != IsViewable ]; }
mapped() { [ "$(map_state)" = IsViewable ]; }
# Fails unless the time text stays what it is for 1.5 s.
stands_still() {
    local before now
    before=$(shown_time)
    sleep 1.5
    now=$(shown_time)
    [ "$now" = "$before" ] || fail "$1: the time went on from $before to $now"
}
press() { "$read_widget" --pid "$widget_pid" --press "$1" --timeout 10; }

# Held, then the workspace switched away and the button released there.
pointer_to 111 9
xdotool mousedown 1
wait_until 5 overlay_shown 102 2 || fail "workspace: no overlay on the seconds' up arrow while it is held"
xdotool set_desktop 1
wait_until 5 unmapped || die "the window manager did not unmap the widget on another workspace"
xdotool mouseup 1
sleep 1
xdotool set_desktop 0
wait_until 5 mapped || die "the widget is not shown again on its own workspace"
echo "workspace: back with $(shown_time)"
stands_still "workspace, back"
overlay_hidden 102 2 || fail "workspace: the pressed overlay is still shown after coming back"
click_at 7 15
wait_for_time 00:00:00 || fail "workspace: \"R\" did not clear the time: $(shown_time)"
overlay_hidden 102 2 || fail "workspace: the pressed overlay is still shown after \"R\""
stands_still "workspace, after \"R\""
click_at 70 9
wait_for_time 00:01:00 || fail "workspace: the next click on the minutes' up arrow shows $(shown_time), not 00:01:00"
stands_still "workspace, the next click"

# "Start or pause" while the mouse holds the seconds' up arrow.
pointer_to 111 9
xdotool mousedown 1
wait_until 5 overlay_shown 102 2 || fail "ST: no overlay on the seconds' up arrow while it is held"
press "Start or pause" || fail "could not press \"Start or pause\""
overlay_hidden 102 2 || fail "ST: the pressed overlay is still shown once the countdown runs"
xdotool mouseup 1
started=$(shown_time)
sleep 2.2
now=$(shown_time)
echo "ST: $started at the release, $now 2.2 s later"
[ "$(seconds_of "$now")" -le $(($(seconds_of "$started") - 2)) ] ||
    fail "ST: the countdown stopped at the held arrow's release: $started, then $now"
press Reset || fail "could not press \"Reset\""

# "Reset" while the mouse holds the minutes' up arrow.
wait_for_time 00:00:00 || fail "\"Reset\" did not clear the time"
pointer_to 70 9
xdotool mousedown 1
wait_until 5 overlay_shown 61 2 || fail "R: no overlay on the minutes' up arrow while it is held"
press Reset || fail "could not press \"Reset\""
overlay_hidden 61 2 || fail "R: the pressed overlay is still shown after \"Reset\""
wait_for_time 00:00:00 || fail "R: \"Reset\" did not clear the time: $(shown_time)"
stands_still "R, still held"
xdotool mouseup 1
stands_still "R, released"
finish
