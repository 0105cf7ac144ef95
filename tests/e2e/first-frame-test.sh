#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget's first frame, as the user sees it: "00:00:00" and the labels in
# their places (read over the accessibility bus), the dark skin's gradient,
# white digits and arrows, the three swatches, no pressed overlay, and the
# top-left corner cut out of the window (its X shape and what the screen
# shows there) while the rest of the window is solid.
#
#   first-frame-test.sh ZANTREL READ_WIDGET WINDOW_SHAPE    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 window_shape=$3

start_widget "$zantrel"
read -r x y w h <<<"$(window_geometry "$widget_id")"
[ "$w x $h" = "176 x 41" ] || die "window is ${w}x$h, expected 176x41"

# Behind the widget, a colour it never shows, so that cut-out pixels stand
# out: a window all of that colour, below the widget and larger than it on
# every side the screen has room for. Not the root window's colour: mutter
# paints its own background over it.
readonly desktop_colour="255 0 255"
backdrop_title=backdrop-$$
xmessage -title "$backdrop_title" -geometry "$((w + 300))x$((h + 200))+$((x - 300))+$((y - 200))" \
    -bg '#ff00ff' -fg '#ff00ff' -bd '#ff00ff' -xrm '*Command.label: ' ' ' 2>/dev/null &
backdrop_pid=$!
backdrop_shown() {
    screenshot "$XSESSION_TMPDIR/backdrop.txt" $((x - 5)) "$y" 1 1
    [ "$(pixel "$XSESSION_TMPDIR/backdrop.txt" 0 0)" = "$desktop_colour" ]
}
wait_until 20 backdrop_shown || die "the backdrop was not shown beside the widget"

time_text=$("$read_widget" --pid "$widget_pid" --wait-for 00:00:00 --timeout 20) ||
    fail "time text is not 00:00:00"
# Left and top of each label the first frame shows, in window pixels.
labels=$("$read_widget" --pid "$widget_pid" --timeout 20) || fail "could not read the labels"
for expected in "15 6 00:00:00" "4 9 R" "132 8 ST" "159 1 _" "166 -1 x"; do
    read -r left top text <<<"$expected"
    awk -v l="$left" -v t="$top" -v s="$text" '$1 == l && $2 == t && $5 == s { found = 1 } END { exit !found }' \
        <<<"$labels" || fail "no label \"$text\" at $left,$top; the labels are: $(tr '\n' ';' <<<"$labels")"
done
[ "$(wc -l <<<"$labels")" = 5 ] || fail "expected 5 shown labels, got: $(tr '\n' ';' <<<"$labels")"
echo "time text $time_text"

# The frame is complete once the skin's bottom highlight is drawn.
shot=$XSESSION_TMPDIR/first-frame.txt
painted() {
    screenshot "$shot" "$x" "$y" "$w" "$h"
    local colour
    colour=$(pixel "$shot" 1 40)
    [ -n "$colour" ] && colour_near "$colour" "82 82 82" 3
}
wait_until 20 painted || fail "the skin's bottom row is [$(pixel "$shot" 1 40)], expected 82 82 82"

# Dark skin rows, in two columns no control covers.
for row_grey in 0:0 6:27 12:64 16:82 19:88 20:87 24:70 28:40 32:10 36:0 38:0 39:20 40:82; do
    row=${row_grey%:*} grey=${row_grey#*:}
    for column in 1 151; do
        [ "$row" -lt 6 ] && [ "$column" = 1 ] && continue # inside the rounded corner
        colour=$(pixel "$shot" "$column" "$row")
        colour_near "$colour" "$grey $grey $grey" 3 || fail "skin at $column,$row is [$colour], expected $grey $grey $grey"
    done
done

# Arrows (the middle of each triangle's widest rows) and swatch centres.
for spot in "29 6 255 255 255" "70 6 255 255 255" "111 6 255 255 255" \
    "29 35 255 255 255" "70 35 255 255 255" "111 35 255 255 255" \
    "168 34 0 0 0" "156 34 192 0 0" "144 34 174 168 255"; do
    read -r column row r g b <<<"$spot"
    colour=$(pixel "$shot" "$column" "$row")
    colour_near "$colour" "$r $g $b" 3 || fail "pixel $column,$row is [$colour], expected $r $g $b"
done

# The digits: white pixels in the rows between the arrows.
digit_pixels=$(awk '$1 >= 15 && $1 < 127 && $2 >= 18 && $2 <= 24 && $3 > 240 && $4 > 240 && $5 > 240' "$shot" | wc -l)
[ "$digit_pixels" -ge 20 ] || fail "only $digit_pixels white pixels of digits in the time text"
# No pressed arrow's red rim, no lime left uncut.
red_pixels=$(awk '$3 > 230 && $4 < 40 && $5 < 40' "$shot" | wc -l)
[ "$red_pixels" = 0 ] || fail "$red_pixels red pixels: a pressed overlay is shown"
lime_pixels=$(awk '$3 < 40 && $4 > 230 && $5 < 40' "$shot" | wc -l)
[ "$lime_pixels" = 0 ] || fail "$lime_pixels lime pixels are drawn instead of cut out"

# The cut: the desktop shows through at the corner pixels and nowhere else.
see_through=$(awk -v c="$desktop_colour" 'BEGIN { split(c, d, " ") } $3 == d[1] && $4 == d[2] && $5 == d[3] { print $1 "," $2 }' "$shot")
for corner in 0,0 5,0 0,1 3,1 0,2 2,2 0,3 1,3 0,4 0,5; do
    grep -qxF "$corner" <<<"$see_through" || fail "the desktop does not show through at $corner"
done
outside=$(grep -vxE '([0-6],[0-7])?' <<<"$see_through" | tr '\n' ' ' || true)
[ -z "$outside" ] || fail "the desktop shows through outside the top-left corner at: $outside"

# The same in the window's X shape.
shape=$("$window_shape" "$widget_id" 0,0 5,0 0,5 175,0 0,40 175,40 7,7 88,20) || fail "could not read the window's shape"
expected_shape=$'0,0 out\n5,0 out\n0,5 out\n175,0 in\n0,40 in\n175,40 in\n7,7 in\n88,20 in'
[ "$shape" = "$expected_shape" ] || fail "window shape is [$(tr '\n' ';' <<<"$shape")], expected [$(tr '\n' ';' <<<"$expected_shape")]"
kill "$backdrop_pid"
finish
