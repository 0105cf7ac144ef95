#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On sway the widget is a layer surface: at the bottom right of the output,
# its bottom on the bar's top, above a tiled window and a floating one that
# lie beneath it. It counts, moves exactly by the pointer's path when dragged
# by its skin and never off the output, stays where it is after a tap on the
# skin however the pointer then moves, leaves itself as it is on "_", lights
# "ST" under the pointer, gives its controls to the accessibility tree,
# changes its skin by the swatches, clears with "R" and ends with status 0 on
# "x". Real pointer input through a virtual pointer
# device (virtual-pointer); where the window is, is read from the output's
# pixels (grim): the widget's three swatches, which nothing covers or
# changes, found in a screenshot around the place expected. The cut corner's
# pixels are measured against what the output showed there before the widget
# came; with --corner they must show it, and the test ends there. With
# --platform NAMES the widget starts with QT_QPA_PLATFORM=NAMES, as a session
# that names Qt's platform for every program gives it.
#
#   layer-surface-test.sh [--corner] [--platform NAMES] ZANTREL READ_WIDGET VIRTUAL_POINTER ARTWORK_DIR
#       (inside sway-session.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
corner_only=0
[ "$1" = --corner ] && { corner_only=1; shift; }
platform=()
[ "$1" = --platform ] && { platform=(env "QT_QPA_PLATFORM=$2"); shift 2; }
zantrel=$1 read_widget=$2 virtual_pointer=$3 artwork=$4
[ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${SWAYSOCK:-}" ] || die "expected a sway session"
tmp=$XSESSION_TMPDIR
read -r screen_w screen_h <<<"${XSESSION_SCREEN/x/ }"
echo "sway session, ${XSESSION_SCREEN} output, a ${XSESSION_TASKBAR_SIZE} px bar at the bottom," \
    "$([ -n "${DISPLAY:-}" ] && echo "XWayland on $DISPLAY" || echo "no X server")${platform:+, ${platform[1]}}"

# shellcheck source=layer-surface-lib.sh
source "$(dirname "$0")/layer-surface-lib.sh"
at() { find_widget "$1" "$2" && [ "$found_x $found_y" = "$1 $2" ]; }
# The window's place as seen, for messages.
seen() { find_widget "$1" "$2" && echo "$found_x,$found_y" || echo "not seen within 20 px of $1,$2"; }
# pointer STEP...: real pointer input, at points given in the window's pixels
# as of widget_x, widget_y; other steps as they are.
pointer() {
    local steps=() step
    for step in "$@"; do
        if [[ $step =~ ^(-?[0-9]+),(-?[0-9]+)$ ]]; then
            step=$((widget_x + BASH_REMATCH[1])),$((widget_y + BASH_REMATCH[2]))
        fi
        steps+=("$step")
    done
    "$virtual_pointer" "${steps[@]}"
}

# A tiled window filling the workspace and a floating one over the bottom
# right, both beneath where the widget goes; with XWayland the floating one
# is an X client.
free=$(swaymsg -t get_workspaces -r | jq -r '.[0].rect | "\(.x) \(.y) \(.width) \(.height)"')
read -r free_x free_y free_w free_h <<<"$free"
floating=beneath-floating
[ -n "${DISPLAY:-}" ] && floating=XEyes
swaymsg -q "for_window [app_id=\"$floating\"] floating enable"
swaymsg -q "for_window [class=\"$floating\"] floating enable"
foot --app-id beneath-tiled >/dev/null 2>&1 &
if [ -n "${DISPLAY:-}" ]; then
    xeyes >/dev/null 2>&1 &
else
    # foot makes a floating window's size its own: whole cells (resize-by-cells,
    # from foot 1.17) and its grid kept when its font changes (resize-keep-grid,
    # from 1.19). sway fits a floating window to the size its client commits,
    # its top left kept, so one sized in whole cells would end short of the
    # bar's top, whenever foot's answer comes. Where foot has them, they are off.
    floating_foot=(foot)
    for option in resize-by-cells=no resize-keep-grid=no; do
        foot -o "$option" --check-config >/dev/null 2>&1 && floating_foot+=(-o "$option")
    done
    "${floating_foot[@]}" --app-id beneath-floating >/dev/null 2>&1 &
fi
# window_rect NAME: the window's place, by its Wayland app id or X class.
window_rect() {
    swaymsg -t get_tree -r | jq -r --arg id "$1" '.. | objects
        | select(.app_id? == $id or .window_properties?.class? == $id) | .rect | "\(.x) \(.y) \(.width) \(.height)"'
}
# window_border NAME: the width of the window's border as sway last applied it.
window_border() {
    swaymsg -t get_tree -r | jq -r --arg id "$1" '.. | objects
        | select(.app_id? == $id or .window_properties?.class? == $id) | .current_border_width'
}
both_shown() { [ -n "$(window_rect beneath-tiled)" ] && [ -n "$(window_rect "$floating")" ]; }
wait_until 20 both_shown || die "the two windows beneath did not show"
# The floating one over the bottom right, sent there once. sway tells the
# place it gives at once, but applies it only once the client has answered
# (or sway has waited for it long enough): a border 1 px wider than sway's 2
# goes with it, and the border sway tells as applied shows when it has.
corner=(border normal 3, resize set 400 200, move position $((screen_w - 400)) $((free_y + free_h - 200)))
swaymsg -q "[app_id=\"$floating\"] ${corner[*]}" 2>/dev/null || swaymsg -q "[class=\"$floating\"] ${corner[*]}"
covers_corner() {
    read -r x y w h <<<"$(window_rect "$floating")"
    ((x + w == screen_w && y + h == free_y + free_h && w > 176 && h > 41)) && [ "$(window_border "$floating")" = 3 ]
}
wait_until 20 covers_corner ||
    die "the floating window did not go to the bottom right: [$(window_rect "$floating")], border $(window_border "$floating")"
echo "beneath: a tiled window at [$(window_rect beneath-tiled)], a floating one ($floating) at [$(window_rect "$floating")]"

# What the output shows where the widget's corner goes, before it comes.
corner_at_x=$((free_x + free_w - 176)) corner_at_y=$((free_y + free_h - 41))
grim -g "$corner_at_x,$corner_at_y 6x6" "$tmp/beneath-corner.png"

plug_pointer "$virtual_pointer"
widget_log=$tmp/widget.log
"${platform[@]}" "$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"

# Placement: its right edge on the output's, its bottom on the bar's top.
widget_x=$((free_x + free_w - 176)) widget_y=$((free_y + free_h - 41))
wait_until 10 at "$widget_x" "$widget_y" ||
    die "the window is at $(seen "$widget_x" "$widget_y"), expected $widget_x,$widget_y, above both windows"
echo "placed at $widget_x,$widget_y, above the tiled and the floating window"
# The skin's key-coloured pixels, cut from the window: each should show what
# lay beneath it.
cut=$(convert "$artwork/skin0.bmp" -crop 6x6+0+0 -depth 8 txt:- | awk -F'[:, ]+' '/#00FF00/ { printf "%s,%s ", $1, $2 }')
corner_pixels() {
    convert "$1" -depth 8 txt:- | awk -F'[:, ]+' -v cut="$cut" 'BEGIN { n = split(cut, c, " "); for (i = 1; i <= n; i++) want[c[i]] = 1 }
        ($1 "," $2) in want { print $1 "," $2, $0 ~ /#00FF00/ ? "lime" : $NF }'
}
grim -g "$widget_x,$widget_y 6x6" "$tmp/corner.png"
corner_lime=$(corner_pixels "$tmp/corner.png" | grep -c ' lime$' || true)
corner_changed=$(diff <(corner_pixels "$tmp/beneath-corner.png") <(corner_pixels "$tmp/corner.png") | grep -c '^>' || true)
echo "MEASURED: of the corner's $(wc -w <<<"$cut") cut pixels $corner_lime show lime and $corner_changed differ from what lay beneath"
if [ "$corner_only" = 1 ]; then
    [ "$corner_lime" = 0 ] && [ "$corner_changed" = 0 ] ||
        fail "the cut corner does not show what lies beneath it: $(corner_pixels "$tmp/corner.png" | tr '\n' ' ')"
    pointer 169,5 click
    expect_clean_end 20 '"x"'
    finish
fi
# With an X server there too, the widget is still no X client.
if [ -n "${DISPLAY:-}" ] && xdotool search --pid "$widget_pid" >/dev/null 2>&1; then
    fail "the widget made an X window although the compositor offers a layer surface"
fi
for id in beneath-tiled "$floating"; do
    read -r x y w h <<<"$(window_rect "$id")"
    ((x <= widget_x && y <= widget_y && x + w >= widget_x + 176 && y + h >= widget_y + 41)) ||
        fail "the $id window [$x $y $w $h] does not lie beneath the widget"
done

# Counting, set by the minutes' arrow; "ST" lit under the pointer.
pointer 71,9 click
wait_for_time 00:01:00 || die "the minutes' up arrow set $(shown_time), expected 00:01:00"
# The pointer device is there as long as the tool runs: it stays on "ST" a
# while after the click.
pointer 141,16 click +3000 &
pointer_pid=$!
wait_until 20 counting_down_from 60 || die "\"ST\" did not count down"
echo "counting: $(shown_time)"
lit_red() {
    grim -g "$((widget_x + 132)),$((widget_y + 8)) 18x16" - | convert - -depth 8 txt:- |
        grep -ciE '#(F[0-9A-F]|E[0-9A-F])[0-3][0-9A-F][0-3][0-9A-F]' || true
}
[ "$(lit_red)" -gt 10 ] || fail "\"ST\" is not red under the pointer ($(lit_red) red pixels)"
wait "$pointer_pid"
pointer 60,38 +1000 &
pointer_pid=$!
sleep 0.7
[ "$(lit_red)" -eq 0 ] || fail "\"ST\" stays red with the pointer gone ($(lit_red) red pixels)"
wait "$pointer_pid"

# The accessibility tree names the controls, as on X11.
tree=$("$read_widget" --pid "$widget_pid" --tree)
for name in ST R Minimise; do
    grep -q "$name" <<<"$tree" || fail "the accessibility tree has no \"$name\": $tree"
done

# After each drag the pointer goes to the output's top left, so that its
# cursor, drawn with the output, covers none of the swatches looked for.
away() { echo "$((10 - widget_x)),$((10 - widget_y))"; }

# Dragged from bare skin by -100,-50 in five steps: the window goes exactly
# by the pointer's path.
path=()
for i in 1 2 3 4 5; do
    path+=($((150 - 20 * i)),$((20 - 10 * i)))
done
pointer 150,20 down +300 "${path[@]}" +300 up +300 "$(away)"
to_x=$((widget_x - 100)) to_y=$((widget_y - 50))
wait_until 5 at "$to_x" "$to_y" || fail "a drag by -100,-50 took the window to $(seen "$to_x" "$to_y"), expected $to_x,$to_y"
echo "a drag by -100,-50 moved it from $widget_x,$widget_y to $(seen "$to_x" "$to_y")"
widget_x=$to_x widget_y=$to_y

# Dragged far beyond the top left: it stops at the free area's corner.
pointer 150,20 down +300 "$((-widget_x / 2)),$((-widget_y / 2))" "$((-widget_x)),$((-widget_y))" +300 up +300 "$(away)"
wait_until 5 at "$free_x" "$free_y" || fail "a drag beyond the top left took the window to $(seen "$free_x" "$free_y"), expected $free_x,$free_y"
echo "dragged beyond the output's top left: at $(seen "$free_x" "$free_y")"
widget_x=$free_x widget_y=$free_y
# And back beyond the bottom right: on the bar's top again, not over it.
corner_x=$((free_x + free_w - 176)) corner_y=$((free_y + free_h - 41))
pointer 150,20 down +300 "$((screen_w - 1 - widget_x)),$((screen_h - 1 - widget_y))" +300 up +300 "$(away)"
wait_until 5 at "$corner_x" "$corner_y" ||
    fail "a drag beyond the bottom right took the window to $(seen "$corner_x" "$corner_y"), expected $corner_x,$corner_y"
widget_x=$corner_x widget_y=$corner_y

# A tap on the skin, press and release in one frame, then the pointer 200 px
# away: no move is left running.
pointer 150,20 tap +300 -50,20 +300 -50,-180 +500
at "$widget_x" "$widget_y" || fail "after a tap and a move of 200 px the window is at $(seen "$widget_x" "$widget_y"), expected $widget_x,$widget_y"
echo "a tap, then the pointer 200 px away: the window at $(seen "$widget_x" "$widget_y")"

# "_": there is no taskbar to minimise to; the window stays as it is.
before=$(seconds_of "$(shown_time)")
pointer 161,6 click +1000
at "$widget_x" "$widget_y" || fail "after \"_\" the window is at $(seen "$widget_x" "$widget_y"), expected $widget_x,$widget_y"
wait_until 10 counting_down_from "$before" || fail "the countdown stopped after \"_\""
echo "\"_\": the window stays at $(seen "$widget_x" "$widget_y"), counting $(shown_time)"

# A swatch shows its skin; the dark one brings the first back.
skin_shown() {
    grim -g "$((widget_x + 45)),$((widget_y)) 10x5" "$tmp/skin.png"
    convert "$artwork/skin$1.bmp" -crop 10x5+45+0 +repage "$tmp/skin$1.png"
    [ "$(compare -metric AE "$tmp/skin.png" "$tmp/skin$1.png" null: 2>&1 || true)" = 0 ]
}
pointer 156,34 click
wait_until 5 skin_shown 1 || fail "the red swatch did not show the red skin"
pointer 168,34 click
wait_until 5 skin_shown 0 || fail "the dark swatch did not show the dark skin again"
# "R" stops the countdown and clears it.
pointer 8,15 click
wait_for_time 00:00:00 || fail "\"R\" left $(shown_time), expected 00:00:00"
echo "swatches and \"R\" answer: $(shown_time)"

pointer 169,5 click
expect_clean_end 20 '"x"'
finish
