#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two monitors side by side at different scales: the widget started on the
# primary one, dragged by its skin onto the other and back. On each monitor
# it is whole at that monitor's scale (176 x 41 times the scale), wholly on
# that monitor where the drag put it, its shape exactly the skin's pixels that
# are not lime, the skin drawn sharp (each of its pixels a block of the
# scale's size, no lime and no blend), and its arrows, "ST" and "R" answer
# where they are drawn; "x" ends it with status 0.
#
#   mixed-scales-test.sh ZANTREL READ_WIDGET WINDOW_SHAPE ARTWORK_DIR
#
# Run inside xsession.sh with --screens W1xH1,W2xH2 and --screen-scales of
# whole numbers.
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 window_shape=$3 artwork=$4

read -r -a monitors <<<"$XSESSION_MONITORS"
read -r -a scales <<<"${XSESSION_SCREEN_SCALES:?run with xsession.sh --screen-scales}"
[ ${#monitors[@]} = 2 ] || die "expected two monitors, not [$XSESSION_MONITORS]"
# monitor N: "X Y W H" of monitor N (0 or 1).
monitor() {
    [[ ${monitors[$1]} =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}
# The monitor that holds the top left of the window.
monitor_of_window() {
    local n x y w h
    for n in 0 1; do
        read -r x y w h <<<"$(monitor "$n")"
        [ "$widget_x" -ge "$x" ] && [ "$widget_x" -lt $((x + w)) ] && echo "$n" && return
    done
    echo none
}

skin=$XSESSION_TMPDIR/skin.txt image=$XSESSION_TMPDIR/image.txt shape=$XSESSION_TMPDIR/shape.txt
convert "$artwork/skin0.bmp" -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4 \5/p' >"$skin"

# check_whole WHERE: the widget, as of locate_widget, is whole on the monitor
# it is on, at that monitor's scale, and answers there.
check_whole() {
    local where=$1 n s x y w h report
    n=$(monitor_of_window)
    [ "$n" != none ] || { fail "$where: the window at $widget_x,$widget_y is on no monitor"; return; }
    s=${scales[n]}
    echo "$where: on monitor $((n + 1)) (scale $s), window at $widget_x,$widget_y size ${widget_w}x$widget_h"
    [ "$widget_w x $widget_h" = "$((176 * s)) x $((41 * s))" ] ||
        { fail "$where: the window is ${widget_w}x$widget_h, expected $((176 * s))x$((41 * s))"; return; }
    read -r x y w h <<<"$(monitor "$n")"
    [ "$widget_x" -ge "$x" ] && [ "$widget_y" -ge "$y" ] && [ $((widget_x + widget_w)) -le $((x + w)) ] &&
        [ $((widget_y + widget_h)) -le $((y + h)) ] || fail "$where: the window is not wholly on monitor $((n + 1))"
    # The shape and the skin, device pixel by device pixel: inside the shape
    # exactly where the skin is not lime, and at the top left (clear of the
    # controls) the skin's own colour of the logical pixel there.
    local points
    points=$(awk -v w="$widget_w" -v h="$widget_h" 'BEGIN { for (y = 0; y < h; y++) for (x = 0; x < w; x++) printf "%d,%d ", x, y }')
    # shellcheck disable=SC2086
    "$window_shape" "$widget_id" $points >"$shape" || die "could not read the window's shape"
    import -window "$widget_id" -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4 \5/p' >"$image"
    report=$(awk -v s="$s" '
        FILENAME == ARGV[1] { skin[$1 " " $2] = $3 " " $4 " " $5; next }
        FILENAME == ARGV[2] { split($1, p, ","); inside[p[1] " " p[2]] = $2 == "in"; next }
        {
            k = int($1 / s) " " int($2 / s); lime = skin[k] == "0 255 0"
            if (inside[$1 " " $2] == lime) { wrong++; if (wrong <= 5) print "shape wrong at " $1 "," $2 }
            if (!lime && $1 < 12 * s && $2 < 9 * s && skin[k] != $3 " " $4 " " $5) {
                blurred++; if (blurred <= 5) print "skin pixel " $1 "," $2 " is " $3 " " $4 " " $5 ", not " skin[k]
            }
            if (inside[$1 " " $2]) shown++
        }
        END { print "shown pixels: " shown + 0 ", wrong shape: " wrong + 0 ", not sharp: " blurred + 0 }' \
        "$skin" "$shape" "$image")
    while read -r line; do
        [[ $line == "shown pixels: "* ]] && echo "$where: $line" || fail "$where: $line"
    done <<<"$report"
    [[ $report == *"wrong shape: 0, not sharp: 0"* ]] || fail "$where: the window is not the skin, whole and sharp"
    # The controls, clicked at the middle of their drawn pictures.
    click_at $((71 * s)) $((9 * s)) # minutes up
    wait_for_time 00:01:00 || fail "$where: the minutes' up arrow did not set 00:01:00"
    click_at $((141 * s)) $((16 * s)) # ST
    wait_until 20 counting_down_from 60 || fail "$where: \"ST\" did not start the countdown"
    click_at $((8 * s)) $((15 * s)) # R
    wait_for_time 00:00:00 || fail "$where: \"R\" did not reset"
}

# drag_to N: drags the widget by its skin to the middle of monitor N and
# checks that it lands where the pointer took it.
drag_to() {
    local n=$1 s x y w h to_x to_y i from_x from_y
    s=${scales[$(monitor_of_window)]}
    read -r x y w h <<<"$(monitor "$n")"
    to_x=$((x + w / 2 - 176)) to_y=$((y + h / 2 - 41))
    from_x=$((widget_x + 150 * s)) from_y=$((widget_y + 20 * s))
    xdotool mousemove -- "$from_x" "$from_y" mousedown 1 sleep 0.2
    for i in 1 2 3 4 5; do
        xdotool mousemove -- $((from_x + (to_x - widget_x) * i / 5)) $((from_y + (to_y - widget_y) * i / 5)) sleep 0.2
    done
    xdotool mouseup 1
    dropped() {
        locate_widget
        [ "$widget_x $widget_y" = "$to_x $to_y" ] && [ "$(monitor_of_window)" = "$n" ] &&
            [ "$widget_w" = $((176 * ${scales[n]})) ]
    }
    wait_until 5 dropped || fail "dragged to $to_x,$to_y on monitor $((n + 1)): the window is at [$(window_geometry "$widget_id")]"
    settle_widget
}

start_settled_widget "$zantrel"
first=$(monitor_of_window)
[ "$first" != none ] || die "the widget started on no monitor: at $widget_x,$widget_y"
other=$((1 - first))
check_whole "started"
drag_to "$other"
check_whole "dragged across"
drag_to "$first"
check_whole "dragged back"
# "x", at the middle of its drawn letter.
scale=${scales[first]}
pointer_to $((169 * scale)) $((5 * scale))
xdotool click 1
expect_clean_end 20 '"x"'
finish
