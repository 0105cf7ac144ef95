#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On sway with two outputs, the widget's layer surface outlives the output it
# is on: that output taken away while the widget counts, the widget is back
# whole on the other one, at the bottom right of its free area on the bar's
# top, still counting, and "R" and "x" answer there. With every output gone
# it waits without using the processor and comes back on the next output
# plugged in; a further output plugged in leaves it where it is. Never two
# widgets, never none while an output is there. Real pointer input through a
# virtual pointer device, one plugged in for the whole test and through every
# change of outputs, as a mouse stays; where the widget is, is read from each
# output's pixels (grim): its three swatches, found whole where they belong. With
# --start-without-output every output is taken away before the widget
# starts: the compositor closes the surface it asks for, and the widget waits
# without using the processor until an output is plugged in, then shows there
# and counts.
#
#   wayland-output-loss-test.sh [--start-without-output] ZANTREL READ_WIDGET VIRTUAL_POINTER ARTWORK_DIR
#       (inside sway-session.sh --outputs 2)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
start_without_output=0
[ "$1" = --start-without-output ] && { start_without_output=1; shift; }
zantrel=$1 read_widget=$2 virtual_pointer=$3 artwork=$4
[ -n "${SWAY_HOST_SOCK:-}" ] || die "expected a nested sway session (sway-session.sh --outputs 2)"
tmp=$XSESSION_TMPDIR
# Before the widget starts and before any output goes: the seat keeps its
# pointer while outputs come and go, and each click's own device adds to it.
plug_pointer "$virtual_pointer"
echo "nested sway, outputs $XSESSION_MONITORS, a ${XSESSION_TASKBAR_SIZE} px bar at the bottom of each"

swatches=$tmp/swatches.png
convert "$artwork/skin0.bmp" -crop 33x9+140+30 +repage \
    \( "$artwork/swatch2.bmp" -transparent lime \) -geometry +0+0 -composite \
    \( "$artwork/swatch1.bmp" -transparent lime \) -geometry +12+0 -composite \
    \( "$artwork/swatch0.bmp" -transparent lime \) -geometry +24+0 -composite "$swatches"

# The active outputs, one "NAME X Y WIDTH HEIGHT" a line.
outputs() { swaymsg -t get_outputs -r | jq -r '.[] | select(.active) | "\(.name) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'; }
# The area an output's bar leaves free, "X Y WIDTH HEIGHT" in the layout.
free_area() {
    swaymsg -t get_workspaces -r | jq -r --arg o "$1" '.[] | select(.output == $o and .visible) | .rect | "\(.x) \(.y) \(.width) \(.height)"'
}
# shows_widget OUTPUT: whether the widget is seen whole at the bottom right
# of the output's free area.
shows_widget() {
    local x y w h answer
    read -r x y w h <<<"$(free_area "$1")"
    [ -n "$x" ] || return 1
    grim -g "$((x + w - 176 + 140)),$((y + h - 41 + 30)) 33x9" "$tmp/seen.png" 2>/dev/null || return 1
    answer=$(compare -metric AE "$tmp/seen.png" "$swatches" null: 2>&1 || true)
    [ "$answer" = 0 ]
}
# The outputs that show the widget, by name.
showing() {
    local name
    for name in $(outputs | cut -d' ' -f1); do
        shows_widget "$name" && echo "$name"
    done
    return 0
}
shown_on() { [ "$(showing | tr '\n' ' ')" = "$1 " ]; }
# pointer X,Y STEP...: real pointer input at a point of the widget on the
# output that shows it, from its top-left corner. The virtual pointer's
# absolute moves span the layout of the outputs there are.
pointer() {
    local name=$1 steps=() step x y w h lx lw ly lh
    shift
    read -r x y w h <<<"$(free_area "$name")"
    read -r lx ly lw lh <<<"$(outputs | awk 'NR == 1 || $2 < x0 { x0 = $2 } NR == 1 || $3 < y0 { y0 = $3 }
        $2 + $4 > x1 { x1 = $2 + $4 } $3 + $5 > y1 { y1 = $3 + $5 } END { print x0, y0, x1 - x0, y1 - y0 }')"
    for step in "$@"; do
        if [[ $step =~ ^(-?[0-9]+),(-?[0-9]+)$ ]]; then
            step=$((x + w - 176 + BASH_REMATCH[1] - lx)),$((y + h - 41 + BASH_REMATCH[2] - ly))
        fi
        steps+=("$step")
    done
    XSESSION_SCREEN=${lw}x$lh "$virtual_pointer" "${steps[@]}"
}

# take_away OUTPUT: as a monitor unplugged.
take_away() {
    swaymsg -q -s "$SWAY_HOST_SOCK" "[title=\"wlroots - $1\"] kill"
    wait_until 20 eval '! outputs | grep -q "^$1 "' || die "$1 was not taken away"
}
# plug_in COUNT: a new output plugged in, as a monitor, until there are COUNT.
# sway 1.10 on the Wayland backend may start it wedged, drawing no frame (a
# screenshot of it would wait for ever), until a configuration is applied to
# it: each output's own position, applied again, is one.
plug_in() {
    local count=$1 name x y
    swaymsg -q create_output
    wait_until 20 eval '[ "$(outputs | wc -l)" = "$count" ]' || die "no new output came to make $count"
    while read -r name x y _; do
        swaymsg -q output "$name" position "$x" "$y"
    done <<<"$(outputs)"
    wait_until 20 outputs_draw || die "the outputs do not draw: [$(outputs | tr '\n' ' ')]"
}
outputs_draw() {
    local name
    for name in $(outputs | cut -d' ' -f1); do
        timeout 5 grim -o "$name" - >/dev/null || return 1
    done
}
# idle_ticks: the processor time the widget takes in 3 s, once it has had a
# second to settle.
idle_ticks() {
    local ticks
    sleep 1
    ticks=$(cpu_ticks "$widget_pid")
    sleep 3
    echo $(($(cpu_ticks "$widget_pid") - ticks))
}

# exit_by_x_on OUTPUT: "x" ends the widget with status 0, and the test.
exit_by_x_on() {
    pointer "$1" 169,5 click
    expect_clean_end 20 '"x"'
    finish
}

widget_log=$tmp/widget.log
if [ "$start_without_output" = 1 ]; then
    for name in $(outputs | cut -d' ' -f1); do
        take_away "$name"
    done
    "$zantrel" >"$widget_log" 2>&1 &
    widget_pid=$!
    sleep 3
    process_running "$widget_pid" || die "the widget ended with no output to show on"
    spent=$(idle_ticks)
    echo "MEASURED: started with no output, $spent clock ticks of processor time in 3 s"
    ((spent <= 5)) || fail "the widget used $spent clock ticks in 3 s with no output to show on"
    plug_in 1
    plugged=$(outputs | cut -d' ' -f1)
    wait_until 20 shown_on "$plugged" || die "on the output plugged in, $plugged, the widget shows on [$(showing)]"
    echo "shown on the output plugged in, $plugged"
    pointer "$plugged" 71,9 click
    wait_for_time 00:01:00 || die "the minutes' up arrow set $(shown_time), expected 00:01:00"
    pointer "$plugged" 141,16 click
    wait_until 20 counting_down_from 60 || fail "\"ST\" did not count down"
    exit_by_x_on "$plugged"
fi
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"
wait_until 10 eval '[ "$(showing | wc -l)" = 1 ]' || die "the widget is not seen on one output: [$(showing)]"
first=$(showing)
other=$(outputs | cut -d' ' -f1 | grep -vx "$first" | head -n 1)
echo "the widget shows on $first; $other is the other output"

# Counting from a minute.
pointer "$first" 71,9 click
wait_for_time 00:01:00 || die "the minutes' up arrow set $(shown_time), expected 00:01:00"
pointer "$first" 141,16 click
wait_until 20 counting_down_from 60 || die "\"ST\" did not count down"

# Its output taken away, as a monitor unplugged.
before=$(seconds_of "$(shown_time)")
gone_at=$(now_ms)
take_away "$first"
if wait_until 20 shown_on "$other"; then
    echo "MEASURED: back whole on $other $(($(now_ms) - gone_at)) ms after $first was taken away"
else
    die "with $first gone the widget shows on [$(showing)], expected $other alone"
fi
wait_until 10 counting_down_from "$before" || fail "the countdown stopped when its output went: $(shown_time)"
echo "counting on $other: $(shown_time)"
pointer "$other" 8,15 click
wait_for_time 00:00:00 || fail "\"R\" on $other left $(shown_time), expected 00:00:00"

# Every output gone: the widget waits, and takes no processor time for it.
take_away "$other"
process_running "$widget_pid" || die "the widget ended with no output left"
spent=$(idle_ticks)
echo "MEASURED: with no output, $spent clock ticks of processor time in 3 s"
((spent <= 5)) || fail "the widget used $spent clock ticks in 3 s with no output to show on"

# A new output plugged in: the widget comes back on it; another one after
# that changes nothing.
plug_in 1
plugged=$(outputs | cut -d' ' -f1)
wait_until 20 shown_on "$plugged" || die "on the new output $plugged the widget shows on [$(showing)]"
echo "back on the new output $plugged"
plug_in 2
sleep 2
shown_on "$plugged" || fail "with a further output plugged in the widget shows on [$(showing)], expected $plugged alone"

exit_by_x_on "$plugged"
