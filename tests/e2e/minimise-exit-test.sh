#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "_" minimises the widget to its taskbar entry while a countdown runs; the
# taskbar's button and then the window manager's activation bring it back at
# the same place, with the countdown advanced by the time it was away and "_"
# no longer lit. "x" then ends the running widget with status 0, its window
# gone within 2 s of the click.
#
#   minimise-exit-test.sh ZANTREL READ_WIDGET COLOUR_WATCH    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3

start_settled_widget "$zantrel"
place="$widget_x $widget_y $widget_w $widget_h"

click_at 70 9 # minutes up
wait_for_time 00:01:00 || die "the minutes' up arrow did not set 00:01:00"
click_at 140 15 # ST
wait_for_time 00:00:58 || die "the countdown does not run"

map_state() { xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p'; }
wm_state() { xprop -id "$widget_id" WM_STATE | sed -n 's/^[[:space:]]*window state: *//p'; }
hidden() { [[ ", $(window_property "$widget_id" _NET_WM_STATE), " == *", _NET_WM_STATE_HIDDEN, "* ]]; }
# Whether the screen shows the skin's bottom highlight where the widget was.
shot=$XSESSION_TMPDIR/bottom-row.txt
skin_shown() {
    screenshot "$shot" "$widget_x" $((widget_y + 40)) "$widget_w" 1
    colour_near "$(pixel "$shot" 1 0)" "82 82 82" 3 && colour_near "$(pixel "$shot" 151 0)" "82 82 82" 3
}
# Openbox, xfwm4 and KWin unmap a minimised window; mutter keeps it mapped and
# stops drawing it. Either way the screen no longer shows it.
minimised() { [ "$(wm_state)" = Iconic ] && hidden && ! skin_shown; }
restored() { [ "$(map_state)" = IsViewable ] && [ "$(wm_state)" = Normal ] && ! hidden && skin_shown; }
in_taskbar() {
    xprop -root -notype _NET_CLIENT_LIST | grep -qiE "(#|,) *0x0*$(printf '%x' "$widget_id")(,|$)"
}
read -r bar_x bar_y _ _ <<<"$(taskbar_geometry)"
[ -n "${bar_y:-}" ] || die "no taskbar"

for restore in taskbar-button activation; do
    before=$(seconds_of "$(shown_time)")
    click_at 161 6 # "_"
    wait_until 10 minimised || fail "$restore: \"_\" did not minimise the window (map state $(map_state), WM_STATE $(wm_state)," \
        "_NET_WM_STATE [$(window_property "$widget_id" _NET_WM_STATE)], bottom row [$(pixel "$shot" 1 0)])"
    in_taskbar || fail "$restore: the minimised widget left the window manager's client list"
    sleep 2.5
    case $restore in
    taskbar-button) xdotool mousemove $((bar_x + 40)) $((bar_y + 15)) click 1 ;; # the only task button
    activation)
        xdotool mousemove 100 100
        xdotool windowactivate "$widget_id" 2>/dev/null || true
        ;;
    esac
    wait_until 10 restored || die "$restore: the window was not restored (map state $(map_state), WM_STATE $(wm_state)," \
        "_NET_WM_STATE [$(window_property "$widget_id" _NET_WM_STATE)], bottom row [$(pixel "$shot" 1 0)])"
    now=$(window_geometry "$widget_id")
    [ "$now" = "$place" ] || fail "$restore: restored at [$now], minimised at [$place]"
    after=$(seconds_of "$(shown_time)")
    echo "$restore: $before s left when minimised, $after s left after restoring"
    [ $((before - after)) -ge 2 ] || fail "$restore: the countdown went from $before s to only $after s while minimised"
    # The pointer is far from "_" now: it is not lit.
    read -r _ red _ <<<"$("$colour_watch" $((widget_x + 159)) $((widget_y + 1)) 5 10)"
    [ "$red" = 0 ] || fail "$restore: \"_\" is still red with the pointer away"
done

# "x" while the countdown runs: the window gone within 2 s, the process ended with 0.
exit_by_x
finish
