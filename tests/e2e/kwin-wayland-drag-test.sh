#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counting, dragging and "x" on a KWin Wayland session, with XWayland (the
# widget on its X path, KWin as its window manager) or without it (the widget
# on Qt's Wayland platform), all with KWin's own pointer (kwin-pointer, as a
# user's mouse): a countdown runs; a drag by the skin moves the window exactly
# by the pointer's path, twice, as KWin itself has the window; a tap on the
# skin leaves no move running; the countdown runs on; "x" ends the widget with
# status 0. With XWayland a drag sent through XTEST, which reaches only the X
# server, is measured and printed, not required; and "_" minimises the
# window, which activation brings back where it was, the countdown gone on.
# --no-drag leaves the drags out.
#
#   kwin-wayland-drag-test.sh [--no-drag] ZANTREL READ_WIDGET KWIN_POINTER KWIN_WINDOWS KWIN_SCREENSHOT
#       (run inside kwin-wayland-session.sh, which trusts KWIN_POINTER and KWIN_SCREENSHOT)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=kwin-lib.sh
source "$(dirname "$0")/kwin-lib.sh"
offsets=("-100 -50" "40 20")
[ "$1" != --no-drag ] || { offsets=(); shift; }
zantrel=$1 read_widget=$2 kwin_pointer=$3 kwin_windows=$4 kwin_screenshot=$5

plug_pointer "$kwin_pointer"
kwin_watch_windows
widget_log=$XSESSION_TMPDIR/widget.log
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"
kwin_settle_widget
echo "${DISPLAY:+XWayland $DISPLAY, }Wayland $WAYLAND_DISPLAY: KWin has the window at" \
    "$widget_x,$widget_y ${widget_w}x$widget_h"
kwin_start_countdown

at() { [ "$(kwin_widget_geometry)" = "$1" ]; }
# From bare skin, by DX,DY in five steps, the window there while the button is
# still held and after its release. The move starts only once the widget
# has handled the press, which a loaded machine delays: a second's pause after
# it, as a hand may make. A move onto the skin first, so that the window has
# the pointer before the press.
for offset in "${offsets[@]}"; do
    read -r dx dy <<<"$offset"
    read -r widget_x widget_y widget_w widget_h <<<"$(kwin_widget_geometry)"
    before="$widget_x $widget_y $widget_w $widget_h"
    expected="$((widget_x + dx)) $((widget_y + dy)) $widget_w $widget_h"
    from_x=$((widget_x + 150)) from_y=$((widget_y + 20))
    path=()
    for i in 1 2 3 4 5; do
        path+=($((from_x + dx * i / 5)),$((from_y + dy * i / 5)))
    done
    # The button stays down 4 s after the last step: the window gets there
    # while it is held, not only at the release.
    "$kwin_pointer" $((from_x + 1)),$((from_y + 1)) +300 "$from_x,$from_y" +300 down +1000 "${path[@]}" +4000 up &
    pointer_pid=$!
    wait_until 4 at "$expected" || true
    held=$(kwin_widget_geometry)
    if [ "$held" != "$expected" ] && kill -0 "$pointer_pid" 2>/dev/null; then
        fail "with the button still held after the drag's last step, the window is at [$held], expected [$expected]"
    fi
    wait "$pointer_pid"
    wait_until 5 at "$expected" || true
    now=$(kwin_widget_geometry)
    echo "held at the drag's end: the window at [$held]"
    echo "a drag with KWin's pointer by $dx,$dy moved the window from [$before] to [$now]"
    [ "$now" = "$expected" ] || fail "the window is at [$now] after the drag, expected [$expected]"
done
# A tap on the skin, press and release together, then the pointer 200 px
# away: no move is left running.
if [ "${#offsets[@]}" != 0 ]; then
    read -r widget_x widget_y widget_w widget_h <<<"$(kwin_widget_geometry)"
    before="$widget_x $widget_y $widget_w $widget_h"
    "$kwin_pointer" $((widget_x + 150)),$((widget_y + 20)) +300 click +300 \
        $((widget_x - 50)),$((widget_y + 20)) +300 $((widget_x - 50)),$((widget_y - 180)) +500
    now=$(kwin_widget_geometry)
    [ "$now" = "$before" ] || fail "after a tap and a move of 200 px the window is at [$now], expected [$before]"
    echo "a tap, then the pointer 200 px away: the window at [$now]"
fi
left=$(seconds_of "$(shown_time)")
[ "${#offsets[@]}" = 0 ] || [ "$left" -lt 59 ] || fail "the countdown stopped during the drags: $left s left"

if [ -n "${DISPLAY:-}" ]; then
    read -r widget_x widget_y widget_w widget_h <<<"$(kwin_widget_geometry)"
    before="$widget_x $widget_y $widget_w $widget_h"
    steps=()
    for i in 1 2 3 4 5; do
        steps+=(mousemove -- $((widget_x + 150 - 20 * i)) $((widget_y + 20 - 10 * i)) sleep 0.1)
    done
    xdotool mousemove -- $((widget_x + 150)) $((widget_y + 20)) mousedown 1 sleep 0.2 "${steps[@]}" sleep 0.2 mouseup 1
    wait_until 3 at "$((widget_x - 100)) $((widget_y - 50)) $widget_w $widget_h" || true
    echo "MEASURED: a drag through XTEST by -100,-50 moved the window from [$before] to [$(kwin_widget_geometry)]"

    read -r widget_x widget_y widget_w widget_h <<<"$(kwin_widget_geometry)"
    place="$widget_x $widget_y $widget_w $widget_h"
    minimised() { [ "$(kwin_widget_line | cut -d' ' -f10)" = 1 ]; }
    shown() { ! minimised && at "$place"; }
    wait_until 20 widget_window_shown || die "the widget's X window was not found"
    before_minimise=$(seconds_of "$(shown_time)")
    kwin_click 161 6 # "_"
    wait_until 5 minimised || fail "\"_\" did not minimise the window: KWin has [$(kwin_widget_line)]"
    echo "\"_\": KWin has the window minimised, XWayland $(xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p')"
    sleep 2
    xdotool windowactivate "$widget_id" 2>/dev/null || xdotool windowmap "$widget_id"
    wait_until 10 shown || fail "activated, the window is at [$(kwin_widget_line)], expected [$place] and shown"
    after_restore=$(seconds_of "$(shown_time)")
    [ "$after_restore" -le $((before_minimise - 2)) ] ||
        fail "the countdown did not go on while minimised: $before_minimise s, then $after_restore s"
    echo "restored at [$(kwin_widget_geometry)]; countdown $before_minimise s before, $after_restore s after"
fi

read -r widget_x widget_y widget_w widget_h <<<"$(kwin_widget_geometry)"
kwin_exit_by_x
finish
