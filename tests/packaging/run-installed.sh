#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside a private X desktop: starts the installed program the way the menu
# does, from its desktop entry, checks that its window shows and that a click
# on "x" ends it with status 0.
# shellcheck source=../e2e/widget-lib.sh
source "$(dirname "$0")/../e2e/widget-lib.sh"

entry=/usr/share/applications/zantrel.desktop
[ -f "$entry" ] || die "$entry is not installed"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "/usr/share/icons/hicolor/128x128/apps/$icon.png" ] || fail "the menu entry's icon '$icon' is not installed"
command=$(sed -n 's/^Exec=//p' "$entry")
program=$(PATH=/usr/bin command -v "$command") || die "the menu entry's command '$command' is not in /usr/bin"

start_widget "$program"
read -r _ _ width height < <(window_geometry "$widget_id")
[ "$width $height" = "176 41" ] || fail "the window is ${width}x${height}, expected 176x41"
[ "$(window_property "$widget_id" _NET_WM_NAME)" = '"Zantrel"' ] ||
    fail "the window's title is $(window_property "$widget_id" _NET_WM_NAME)"

# The "x" label: left 166, top -1, 7 x 13 in the window.
xdotool mousemove --window "$widget_id" 169 5
sleep 0.3
xdotool click 1
status=
for _ in $(seq 100); do
    kill -0 "$widget_pid" 2>/dev/null || { wait "$widget_pid" && status=0 || status=$?; break; }
    sleep 0.2
done
[ -n "$status" ] || die "the program did not end within 20 s of the click on x"
[ "$status" = 0 ] || fail "the program ended with status $status, expected 0"
finish
