#!/usr/bin/env bash
# The widget's window as the desktop sees it: titled "Zantrel", undecorated,
# kept above other windows, 176 x 41 (times the screen's scale), and placed at
# the bottom right of the work area, fully on screen: just above a taskbar at
# the bottom, at the screen's bottom right with the taskbar elsewhere or none.
#
#   placement-test.sh ZANTREL [SCALE]    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1
scale=${2:-1}
width=$((176 * scale))
height=$((41 * scale))

start_widget "$zantrel"

for name in WM_NAME _NET_WM_NAME; do
    title=$(window_property "$widget_id" "$name")
    [ "$title" = '"Zantrel"' ] || fail "$name is [$title], expected \"Zantrel\""
done
state=$(window_property "$widget_id" _NET_WM_STATE)
[[ ", $state, " == *", _NET_WM_STATE_ABOVE, "* ]] || fail "_NET_WM_STATE is [$state], expected to hold _NET_WM_STATE_ABOVE"

# No decorations: the window manager adds no frame around the window.
extents=$(window_property "$widget_id" _NET_FRAME_EXTENTS)
[ "$extents" = "0, 0, 0, 0" ] || fail "_NET_FRAME_EXTENTS is [$extents], expected no frame"
parent=$(xwininfo -tree -id "$widget_id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
if [ -n "$parent" ] && [ "$parent" != "$root" ]; then
    frame=$(window_geometry "$parent")
    [ "$frame" = "$(window_geometry "$widget_id")" ] ||
        fail "the window manager's frame [$frame] is larger than the window [$(window_geometry "$widget_id")]"
fi

read -r area_x area_y area_width area_height <<<"$(work_area)"
expected_x=$((area_x + area_width - width))
expected_y=$((area_y + area_height - height))
# The window may still be moved into place just after it is first shown.
at_expected_place() { [ "$(window_geometry "$widget_id")" = "$expected_x $expected_y $width $height" ]; }
wait_until 15 at_expected_place || true
read -r x y w h <<<"$(window_geometry "$widget_id")"
echo "screen $XSESSION_SCREEN, taskbar $XSESSION_TASKBAR, work area $area_x $area_y $area_width $area_height;" \
    "window at $x,$y size ${w}x$h"

[ "$w x $h" = "$width x $height" ] || fail "window is ${w}x$h, expected ${width}x$height"
[ "$((x + w))" = "$screen_width" ] || fail "right edge at $((x + w)), expected the screen's right edge $screen_width"
[ "$((y + h))" = "$((area_y + area_height))" ] ||
    fail "bottom edge at $((y + h)), expected the work area's bottom edge $((area_y + area_height))"
[ "$x" -ge "$area_x" ] && [ "$y" -ge "$area_y" ] || fail "window at $x,$y is not inside the work area"
taskbar=$(taskbar_geometry)
if [ "$XSESSION_TASKBAR" = bottom ]; then
    read -r _ taskbar_y _ _ <<<"$taskbar"
    [ "$((y + h))" = "$taskbar_y" ] || fail "bottom edge at $((y + h)), expected the taskbar's top edge $taskbar_y"
elif [ "$XSESSION_TASKBAR" != none ]; then
    [ "$((y + h))" = "$screen_height" ] || fail "bottom edge at $((y + h)), expected the screen's bottom $screen_height"
fi
finish
