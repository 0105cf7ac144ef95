#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a sway session with XWayland that names Qt's X platform first
# (QT_QPA_PLATFORM=xcb, or xcb;wayland), the widget is an X window, as named,
# and no layer surface: sway shows no widget at the bottom right of its free
# area, where the layer surface would be.
#
#   wayland-named-x-test.sh PLATFORMS ZANTREL READ_WIDGET ARTWORK_DIR    (inside sway-session.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
platforms=$1 zantrel=$2 read_widget=$3 artwork=$4
[ -n "${SWAYSOCK:-}" ] && [ -n "${DISPLAY:-}" ] || die "expected a sway session with XWayland"
tmp=$XSESSION_TMPDIR

swatches=$tmp/swatches.png
convert "$artwork/skin0.bmp" -crop 33x9+140+30 +repage \
    \( "$artwork/swatch2.bmp" -transparent lime \) -geometry +0+0 -composite \
    \( "$artwork/swatch1.bmp" -transparent lime \) -geometry +12+0 -composite \
    \( "$artwork/swatch0.bmp" -transparent lime \) -geometry +24+0 -composite "$swatches"

widget_log=$tmp/widget.log
QT_QPA_PLATFORM=$platforms "$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"
x_window() { xdotool search --onlyvisible --pid "$widget_pid" >/dev/null 2>&1; }
wait_until 10 x_window || fail "with QT_QPA_PLATFORM=$platforms the widget has no X window"
read -r free_x free_y free_w free_h <<<"$(swaymsg -t get_workspaces -r | jq -r '.[0].rect | "\(.x) \(.y) \(.width) \(.height)"')"
grim -g "$((free_x + free_w - 176 + 140)),$((free_y + free_h - 41 + 30)) 33x9" "$tmp/corner.png"
[ "$(compare -metric AE "$tmp/corner.png" "$swatches" null: 2>&1 || true)" != 0 ] ||
    fail "with QT_QPA_PLATFORM=$platforms a layer surface shows at the bottom right"
echo "QT_QPA_PLATFORM=$platforms: an X window$( ((failures)) || echo ", no layer surface")"
kill "$widget_pid"
finish
