#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The output's scale changed while the widget shows as a layer surface (to 2,
# to 1.5, back to 1): at each, the widget's pixels, skin, digits, controls and
# the see-through corner, are exactly those of a widget started at that scale,
# and its controls answer where they are drawn. On sway (the scale set by
# swaymsg, the pixels read with grim, a virtual pointer) or, with --kwin, on
# KWin without X (the scale set through KWin's output management, as its
# display settings do; the pixels from its screenshot service; its fake input
# as the pointer; where KWin has no screenshot service, the controls alone,
# and the test says so). The pixels are the output's own, at the output's scale.
#
#   wayland-scale-change-test.sh ZANTREL READ_WIDGET VIRTUAL_POINTER    (inside sway-session.sh --no-x11)
#   wayland-scale-change-test.sh --kwin ZANTREL READ_WIDGET KWIN_POINTER KWIN_WINDOWS KWIN_OUTPUT_SCALE KWIN_SCREENSHOT
#       (inside kwin-wayland-session.sh --no-xwayland, trusting the pointer and the screenshot tool)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
kwin=0
[ "$1" = --kwin ] && { kwin=1; shift; }
zantrel=$1 read_widget=$2
tmp=$XSESSION_TMPDIR
scales=(2 1.5 1)
pixels_readable=1

if [ "$kwin" = 1 ]; then
    kwin_pointer=$3 kwin_windows=$4 kwin_output_scale=$5 kwin_screenshot=$6
    # shellcheck source=kwin-lib.sh
    source "$(dirname "$0")/kwin-lib.sh"
    set_scale() { "$kwin_output_scale" "$1" || die "KWin did not take scale $1"; }
    # The widget's place as KWin has it, in the output's logical units.
    where() { read -r widget_x widget_y _ _ <<<"$(kwin_widget_geometry)"; }
    capture() {
        where
        [ -n "$widget_x" ] && "$kwin_screenshot" "$widget_x" "$widget_y" 176 41 >"$1"
    }
    differing() { diff "$1" "$2" | grep -c '^<' || true; }
    pointer_tool=$kwin_pointer
    move_pointer() { "$kwin_pointer" "$@"; }
    off_widget=10,10
    image=txt
    # Without KWin's screenshot service the controls alone are checked.
    if ! kwin_screen_readable; then
        pixels_readable=0
        echo "NOT CHECKED: the widget's pixels at each scale; this KWin offers no screenshot service here"
    fi
else
    virtual_pointer=$3
    [ -n "${SWAYSOCK:-}" ] || die "expected a sway session"
    output=$(swaymsg -t get_outputs -r | jq -r '.[0].name')
    set_scale() {
        swaymsg -q output "$output" scale "$1"
        # Compared as numbers: jq 1.7 prints 2.0 where jq 1.6 printed 2.
        scaled() { [ "$(swaymsg -t get_outputs -r | jq --argjson want "$1" '.[0].scale == $want')" = true ]; }
        wait_until 10 scaled "$1" || die "sway did not take scale $1"
    }
    # The widget's place at the bottom right of the free area, in the
    # layout's units.
    where() {
        read -r free_x free_y free_w free_h <<<"$(swaymsg -t get_workspaces -r | jq -r '.[0].rect | "\(.x) \(.y) \(.width) \(.height)"')"
        widget_x=$((free_x + free_w - 176)) widget_y=$((free_y + free_h - 41))
    }
    capture() {
        where
        grim -g "$widget_x,$widget_y 176x41" "$1"
    }
    differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
    pointer_tool=$virtual_pointer
    # Its moves are within the layout's size.
    move_pointer() {
        XSESSION_SCREEN=$(swaymsg -t get_outputs -r | jq -r '.[0].rect | "\(.width)x\(.height)"') "$virtual_pointer" "$@"
    }
    off_widget=0,0
    image=png
fi
matches() {
    capture "$tmp/now.$image" && [ "$(differing "$tmp/now.$image" "$1")" = 0 ]
}
# pointer STEP...: real pointer input at points of the widget; the pointer
# then goes to the output's top-left corner, off the widget.
pointer() {
    local steps=() step
    where
    for step in "$@"; do
        [[ $step =~ ^(-?[0-9]+),(-?[0-9]+)$ ]] &&
            step=$((widget_x + BASH_REMATCH[1])),$((widget_y + BASH_REMATCH[2]))
        steps+=("$step")
    done
    move_pointer "${steps[@]}" "$off_widget" +300
}
pixels() { [ "$image" = png ] && identify -format '%wx%h' "$1" || echo "$(wc -l <"$1")"; }
# A pointer plugged in before any widget starts, as a user's mouse stays, and
# put off the widget: each click then meets a widget that bound its pointer
# long before, where with the seat's pointer coming only with the click's own
# device, a press may reach the widget before its pointer does.
plug_pointer "$pointer_tool"
move_pointer "$off_widget"

# What a widget started at each scale shows.
widget_log=$tmp/widget.log
for scale in "${scales[@]}"; do
    [ "$pixels_readable" = 1 ] || break
    set_scale "$scale"
    "$zantrel" >"$widget_log" 2>&1 &
    widget_pid=$!
    wait_for_time 00:00:00 20 || die "the widget did not start at scale $scale"
    [ "$kwin" = 0 ] || kwin_settle_widget
    wait_until 10 capture "$tmp/started-$scale.$image" || die "the widget started at scale $scale is not seen"
    stable() {
        sleep 0.5
        capture "$tmp/again.$image"
        [ "$(differing "$tmp/again.$image" "$tmp/started-$scale.$image")" = 0 ] ||
            { cp "$tmp/again.$image" "$tmp/started-$scale.$image"; return 1; }
    }
    wait_until 10 stable || die "the widget started at scale $scale does not settle"
    echo "started at scale $scale: $(pixels "$tmp/started-$scale.$image") pixels"
    kill "$widget_pid"
    wait "$widget_pid" || true
done

# One widget, started at 1, through every change.
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start"
[ "$kwin" = 0 ] || kwin_settle_widget
[ "$pixels_readable" = 0 ] || wait_until 10 matches "$tmp/started-1.$image" ||
    die "the widget started at scale 1 differs from the first start there"
answered=0
for scale in "${scales[@]}"; do
    set_scale "$scale"
    if [ "$pixels_readable" = 0 ]; then
        kwin_settle_widget
    elif ! wait_until 10 matches "$tmp/started-$scale.$image"; then
        cp "$tmp/now.$image" "$tmp/changed-$scale.$image"
        fail "after the change to scale $scale, $(differing "$tmp/changed-$scale.$image" "$tmp/started-$scale.$image") of its pixels differ from a start at $scale"
        continue
    else
        echo "scale $scale: pixel for pixel as a start at $scale"
    fi
    # The controls where they are drawn: the minutes' up arrow, then "R".
    pointer 71,9 click
    wait_for_time 00:01:00 || fail "at scale $scale the minutes' up arrow set $(shown_time), expected 00:01:00"
    pointer 8,15 click
    wait_for_time 00:00:00 || fail "at scale $scale \"R\" left $(shown_time), expected 00:00:00"
    answered=$((answered + 1))
done
echo "the controls answered at $answered of ${#scales[@]} scales"
pointer 169,5 click
expect_clean_end 20 '"x"'
finish
