#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The text buttons and swatches with real pointer events, seen on the screen:
# each text button is red under the pointer and white once it has left, also
# when it left with the button held; "ST" counts a set time down to zero,
# where the digits blink red and white about once a second with the arrows
# hidden; "R" stops the ringing and shows white "00:00:00" with the arrows
# back; each swatch shows its skin, and the window's shape still cuts the
# top-left corner.
#
#   buttons-test.sh ZANTREL READ_WIDGET COLOUR_WATCH WINDOW_SHAPE ARTWORK_DIR    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3 window_shape=$4 artwork=$5

start_settled_widget "$zantrel"

# Red and white pixels in a window box LEFT TOP WIDTH HEIGHT, one sample.
colours() { "$colour_watch" $((widget_x + $1)) $((widget_y + $2)) "$3" "$4" | cut -d' ' -f2-; }
lit() { read -r red _ <<<"$(colours "$@")" && [ "$red" -gt 0 ]; }
unlit() { read -r red white <<<"$(colours "$@")" && [ "$red" = 0 ] && [ "$white" -gt 0 ]; }
away() { xdotool mousemove -- $((widget_x + 90)) $((widget_y - 60)); }

# name|pointer x|pointer y|box left|top|width|height
buttons=(
    "R|7|15|4|9|8|13"
    "ST|140|15|132|8|18|16"
    "_|161|6|159|1|5|10"
    "x|169|5|166|0|7|12"
)
for button in "${buttons[@]}"; do
    IFS='|' read -r name px py left top width height <<<"$button"
    pointer_to "$px" "$py"
    wait_until 5 lit "$left" "$top" "$width" "$height" || fail "\"$name\" is not red under the pointer"
    away
    wait_until 5 unlit "$left" "$top" "$width" "$height" || fail "\"$name\" is not white after the pointer left"
done

# Three seconds on the clock; "ST" pressed and left with the button held
# turns white and, released off it, starts nothing.
xdotool mousemove -- $((widget_x + 111)) $((widget_y + 9)) click --repeat 3 --delay 150 1
wait_for_time 00:00:03 || die "three clicks on the seconds' up arrow did not set 00:00:03"
xdotool mousemove -- $((widget_x + 140)) $((widget_y + 15)) sleep 0.3 mousedown 1 sleep 0.3 \
    mousemove -- $((widget_x + 150)) $((widget_y + 20))
wait_until 5 unlit 132 8 18 16 || fail "\"ST\" stays red after the pointer left it with the button held"
xdotool mouseup 1
sleep 1.5
[ "$(shown_time)" = 00:00:03 ] || fail "a press on \"ST\" released off it started the countdown"

# "ST" counts down; the label stays red while the pointer stays on it.
click_at 140 15
for shown in 00:00:02 00:00:01 00:00:00; do
    wait_for_time "$shown" 5 || fail "the countdown did not show $shown"
done
lit 132 8 18 16 || fail "\"ST\" is not red under the pointer after its click"
away

# Ringing: the digits blink; samples of the time text for 3.5 s.
"$colour_watch" $((widget_x + 15)) $((widget_y + 6)) 112 29 3 50 >"$XSESSION_TMPDIR/blink.txt"
check_blinking ringing "$XSESSION_TMPDIR/blink.txt"
# The arrows are hidden: no white at the widest row of the down arrows,
# below the time text.
screenshot "$XSESSION_TMPDIR/ringing.txt" "$widget_x" "$widget_y" "$widget_w" "$widget_h"
for column in 29 70 111; do
    colour_near "$(pixel "$XSESSION_TMPDIR/ringing.txt" "$column" 35)" "255 255 255" 20 &&
        fail "an arrow is shown at $column,35 while ringing"
done

# "R" resets: white "00:00:00" that stays white, and the arrows back.
click_at 7 15
away
sleep 0.5
wait_for_time 00:00:00 || fail "\"R\" did not show 00:00:00"
"$colour_watch" $((widget_x + 15)) $((widget_y + 6)) 112 29 2 50 >"$XSESSION_TMPDIR/reset.txt"
awk '$2 > 0 || $3 == 0 { bad = 1 } END { exit bad }' "$XSESSION_TMPDIR/reset.txt" ||
    fail "the digits are not steadily white after \"R\""
screenshot "$XSESSION_TMPDIR/reset.txt" "$widget_x" "$widget_y" "$widget_w" "$widget_h"
for column in 29 70 111; do
    colour_near "$(pixel "$XSESSION_TMPDIR/reset.txt" "$column" 35)" "255 255 255" 3 ||
        fail "no arrow at $column,35 after \"R\""
done

# Swatches: the skin's own pixels at points no control covers, and the shape.
picture_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}
shot=$XSESSION_TMPDIR/skin.txt
# name|swatch x|swatch y|skin
swatches=("red|156|34|skin1" "blue|144|34|skin2" "blue again|144|34|skin2" "dark|168|34|skin0")
for swatch in "${swatches[@]}"; do
    IFS='|' read -r name sx sy skin <<<"$swatch"
    click_at "$sx" "$sy"
    shows_skin() {
        screenshot "$shot" "$widget_x" "$widget_y" "$widget_w" "$widget_h"
        local spot
        for spot in "151 20" "1 40" "88 2" "130 38" "8 30"; do
            # shellcheck disable=SC2086
            colour_near "$(pixel "$shot" $spot)" "$(picture_pixel "$artwork/$skin.bmp" $spot)" 3 || return 1
        done
    }
    wait_until 10 shows_skin || fail "$name swatch: the screen does not show $skin"
    shape=$("$window_shape" "$widget_id" 0,0 5,0 0,5 175,0 0,40 175,40 7,7 88,20) ||
        fail "could not read the window's shape"
    [ "$shape" = $'0,0 out\n5,0 out\n0,5 out\n175,0 in\n0,40 in\n175,40 in\n7,7 in\n88,20 in' ] ||
        fail "$name swatch: the window's shape is [$(tr '\n' ';' <<<"$shape")]"
done
finish
