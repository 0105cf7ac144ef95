#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Dragging the skin with real pointer events while a countdown runs: a left
# drag from bare skin, and from where a hidden arrow was, moves the window by
# the pointer's offset at every step of the way; a right drag on the skin and a left drag on the time
# text move nothing; the countdown runs on and "ST" still answers afterwards.
# With a window manager it makes the move; run under xsession.sh --no-wm the
# widget moves itself.
#
#   drag-test.sh ZANTREL READ_WIDGET    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2

start_settled_widget "$zantrel"
click_at 70 9 # minutes up
wait_for_time 00:01:00 || die "the minutes' up arrow did not set 00:01:00"
click_at 140 15 # ST
wait_for_time 00:00:59 || die "the countdown does not run"

at() { [ "$(window_geometry "$widget_id")" = "$1" ]; }
# drag BUTTON FROM_X FROM_Y DX DY MOVES: presses at a window point, moves the
# pointer by DX, DY in five steps and releases. After each step the window
# has to have moved by the pointer's offset so far, or with MOVES=no not at
# all; path is where it was after each step.
drag() {
    local button=$1 x=$2 y=$3 dx=$4 dy=$5 moves=$6 i step_x step_y expected_now
    path=
    xdotool mousemove -- $((widget_x + x)) $((widget_y + y)) mousedown "$button" sleep 0.2
    for i in 1 2 3 4 5; do
        step_x=$((dx * i / 5)) step_y=$((dy * i / 5))
        xdotool mousemove -- $((widget_x + x + step_x)) $((widget_y + y + step_y))
        if [ "$moves" = yes ]; then
            expected_now="$((widget_x + step_x)) $((widget_y + step_y)) $widget_w $widget_h"
            wait_until 5 at "$expected_now" || true
        else
            expected_now="$widget_x $widget_y $widget_w $widget_h"
            sleep 0.2
        fi
        path+="$(window_geometry "$widget_id" | cut -d' ' -f1,2);"
        at "$expected_now" || fail "$name: after step $i of $dx,$dy the window is at [$(window_geometry "$widget_id")]," \
            "expected [$expected_now]"
    done
    xdotool sleep 0.2 mouseup "$button"
}

# name|button|from x|from y|dx|dy|moves
# The first drag leaves the taskbar's edge in steps of more than 10 px: xfwm4
# holds a window whose edge comes within 10 px of the work area's onto it,
# as it does for a caption bar dragged there.
cases=(
    "bare skin|1|150|20|-100|-60|yes"
    "where the hours' up arrow was|1|30|3|40|20|yes"
    "right button on the skin|3|8|30|-60|-20|no"
    "the time text|1|60|20|-50|-30|no"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name button x y dx dy moves <<<"$case"
    locate_widget
    before="$widget_x $widget_y $widget_w $widget_h"
    [ "$moves" = yes ] && expected="$((widget_x + dx)) $((widget_y + dy)) $widget_w $widget_h" || expected=$before
    drag "$button" "$x" "$y" "$dx" "$dy" "$moves"
    if [ "$moves" = yes ]; then
        wait_until 5 at "$expected" || true
    else
        sleep 1
    fi
    now=$(window_geometry "$widget_id")
    echo "$name: window at [$before], dragged by $dx,$dy: at [$now], on the way at $path"
    [ "$now" = "$expected" ] || fail "$name: the window is at [$now], expected [$expected]"
done

# The countdown ran on through the moves, and the widget still answers.
left=$(seconds_of "$(shown_time)")
[ "$left" -lt 59 ] || fail "the countdown stopped during the moves: $left s left"
locate_widget
click_at 140 15 # ST pauses
paused=$(shown_time)
sleep 1.5
[ "$(shown_time)" = "$paused" ] || fail "\"ST\" after the moves did not pause the countdown"
echo "countdown after the moves: $paused, paused"
finish
