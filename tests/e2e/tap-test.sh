#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A click on bare skin whose release comes before the window manager could
# take the pointer moves nothing: afterwards the pointer goes 200 px away and
# the window stays where it was. A window move asked of the window manager
# for that press, after its release, would leave the window glued to the bare
# pointer. KIND "taps": three taps, press and release reaching the X server
# together (a touchpad's tap-to-click), each followed by the pointer going
# another way. KIND "short-clicks": clicks held 1-20 ms, whose release may
# come after the move was asked for, which the widget then takes back (a
# window manager that ignores _NET_WM_MOVERESIZE_CANCEL fails here). The
# clicks come with every core busy (stress-ng), as on a loaded machine, where
# a release may reach the X server only after the widget has looked at the
# button. Then a real drag still moves the window.
#
#   tap-test.sh ZANTREL READ_WIDGET POINTER_TAP taps|short-clicks    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 pointer_tap=$3 kind=$4

start_settled_widget "$zantrel"
place="$widget_x $widget_y $widget_w $widget_h"
echo "window at [$place]"
at() { [ "$(window_geometry "$widget_id")" = "$1" ]; }

# name|x|y|held (ms, or "together")|the pointer's way afterwards, dx|dy
case $kind in
taps)
    cases=(
        "tap right of the digits, pointer away left|150|20|together|-200|0"
        "tap at the left edge, pointer away up|8|30|together|0|-200"
        "tap left of the swatches, pointer away up left|130|37|together|-141|-141"
    )
    ;;
short-clicks)
    cases=()
    for held in 1 1.5 2 2.5 3 4 5 6 8 10 15 20; do
        cases+=("click held $held ms, pointer away left|150|20|$held|-200|0")
    done
    ;;
*) die "unknown kind of click [$kind]" ;;
esac
# Every core busy while the clicks come, and no longer.
command -v stress-ng >/dev/null || die "stress-ng is not installed"
stress-ng --cpu "$(nproc)" --timeout 120s --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null || true' EXIT
for case in "${cases[@]}"; do
    IFS='|' read -r name x y held dx dy <<<"$case"
    if [ "$held" = together ]; then
        "$pointer_tap" $((widget_x + x)) $((widget_y + y)) || die "$name: the tap could not be sent"
    else
        xdotool mousemove -- $((widget_x + x)) $((widget_y + y)) mousedown 1 \
            sleep "$(awk -v ms="$held" 'BEGIN { printf "%.4f", ms / 1000 }')" mouseup 1
    fi
    sleep 0.3
    for i in 1 2 3 4 5; do
        xdotool mousemove -- $((widget_x + x + dx * i / 5)) $((widget_y + y + dy * i / 5)) sleep 0.05
    done
    sleep 0.3
    now=$(window_geometry "$widget_id")
    echo "$name: the window at [$now]"
    # A move left running is the fault itself: nothing ends it, and the
    # cases after it would only measure it again.
    [ "$now" = "$place" ] || die "$name: the window followed the pointer after the button was up: at [$now], expected [$place]"
done

kill "$stress_pid" 2>/dev/null || true
wait "$stress_pid" 2>/dev/null || true

# A drag by the skin still moves the window by the pointer's path.
xdotool mousemove -- $((widget_x + 150)) $((widget_y + 20)) mousedown 1 sleep 0.2
for i in 1 2 3 4 5; do
    xdotool mousemove -- $((widget_x + 150 - 20 * i)) $((widget_y + 20 - 12 * i)) sleep 0.1
done
xdotool sleep 0.2 mouseup 1
expected="$((widget_x - 100)) $((widget_y - 60)) $widget_w $widget_h"
wait_until 5 at "$expected" || true
now=$(window_geometry "$widget_id")
echo "a drag by -100,-60 after the taps: the window at [$now]"
[ "$now" = "$expected" ] || fail "a drag after the taps left the window at [$now], expected [$expected]"
finish
