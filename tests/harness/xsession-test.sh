#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks xsession.sh: the taskbar on each edge is left out of the work area,
# each window manager and panel comes up, the screen size is honoured, two monitors split the screen with the chosen
# one primary and each its own scale, the buses are reachable, the command's status
# comes back, parallel sessions get their own displays, and nothing started
# inside a session outlives it, also when the session is stopped by a signal.
set -euo pipefail
xsession=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# edge, screen, expected work area, expected panel geometry (x y w h, or none)
cases=(
    "bottom 1280x800 0,0,1280,770 0 770 1280 30"
    "top 1280x800 0,30,1280,770 0 0 1280 30"
    "left 1024x768 30,0,994,768 0 0 30 768"
    "none 1280x800 0,0,1280,800 none"
)
for case in "${cases[@]}"; do
    read -r edge screen area panel <<<"$case"
    # shellcheck disable=SC2016
    out=$("$xsession" --taskbar "$edge" --screen "$screen" -- bash -c '
        xprop -root -notype _NET_WORKAREA | sed "s/.*= //; s/ //g" | cut -d, -f1-4
        xdpyinfo | sed -n "s/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p"
        ids=$(xdotool search --onlyvisible --class tint2 || true)
        if [ -z "$ids" ]; then echo none; fi
        for id in $ids; do
            xwininfo -id "$id" | awk "/Absolute upper-left X/{x=\$NF} /Absolute upper-left Y/{y=\$NF}
                /Width:/{w=\$NF} /Height:/{h=\$NF} END{print x, y, w, h}"
        done') || fail "$edge: session failed"
    expected=$(printf '%s\n%s\n%s' "$area" "$screen" "$panel")
    [ "$out" = "$expected" ] || fail "$edge: got [$out], expected [$expected]"
done

# Two monitors of different sizes on one screen, the second the primary one,
# each with its own taskbar.
# shellcheck disable=SC2016
out=$("$xsession" --screens 1280x800,1024x768 --primary 2 -- bash -c '
    echo "$XSESSION_SCREEN|$XSESSION_MONITORS|$XSESSION_PRIMARY"
    xrandr --listmonitors | awk "NR > 1 { \$1 = \"\"; print substr(\$0, 2) }"
    xrandr | awk "\$2 == \"connected\" { print \$1, \$3 }"
    for id in $(xdotool search --onlyvisible --class tint2 | sort -n); do
        xwininfo -id "$id" | awk "/Absolute upper-left X/{x=\$NF} /Absolute upper-left Y/{y=\$NF}
            /Width:/{w=\$NF} /Height:/{h=\$NF} END{print x, y, w, h}"
    done') || fail "two monitors: session failed"
expected="2304x800|1280x800+0+0 1024x768+1280+0|1024x768+1280+0
monitor-1 1280/338x800/211+0+0
monitor-2 1024/270x768/203+1280+0 screen
screen primary
0 770 1280 30
1280 738 1024 30"
[ "$out" = "$expected" ] || fail "two monitors: got [$out], expected [$expected]"
"$xsession" --screen 800x600 --screens 800x600,800x600 -- true 2>/dev/null && fail "--screen with --screens accepted"
"$xsession" --screens 800x600,800x600 --primary 3 -- true 2>/dev/null && fail "--primary 3 of two monitors accepted"
# A scale for each monitor, by the names the monitors have.
# shellcheck disable=SC2016
out=$("$xsession" --screens 800x600,800x600 --screen-scales 1,2 --taskbar none -- bash -c '
    echo "$QT_SCREEN_SCALE_FACTORS|$XSESSION_SCREEN_SCALES"
    xrandr --listmonitors | awk "NR > 1 { print \$2 }" | tr -d "+*"') || fail "screen scales: session failed"
expected="monitor-1=1;monitor-2=2|1 2
monitor-1
monitor-2"
[ "$out" = "$expected" ] || fail "screen scales: got [$out], expected [$expected]"
"$xsession" --screen-scales 2 -- true 2>/dev/null && fail "--screen-scales without --screens accepted"
"$xsession" --screens 800x600,800x600 --screen-scales 1 -- true 2>/dev/null && fail "one scale for two monitors accepted"

# The other desktops: the window manager that named itself, the work area
# that leaves out the panel, the panel's place and reported thickness, and
# nothing of theirs (xfconfd included) left running afterwards.
# options|window manager's name|work area|panel x y w h|thickness
desktops=(
    "--wm xfwm4 --panel xfce4-panel|Xfwm4|0,0,1280,769|0 769 1280 31|31"
    "--wm xfwm4 --panel xfce4-panel --taskbar top|Xfwm4|0,31,1280,769|0 0 1280 31|31"
    "--wm kwin|KWin|0,0,1280,770|0 770 1280 30|30"
    "--wm mutter|Mutter|0,0,1280,770|0 770 1280 30|30"
    "--wm mutter --taskbar none|Mutter|0,0,1280,800||30"
    # i3 publishes no work area; its bar is a panel of its own.
    "--wm i3|i3|_NET_WORKAREA:notfound.|0 780 1280 20|20"
    "--wm i3 --taskbar top|i3|_NET_WORKAREA:notfound.|0 0 1280 20|20"
    "--wm i3 --taskbar none|i3|_NET_WORKAREA:notfound.||30"
)
for case in "${desktops[@]}"; do
    IFS='|' read -r options name area panel thickness <<<"$case"
    # shellcheck disable=SC2016,SC2086
    out=$("$xsession" $options -- bash -c '
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -o "0x[0-9a-f]*")
        xprop -id "$check" -notype _NET_WM_NAME | sed "s/.*= //"
        xprop -root -notype _NET_WORKAREA | sed "s/.*= //; s/ //g" | cut -d, -f1-4
        for id in $(xdotool search --onlyvisible --class "^$XSESSION_PANEL\$"); do
            xwininfo -id "$id" | awk "/Absolute upper-left X/{x=\$NF} /Absolute upper-left Y/{y=\$NF}
                /Width:/{w=\$NF} /Height:/{h=\$NF} END{print x, y, w, h}"
        done
        echo "$XSESSION_TASKBAR_SIZE"
        echo "$XSESSION_TMPDIR" >&2' 2>"$work/desktop") || fail "$options: session failed"
    expected=$(printf '"%s"\n%s\n%s%s' "$name" "$area" "${panel:+$panel$'\n'}" "$thickness")
    [ "$out" = "$expected" ] || fail "$options: got [$out], expected [$expected]"
    tmp=$(tail -n 1 "$work/desktop")
    if [ -z "$tmp" ] || grep -lszxF "XSESSION_MARK=$tmp" /proc/[0-9]*/environ >/dev/null; then
        fail "$options: processes of the session left running"
    fi
done
"$xsession" --wm kwin --taskbar none -- bash -c 'dbus-send --session --print-reply --dest=org.kde.KWin /Compositor \
    org.freedesktop.DBus.Properties.Get string:org.kde.kwin.Compositing string:active | grep -q "boolean false"' ||
    fail "KWin composites"
"$xsession" --wm xfwm4 --panel xfce4-panel --taskbar left -- true 2>/dev/null && fail "xfce4-panel on the left accepted"
"$xsession" --wm fvwm -- true 2>/dev/null && fail "--wm fvwm accepted"
"$xsession" --wm i3 --taskbar left -- true 2>/dev/null && fail "i3bar on the left accepted"
"$xsession" --wm i3 --panel tint2 -- true 2>/dev/null && fail "tint2 under i3 accepted"
"$xsession" --panel i3bar -- true 2>/dev/null && fail "i3bar without i3 accepted"

"$xsession" --taskbar none -- bash -c 'exit 7' && status=0 || status=$?
[ "$status" = 7 ] || fail "exit status $status, expected 7"

# shellcheck disable=SC2016
"$xsession" --taskbar none -- bash -c '
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId >/dev/null &&
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null &&
    [ "$QT_LINUX_ACCESSIBILITY_ALWAYS_ON" = 1 ]' || fail "session or accessibility bus not reachable"

"$xsession" --taskbar none --scale 2 -- bash -c '[ "$QT_SCALE_FACTOR" = 2 ]' || fail "--scale not passed on"
# shellcheck disable=SC2016
"$xsession" --taskbar none -- bash -c '[ "$(cat "/proc/$XSESSION_XVFB_PID/comm")" = Xvfb ]' ||
    fail "XSESSION_XVFB_PID is not the X server's process"

"$xsession" --taskbar bottom --no-wm -- bash -c '! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "--no-wm still started a window manager"

# Two sessions at once, each leaving stray processes behind; afterwards neither
# the strays nor the sessions' folders may remain.
# Each session records its display and folder, then waits until the other one
# is up too, so that both X servers run at the same time.
# shellcheck disable=SC2016
session='echo "$DISPLAY $XSESSION_TMPDIR" >"$1/$2"; sleep 300 & setsid sleep 300 &
    for _ in $(seq 300); do [ -s "$1/one" ] && [ -s "$1/two" ] && exit 0; sleep 0.1; done; exit 1'
"$xsession" --taskbar none -- bash -c "$session" session "$work" one &
"$xsession" --taskbar none -- bash -c "$session" session "$work" two || fail "second parallel session failed"
wait $! || fail "first parallel session failed"
read -r display_one tmp_one <"$work/one"
read -r display_two tmp_two <"$work/two"
[ -n "$display_one" ] && [ "$display_one" != "$display_two" ] ||
    fail "parallel sessions shared display [$display_one] [$display_two]"
for tmp in "$tmp_one" "$tmp_two"; do
    [ -n "$tmp" ] && [ ! -e "$tmp" ] || fail "folder [$tmp] left behind"
    if grep -lszxF "XSESSION_MARK=$tmp" /proc/[0-9]*/environ >/dev/null; then
        fail "processes of session $tmp left running"
    fi
done

# Stopped from outside while its command runs: the session ends at once,
# reports the signal and leaves nothing behind.
# shellcheck disable=SC2016
"$xsession" --taskbar none -- bash -c 'echo "$XSESSION_TMPDIR" >"$1/stopped"; exec sleep 300' session "$work" &
session_pid=$!
for _ in $(seq 200); do [ -s "$work/stopped" ] && break; sleep 0.1; done
kill -TERM "$session_pid"
wait "$session_pid" && status=0 || status=$?
[ "$status" = 143 ] || fail "stopped session exited with $status, expected 143"
tmp=$(cat "$work/stopped")
[ -n "$tmp" ] && [ ! -e "$tmp" ] || fail "stopped session left its folder [$tmp] behind"
if grep -lszxF "XSESSION_MARK=$tmp" /proc/[0-9]*/environ >/dev/null; then
    fail "stopped session left processes running"
fi

[ "$failures" = 0 ] && echo "all xsession checks passed"
exit $((failures > 0))
