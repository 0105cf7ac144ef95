#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The arrows with real pointer events: a click steps its field once; the
# hours' up arrow held for about a second shows its pressed overlay and steps
# at the press, 500 ms later and then every 200 ms (four steps), and released
# off the arrow stops with the overlay gone; a right press on the seconds' up
# arrow released elsewhere stops just the same.
#
#   arrow-hold-test.sh ZANTREL READ_WIDGET COLOUR_WATCH    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3

start_settled_widget "$zantrel"

# Red pixels of the pressed overlay's rim in an arrow's box at LEFT, TOP.
overlay_red() {
    local red
    read -r _ red _ <<<"$("$colour_watch" $((widget_x + $1)) $((widget_y + $2)) 20 15)"
    echo "$red"
}
overlay_shown() { [ "$(overlay_red "$@")" -gt 0 ]; }
overlay_hidden() { [ "$(overlay_red "$@")" = 0 ]; }
# Fails unless the time text stays TEXT for 1.5 s.
stays() {
    sleep 1.5
    local now
    now=$(shown_time)
    [ "$now" = "$1" ] || fail "$2: the time went on from $1 to $now after the release"
}

# A click: one step, taken at the press since the release comes long before
# the first repeat.
click_at 70 9
wait_for_time 00:01:00 || fail "a click on the minutes' up arrow does not show 00:01:00"
stays 00:01:00 "click"

# Left press and hold on the hours' up arrow, released above the window 1 s
# later: 100 ms clear of the steps at 900 and 1100 ms. One xdotool run does
# it all, so that starting programs on a busy machine does not stretch the
# hold; meanwhile the arrow's box is watched for the overlay.
"$colour_watch" $((widget_x + 20)) $((widget_y + 2)) 20 15 3 50 >"$XSESSION_TMPDIR/hold.txt" &
watcher=$!
sleep 0.5
pressed=$(now_ms)
xdotool mousemove -- $((widget_x + 30)) $((widget_y + 9)) mousedown 1 sleep 1 \
    mousemove -- $((widget_x + 30)) $((widget_y - 60)) mouseup 1
held=$(($(now_ms) - pressed))
wait "$watcher"
awk '$2 > 0 { found = 1 } END { exit !found }' "$XSESSION_TMPDIR/hold.txt" ||
    fail "hold: no pressed overlay on the hours' up arrow while it was held"
shown=$(shown_time)
steps=$((10#${shown%%:*}))
echo "hold: xdotool held the button for about ${held} ms, the hours stepped $steps times ($shown)"
# 0, 500, 700 and 900 ms: four steps in a second; the press and the release
# each reach the widget a little late on a busy machine.
[ "$steps" -ge 3 ] && [ "$steps" -le 5 ] || fail "hold: $steps steps in $held ms, expected about 4"
[ "${shown#*:}" = 01:00 ] || fail "hold: the other fields changed: $shown"
wait_until 5 overlay_hidden 20 2 || fail "hold: the pressed overlay is still shown after the release"
stays "$shown" "hold"

# Right press on the seconds' up arrow, released above the window.
pointer_to 111 9
xdotool mousedown 3
wait_until 5 overlay_shown 102 2 || fail "right press: no pressed overlay on the seconds' up arrow"
sleep 0.7
xdotool mousemove -- $((widget_x + 111)) $((widget_y - 60)) mouseup 3
shown=$(shown_time)
echo "right press: $shown"
[ "$((10#${shown##*:}))" -ge 1 ] || fail "right press: the seconds did not step ($shown)"
wait_until 5 overlay_hidden 102 2 || fail "right press: the pressed overlay is still shown after the release"
stays "$shown" "right press"
finish
