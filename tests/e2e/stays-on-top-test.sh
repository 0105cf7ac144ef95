#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget stays above a normal window that is opened over it and raised:
# it is later in the window manager's stacking order and its skin is what the
# screen shows where the two overlap.
#
#   stays-on-top-test.sh ZANTREL    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"

start_widget "$1"
settle_widget
x=$widget_x y=$widget_y w=$widget_w h=$widget_h

# A normal window that covers the widget and more.
other_title=covering-$$
xmessage -title "$other_title" -geometry "400x200+$((x - 100))+$((y - 100))" -bg '#ff00ff' "$other_title" 2>/dev/null &
other_pid=$!

# Indexes of both windows in the stacking order, bottom first.
stacking_index() {
    local index=0 window
    for window in $(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr , ' '); do
        index=$((index + 1))
        [ $((window)) = $(($1)) ] && echo "$index" && return
    done
}
# The covering window is the client titled so that the window manager lists:
# mutter 48 draws frames in a client of its own (mutter-x11-frames), whose
# frame window carries its client's title too.
other_window_shown() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$other_title\$" 2>/dev/null); do
        [ -n "$(stacking_index "$id")" ] && other_id=$id && return
    done
    return 1
}
wait_until 20 other_window_shown || die "the covering window was not shown"
xdotool windowactivate "$other_id" 2>/dev/null || xdotool windowraise "$other_id"

both_stacked() {
    widget_index=$(stacking_index "$widget_id")
    other_index=$(stacking_index "$other_id")
    [ -n "$widget_index" ] && [ -n "$other_index" ]
}
wait_until 15 both_stacked || die "the windows are not both in _NET_CLIENT_LIST_STACKING"
[ "$widget_index" -gt "$other_index" ] || fail "the widget is below the window raised over it"

if ! screen_readable; then
    echo "NOT CHECKED: what the screen shows where the windows overlap; nothing here can read it" \
        "(${XSESSION_WM:-this desktop}), so only the stacking order is"
    kill "$other_pid"
    finish
fi
# Bottom row of the skin, left of the controls: light grey, not the other
# window's magenta. Row 40 of the 41 the strip has, also where the window
# manager makes the window taller (i3).
shot=$XSESSION_TMPDIR/shot.txt
skin_visible() {
    screenshot "$shot" "$x" "$y" "$w" "$h"
    local colour
    colour=$(pixel "$shot" 1 40)
    [ -n "$colour" ] && ! colour_near "$colour" "255 0 255" 40
}
wait_until 15 skin_visible || fail "the covering window is drawn over the widget"
kill "$other_pid"
finish
