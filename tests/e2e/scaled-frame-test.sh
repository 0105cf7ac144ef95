#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget at a device pixel ratio, QT_SCALE_FACTOR's or the desktop's own
# (Xft.dpi in the X resources, with --dpi): the whole window scales, and on
# every skin the cut corner lines up with the drawn skin. Outside the window's
# shape lie only pixels of the skin's lime corner, and inside it the corner
# shows only colours the skin has there: no lime, and no fringe of lime
# blended into the skin. The screen, where an X client can read it, shows the
# desktop exactly outside the shape. The controls answer where they are
# drawn: the swatches, an arrow, "ST", "R" and "x", clicked at the middle of
# their scaled pictures. At scale 1 on XWayland this is the first frame there:
# the dark skin, white digits and arrows, no pressed arrow.
#
#   scaled-frame-test.sh [--dpi DPI] SCALE ZANTREL READ_WIDGET WINDOW_SHAPE ARTWORK_DIR
#
# Run inside xsession.sh (with --scale SCALE, or with --dpi and no --scale),
# or inside wayland-session.sh on XWayland, whose screen no X client can read.
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
dpi=
if [ "$1" = --dpi ]; then
    dpi=$2
    shift 2
    [ -z "${QT_SCALE_FACTOR:-}" ] || die "QT_SCALE_FACTOR is set; the desktop's own setting is under test"
    xrdb -merge <<<"Xft.dpi: $dpi"
fi
scale=$1 zantrel=$2 read_widget=$3 window_shape=$4 artwork=$5
# Logical pixels to device pixels, rounded as the toolkit rounds.
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
width=$(device 176) height=$(device 41)

readonly desktop_colour="255 0 255"
xsetroot -solid '#ff00ff' 2>/dev/null || true
start_settled_widget "$zantrel"
echo "scale $scale${dpi:+ (Xft.dpi $dpi)}: window at $widget_x,$widget_y size ${widget_w}x$widget_h"
[ "$widget_w x $widget_h" = "$width x $height" ] || die "window is ${widget_w}x$widget_h, expected ${width}x$height"
if screen_readable; then
    screen_readable=1
else
    screen_readable=0
    echo "NOT CHECKED: what the screen shows; an X client cannot read it here (${XSESSION_WM:-this desktop})"
fi

# Every pixel of the window as "X,Y", for the shape.
points=$(awk -v w="$width" -v h="$height" 'BEGIN { for (y = 0; y < h; y++) for (x = 0; x < w; x++) printf "%d,%d ", x, y }')
# The window's own pixels as "X Y R G B" lines, into the file $1.
window_image() {
    import -window "$widget_id" -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4 \5/p' >"$1"
}
pixels_of() {
    convert "$1" -depth 8 txt:- | sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4 \5/p'
}

# check_skin NAME BITMAP: the corner and the shape against the skin's picture.
check_skin() {
    local name=$1 skin=$XSESSION_TMPDIR/skin.txt image=$XSESSION_TMPDIR/image.txt
    local shape=$XSESSION_TMPDIR/shape.txt screen=$XSESSION_TMPDIR/screen.txt report
    pixels_of "$artwork/$2" >"$skin"
    # The skin is shown once its bottom-right pixel is the picture's.
    local want
    want=$(awk '$1 == 175 && $2 == 40 { print $3, $4, $5 }' "$skin")
    drawn() {
        window_image "$image"
        colour_near "$(pixel "$image" $((width - 1)) $((height - 1)))" "$want" 3
    }
    wait_until 10 drawn || fail "$name: the window's bottom-right pixel is not the skin's [$want]"
    # shellcheck disable=SC2086
    "$window_shape" "$widget_id" $points >"$shape" || die "could not read the window's shape"
    if [ "$screen_readable" = 1 ]; then
        screenshot "$screen" "$widget_x" "$widget_y" "$width" "$height"
    else
        : >"$screen"
    fi
    # A device pixel shows logical pixel X / SCALE, give or take the rounding
    # of the scaled edges: the skin's pixels within one of it are the colours
    # it may show.
    report=$(awk -v s="$scale" -v desktop="$desktop_colour" '
        function near(x, y, r, g, b,   i, j, k) {
            for (i = int(x / s) - 1; i <= int(x / s) + 1; i++)
                for (j = int(y / s) - 1; j <= int(y / s) + 1; j++) {
                    k = i " " j
                    if ((k in skin) && skin[k] == r " " g " " b) return 1
                }
            return 0
        }
        FILENAME == ARGV[1] { skin[$1 " " $2] = $3 " " $4 " " $5; next }
        FILENAME == ARGV[2] { split($1, p, ","); inside[p[1] " " p[2]] = $2 == "in"; next }
        FILENAME == ARGV[3] { seen[$1 " " $2] = $3 " " $4 " " $5; next }
        {
            k = $1 " " $2; corner = $1 < 9 * s && $2 < 9 * s
            if (!(k in inside)) { print "no shape at " k; next }
            if (!inside[k]) {
                cut++
                if (!near($1, $2, 0, 255, 0)) print "cut outside the lime corner at " $1 "," $2
                if ((k in seen) && seen[k] != desktop) print "the screen does not show the desktop at cut " $1 "," $2
                next
            }
            if ((k in seen) && seen[k] == desktop) print "the desktop shows through at " $1 "," $2
            if (corner && !near($1, $2, $3, $4, $5)) print "corner pixel " $1 "," $2 " is " $3 " " $4 " " $5 ", not the skin there"
            if ($3 < 40 && $4 > 230 && $5 < 40) print "lime drawn at " $1 "," $2
        }
        END { print "cut pixels: " cut + 0 }' "$skin" "$shape" "$screen" "$image")
    [ "$(grep -c . <<<"$report")" -le 20 ] || report="$(head -n 20 <<<"$report")"$'\n'"..."
    grep -q '^cut pixels: [1-9]' <<<"$report" || fail "$name: the corner is not cut"
    while read -r line; do
        [[ $line == "cut pixels: "* ]] && echo "$name: $line" || fail "$name: $line"
    done <<<"$report"
}

# click_scaled X Y: clicks at a point given in logical window pixels.
click_scaled() { click_at "$(device "$1")" "$(device "$2")"; }

check_skin "dark skin" skin0.bmp
# The first frame: white digits between the arrows, no pressed arrow's red rim.
image=$XSESSION_TMPDIR/image.txt
digit_pixels=$(awk -v s="$scale" '$1 >= 15 * s && $1 < 127 * s && $2 >= 18 * s && $2 <= 24 * s &&
    $3 > 240 && $4 > 240 && $5 > 240' "$image" | wc -l)
[ "$digit_pixels" -ge 20 ] || fail "only $digit_pixels white pixels of digits in the time text"
red_pixels=$(awk '$3 > 230 && $4 < 40 && $5 < 40' "$image" | wc -l)
[ "$red_pixels" = 0 ] || fail "$red_pixels red pixels: a pressed overlay is shown"
# The swatches' middles: red, blue, then dark again.
click_scaled 156 34
check_skin "red skin" skin1.bmp
click_scaled 144 34
check_skin "blue skin" skin2.bmp
click_scaled 168 34
check_skin "dark skin again" skin0.bmp

# The arrows, white at the middle of each triangle's widest rows.
for spot in "30 6" "71 6" "112 6" "30 35" "71 35" "112 35"; do
    read -r column row <<<"$spot"
    colour=$(pixel "$image" "$(device "$column")" "$(device "$row")")
    colour_near "$colour" "255 255 255" 40 || fail "no white arrow at $spot (scaled): [$colour]"
done
click_scaled 71 9 # minutes up
wait_for_time 00:01:00 || fail "the minutes' up arrow did not set 00:01:00"
click_scaled 141 16 # ST
wait_until 20 counting_down_from 60 || fail "\"ST\" did not count down"
click_scaled 8 15 # R
wait_for_time 00:00:00 || fail "\"R\" did not reset"
pointer_to "$(device 169)" "$(device 5)"
xdotool click 1
expect_clean_end 20 '"x"'
finish
