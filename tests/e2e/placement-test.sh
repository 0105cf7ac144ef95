#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget's window as the desktop sees it: titled "Zantrel", undecorated,
# kept above other windows, 176 x 41 (times the screen's scale), and placed at
# the bottom right of the primary monitor's free area, fully on it and clear of
# every taskbar: just above a taskbar at the bottom, at the monitor's bottom
# right with the taskbar elsewhere or none.
#
# Given WINDOW_SHAPE, a window that the window manager made taller than the
# strip (i3 makes a floating window at least 50 rows high) passes where the
# strip is in that place, drawn, and the rows below it are no part of the
# window: left out of its shape, showing what lies behind and leaving the
# pointer to it.
#
#   placement-test.sh ZANTREL [SCALE [WINDOW_SHAPE]]    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1
scale=${2:-1}
window_shape=${3:-}
width=$((176 * scale))
height=$((41 * scale))

start_widget "$zantrel"

for name in WM_NAME _NET_WM_NAME; do
    title=$(window_property "$widget_id" "$name")
    [ "$title" = '"Zantrel"' ] || fail "$name is [$title], expected \"Zantrel\""
done
state=$(window_property "$widget_id" _NET_WM_STATE)
[[ ", $state, " == *", _NET_WM_STATE_ABOVE, "* ]] || fail "_NET_WM_STATE is [$state], expected to hold _NET_WM_STATE_ABOVE"

# No decorations: the window manager adds no frame around the window. KWin and
# mutter leave the extents unset on a window they do not decorate.
extents=$(window_property "$widget_id" _NET_FRAME_EXTENTS)
[ "$extents" = "0, 0, 0, 0" ] || [ -z "$extents" ] || fail "_NET_FRAME_EXTENTS is [$extents], expected no frame"
parent=$(xwininfo -tree -id "$widget_id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
if [ -n "$parent" ] && [ "$parent" != "$root" ]; then
    frame=$(window_geometry "$parent")
    [ "$frame" = "$(window_geometry "$widget_id")" ] ||
        fail "the window manager's frame [$frame] is larger than the window [$(window_geometry "$widget_id")]"
fi

read -r mon_x mon_y mon_width mon_height <<<"$(primary_monitor)"
right=$((mon_x + mon_width))
bottom=$((mon_y + mon_height)) bottom_is="the primary monitor's bottom"
taskbar=$(taskbar_geometry)
if [ "$XSESSION_TASKBAR" = bottom ]; then
    read -r _ bottom _ _ <<<"$taskbar"
    [ -n "$bottom" ] || die "no taskbar on the primary monitor"
    bottom_is="the taskbar's top edge"
fi
expected_x=$((right - width))
expected_y=$((bottom - height))
# The window may still be moved into place just after it is first shown.
at_expected_place() {
    local now
    now=$(window_geometry "$widget_id")
    [ "$now" = "$expected_x $expected_y $width $height" ] ||
        { [ -n "$window_shape" ] && [[ $now == "$expected_x $expected_y $width "* ]]; }
}
wait_until 15 at_expected_place || true
read -r x y w h <<<"$(window_geometry "$widget_id")"
echo "screen $XSESSION_SCREEN, primary monitor $XSESSION_PRIMARY of [$XSESSION_MONITORS]," \
    "taskbar $XSESSION_TASKBAR [${taskbar:-none}]; window at $x,$y size ${w}x$h"

if [ -n "$window_shape" ] && [ "$w" = "$width" ] && [ "$h" -gt "$height" ]; then
    echo "the window manager made the window ${w}x$h; the strip is its top ${width}x$height"
    # Inside the shape: the strip's bottom corners. Outside: the rows below.
    points="0,$((height - 1)) $((w - 1)),$((height - 1)) 0,$height $((w / 2)),$height $((w - 1)),$((h - 1))"
    # shellcheck disable=SC2086
    shape=$("$window_shape" "$widget_id" $points | tr '\n' ';') || fail "could not read the window's shape"
    expected_shape="0,$((height - 1)) in;$((w - 1)),$((height - 1)) in;0,$height out;$((w / 2)),$height out;$((w - 1)),$((h - 1)) out;"
    [ "$shape" = "$expected_shape" ] || fail "window shape is [$shape], expected [$expected_shape]"
    # On the screen: the dark skin's bottom row at the strip's bottom, and
    # below it, where the screen goes on, what lies beside the window there.
    shot=$XSESSION_TMPDIR/strip.txt
    screen_height=${XSESSION_SCREEN#*x}
    rows=$((screen_height - y < h ? screen_height - y : h))
    skin_drawn() {
        screenshot "$shot" $((x - 1)) "$y" $((w + 1)) "$rows"
        colour_near "$(pixel "$shot" 2 $((height - 1)))" "82 82 82" 3
    }
    wait_until 15 skin_drawn || fail "the skin's bottom row is [$(pixel "$shot" 2 $((height - 1)))], expected 82 82 82"
    for ((row = height; row < rows; row++)); do
        for column in 1 $((w / 2)) "$w"; do
            [ "$(pixel "$shot" "$column" "$row")" = "$(pixel "$shot" 0 "$row")" ] ||
                fail "window row $row shows [$(pixel "$shot" "$column" "$row")] at $((column - 1)), beside it [$(pixel "$shot" 0 "$row")]"
        done
    done
    # The pointer there reaches the window below.
    if [ "$((y + height))" -lt "$screen_height" ]; then
        xdotool mousemove $((x + w / 2)) $((y + height))
        eval "$(xdotool getmouselocation --shell)"
        [ "$((WINDOW))" != "$((widget_id))" ] || fail "the row below the strip takes the pointer"
        echo "below the strip the pointer is over window $WINDOW, not the widget's $widget_id"
    fi
    h=$height
fi

[ "$w x $h" = "$width x $height" ] || fail "window is ${w}x$h, expected ${width}x$height"
[ "$((x + w))" = "$right" ] || fail "right edge at $((x + w)), expected the primary monitor's right edge $right"
[ "$((y + h))" = "$bottom" ] || fail "bottom edge at $((y + h)), expected $bottom_is $bottom"
[ "$x" -ge "$mon_x" ] && [ "$y" -ge "$mon_y" ] || fail "window at $x,$y is not inside the primary monitor"
# Nor under any monitor's taskbar.
while read -r px py pw ph; do
    [ -n "$px" ] || continue
    [ $((x + w)) -le "$px" ] || [ $((px + pw)) -le "$x" ] || [ $((y + h)) -le "$py" ] || [ $((py + ph)) -le "$y" ] ||
        fail "window at $x,$y overlaps the taskbar at $px,$py ${pw}x$ph"
done <<<"$(taskbar_panels)"
finish
