#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Dragging and minimising the widget on XWayland under a GNOME Wayland
# session, while a countdown runs. A drag by the skin with the compositor's
# own pointer (wayland-pointer, as a user's mouse) moves the window exactly by
# the pointer's path. A drag sent through XTEST reaches only the X server, not
# the compositor that moves windows: what it does is measured and printed,
# not required, after the real drag. "_" minimises the window and activating it restores it where
# it was, with the countdown gone on.
#
#   wayland-drag-test.sh ZANTREL READ_WIDGET WAYLAND_POINTER    (run inside wayland-session.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 wayland_pointer=$3

start_settled_widget "$zantrel"
click_at 71 9 # minutes up
wait_for_time 00:01:00 || die "the minutes' up arrow did not set 00:01:00"
click_at 141 16 # ST
wait_until 20 counting_down_from 60 || die "the countdown does not run"
at() { [ "$(window_geometry "$widget_id")" = "$1" ]; }

# From bare skin, by -100,-50 in five steps, with the compositor's pointer.
# Its device is plugged in by this run alone (one held for the whole test
# would take the X pointer from the XTEST clicks), made before the first
# move ("ready") so that the move is not lost in its making, and XWayland gives the X server a pointer only once it has bound
# the new device and been told where it is: a press before that reaches no X
# client. So the press waits until the X server has the pointer on the
# pressed point, as a user's mouse would long have been. The move starts only
# once the widget has handled the press, which a loaded machine delays: a
# second's pause after it, as a hand may make.
before="$widget_x $widget_y $widget_w $widget_h"
expected="$((widget_x - 100)) $((widget_y - 50)) $widget_w $widget_h"
press_x=$((widget_x + 150)) press_y=$((widget_y + 20))
path=()
for i in 1 2 3 4 5; do
    path+=($((press_x - 20 * i)),$((press_y - 10 * i)))
done
pointer_said=$XSESSION_TMPDIR/pointer-said
exec {to_pointer}> >(exec "$wayland_pointer" ready $press_x,$press_y wait down +1000 "${path[@]}" +300 up >"$pointer_said")
pointer_pid=$!
x_pointer_on_press() {
    grep -qs '^waiting' "$pointer_said" &&
        [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd' ')" = "$press_x $press_y" ]
}
wait_until 20 x_pointer_on_press ||
    die "the compositor's pointer did not reach the X server at $press_x,$press_y" \
        "($(xdotool getmouselocation 2>&1))"
echo >&"$to_pointer"
exec {to_pointer}>&-
wait "$pointer_pid" || die "wayland-pointer failed"
wait_until 5 at "$expected" || true
now=$(window_geometry "$widget_id")
echo "a drag with the compositor's pointer by -100,-50 moved the window from [$before] to [$now]"
[ "$now" = "$expected" ] || fail "the window is at [$now] after the drag, expected [$expected]"

# The same through XTEST, afterwards: mutter's seat never sees that press, so
# the window manager's move the widget asks for has no button of its own and
# may outlast the widget's taking it back (with mutter 48 it then held the
# compositor's pointer from every client: a drag made after it reached none).
locate_widget
before="$widget_x $widget_y $widget_w $widget_h"
steps=()
for i in 1 2 3 4 5; do
    steps+=(mousemove -- $((widget_x + 150 - 20 * i)) $((widget_y + 20 - 10 * i)) sleep 0.1)
done
xdotool mousemove -- $((widget_x + 150)) $((widget_y + 20)) mousedown 1 sleep 0.2 "${steps[@]}" sleep 0.2 mouseup 1
wait_until 3 at "$((widget_x - 100)) $((widget_y - 50)) $widget_w $widget_h" || true
locate_widget
echo "MEASURED: a drag through XTEST by -100,-50 moved the window from [$before] to" \
    "[$widget_x $widget_y $widget_w $widget_h]"

left=$(seconds_of "$(shown_time)")
[ "$left" -lt 59 ] || fail "the countdown stopped during the drags: $left s left"

# "_", then the window activated again, as a dock or the overview does.
locate_widget
place="$widget_x $widget_y $widget_w $widget_h"
# mutter keeps a minimised X window mapped, only hidden from view.
map_state() {
    echo "$(xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p')," \
        "_NET_WM_STATE [$(window_property "$widget_id" _NET_WM_STATE)]"
}
hidden() { [[ $(map_state) == *_NET_WM_STATE_HIDDEN* ]]; }
shown() { [[ $(map_state) == IsViewable,* && $(map_state) != *_NET_WM_STATE_HIDDEN* ]]; }
before_minimise=$(seconds_of "$(shown_time)")
click_at 161 6 # "_"
wait_until 5 hidden || fail "\"_\" did not minimise the window (map state $(map_state))"
echo "\"_\": the window is $(map_state)"
sleep 2
xdotool windowactivate "$widget_id" 2>/dev/null || xdotool windowmap "$widget_id"
wait_until 10 shown || die "the window did not come back (map state $(map_state))"
now=$(window_geometry "$widget_id")
[ "$now" = "$place" ] || fail "restored at [$now], was at [$place]"
after_restore=$(seconds_of "$(shown_time)")
[ "$after_restore" -le $((before_minimise - 2)) ] ||
    fail "the countdown did not go on while minimised: $before_minimise s, then $after_restore s"
echo "restored at [$now]; countdown $before_minimise s before, $after_restore s after"
locate_widget
# Its exit may take a while on a loaded machine, with a leak check in the
# sanitizer build.
exit_by_x 20
finish
