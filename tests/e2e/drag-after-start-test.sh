#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget started again and again, each start followed at once by a drag
# by its skin: every time the window lands exactly the pointer's way from
# where it was. Right after the widget appears the toolkit may not know yet
# where its window is; a move handed to the window manager from that stale
# place throws the window off the screen.
#
#   drag-after-start-test.sh ZANTREL STARTS    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 starts=$2
readonly dx=-90 dy=-60

# The place each start settles in, from a first start left to settle.
start_widget "$zantrel"
settle_widget
place="$widget_x $widget_y $widget_w $widget_h"
kill "$widget_pid"
wait "$widget_pid" || true
echo "the widget starts at [$place]"

at() { [ "$(window_geometry "$widget_id")" = "$1" ]; }
expected="$((widget_x + dx)) $((widget_y + dy)) $widget_w $widget_h"
landed=0 results=
for start in $(seq "$starts"); do
    start_widget "$zantrel"
    wait_until 10 at "$place" || die "start $start: the window is at [$(window_geometry "$widget_id")], not at [$place]"
    xdotool mousemove -- $((widget_x + 150)) $((widget_y + 20)) mousedown 1 sleep 0.1
    for i in 1 2 3; do
        xdotool mousemove -- $((widget_x + 150 + dx * i / 3)) $((widget_y + 20 + dy * i / 3)) sleep 0.05
    done
    xdotool mouseup 1
    wait_until 3 at "$expected" || true
    if at "$expected"; then
        landed=$((landed + 1))
    else
        results+=" start $start: [$(window_geometry "$widget_id")];"
    fi
    # The window goes with the process, and any move of it with the window.
    kill "$widget_pid"
    wait "$widget_pid" || true
done
echo "$landed of $starts drags right after the start landed at [$expected]${results:+; the others:$results}"
[ "$landed" = "$starts" ] || fail "$((starts - landed)) of $starts drags right after the start missed [$expected]:$results"
finish
