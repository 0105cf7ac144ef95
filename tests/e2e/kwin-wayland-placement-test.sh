#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget's window as KWin has it on a KWin Wayland session: 176 x 41, with
# no frame, its right and bottom edges on the output's (the session has no
# panel), in KWin's layer of windows kept above every normal one. With
# XWayland the widget is an X window that asks for all of it: titled
# "Zantrel", _NET_WM_STATE_ABOVE, a taskbar button, which KWin honours. Without
# XWayland it is a layer surface anchored at the bottom right; whether KWin
# gives it a taskbar button is printed.
#
#   kwin-wayland-placement-test.sh ZANTREL KWIN_WINDOWS    (run inside kwin-wayland-session.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=kwin-lib.sh
source "$(dirname "$0")/kwin-lib.sh"
zantrel=$1 kwin_windows=$2
above_layer=$(kwin_above_layer) || die "KWin's version is not one whose layers this test knows"

widget_log=$XSESSION_TMPDIR/widget.log
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
read -r mon_x mon_y mon_width mon_height <<<"$(primary_monitor)"
expected="$((mon_x + mon_width - 176)) $((mon_y + mon_height - 41)) 176 41"
# The window may still be moved into place just after it is first shown.
listed() { [ -n "$(kwin_widget_line)" ]; }
wait_until 20 listed || die "KWin lists no window of the widget (pid $widget_pid)"
in_place() { [ "$(kwin_widget_geometry)" = "$expected" ]; }
wait_until 15 in_place || true
read -r x y w h _ layer _ keep_above skip_taskbar _ _ class caption <<<"$(kwin_widget_line)"
echo "output $XSESSION_SCREEN${DISPLAY:+, XWayland $DISPLAY}: KWin has the window at $x,$y ${w}x$h," \
    "layer $layer, keep above $keep_above, skip taskbar $skip_taskbar, class $class, caption [$caption]"

[ "$w x $h" = "176 x 41" ] || fail "the window is ${w}x$h with its frame, expected 176x41 and no frame"
[ $((x + w)) = $((mon_x + mon_width)) ] || fail "right edge at $((x + w)), expected the output's $((mon_x + mon_width))"
[ $((y + h)) = $((mon_y + mon_height)) ] || fail "bottom edge at $((y + h)), expected the output's $((mon_y + mon_height))"
[ "$layer" = "$above_layer" ] || fail "KWin has the window in layer $layer, expected its layer of windows kept above ($above_layer)"

if [ -n "${DISPLAY:-}" ]; then
    wait_until 20 widget_window_shown || die "the widget's X window was not shown"
    for name in WM_NAME _NET_WM_NAME; do
        title=$(window_property "$widget_id" "$name")
        [ "$title" = '"Zantrel"' ] || fail "$name is [$title], expected \"Zantrel\""
    done
    state=$(window_property "$widget_id" _NET_WM_STATE)
    [[ ", $state, " == *", _NET_WM_STATE_ABOVE, "* ]] || fail "_NET_WM_STATE is [$state], expected to hold _NET_WM_STATE_ABOVE"
    [ "$keep_above" = 1 ] || fail "KWin does not keep the window above"
    [ "$skip_taskbar" = 0 ] || fail "KWin gives the window no taskbar button"
    [ "$(window_geometry "$widget_id")" = "$x $y $w $h" ] ||
        fail "XWayland has the window at [$(window_geometry "$widget_id")], KWin at [$x $y $w $h]"
else
    echo "MEASURED: with no X server KWin gives the window $([ "$skip_taskbar" = 1 ] && echo no taskbar button || echo a taskbar button)"
fi
finish
