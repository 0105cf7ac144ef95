#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget on weston, as its screenshots show it: the cut corner shows the
# backdrop beneath on every skin (never lime, never black) and no other pixel
# does, the corner's blended pixels are the skin's own; it counts down and "x"
# ends it with status 0. On weston's own Wayland an ordinary Wayland window;
# with XWayland an X window, the X path. The controls are pressed over the
# accessibility bus, since weston's headless backend has no input devices;
# what weston lets a client do (choose its place, receive pointer input) is
# measured and printed.
#
#   weston-test.sh [--scale SCALE] ZANTREL READ_WIDGET ARTWORK_DIR    (run inside weston-session.sh)
#
# With --scale the widget runs at that device pixel ratio (QT_SCALE_FACTOR):
# each of its pixels is a block of the screen's, edges rounded as the toolkit
# rounds them.
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
scale=1
if [ "$1" = --scale ]; then
    scale=$2
    shift 2
    export QT_SCALE_FACTOR=$scale
fi
zantrel=$1 read_widget=$2 artwork=$3
# Logical pixels to device pixels, rounded as the toolkit rounds.
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
width=$(device 176) height=$(device 41)
[ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${XSESSION_BACKDROP:-}" ] || die "expected a weston session"
read -r screen_w screen_h <<<"${XSESSION_SCREEN/x/ }"

widget_log=$XSESSION_TMPDIR/widget.log
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"
on_x=0
[ -z "${DISPLAY:-}" ] || on_x=1

# shoot PNG: the compositor's screenshot of the whole output into PNG.
shoot() {
    local folder=$XSESSION_TMPDIR/shots
    rm -rf "$folder" && mkdir "$folder"
    (cd "$folder" && weston-screenshooter) || return 1
    mv "$folder"/*.png "$1"
}
# pixels PNG X Y W H: a rectangle of a picture as "X Y R G B" lines.
pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p'
}
read -r backdrop_r backdrop_g backdrop_b <<<"$XSESSION_BACKDROP"
backdrop_hex=$(printf '#%02x%02x%02x' "$backdrop_r" "$backdrop_g" "$backdrop_b")
shot=$XSESSION_TMPDIR/shot.png

# Where the window is. On weston's Wayland no client can read that: the
# screenshot's only pixels that are not the backdrop are the window's.
# Through XWayland, weston also draws a shadow around the window, and the X
# server has its place.
if [ "$on_x" = 1 ]; then
    wait_until 20 widget_window_shown || die "the widget's window was not shown on XWayland"
    settle_widget
    read -r left top <<<"$widget_x $widget_y"
    echo "widget on XWayland ($DISPLAY, depth $(xwininfo -id "$widget_id" | awk '/Depth:/ { print $2 }'))"
else
    found() {
        shoot "$shot" || return 1
        read -r found_w found_h left top < <(convert "$shot" -fill black +opaque "$backdrop_hex" -trim \
            -format '%w %h %X %Y\n' info: | tr -d +)
        [ "$found_w x $found_h" = "$width x $height" ]
    }
    wait_until 20 found || die "no ${width}x$height window in weston's screenshot (found ${found_w:-?}x${found_h:-?})"
    echo "widget on weston's Wayland ($WAYLAND_DISPLAY), no X server"
fi
echo "MEASURED: weston placed the window at $left,$top; the widget's place, the bottom right, is" \
    "$((screen_w - width)),$((screen_h - height)): weston lets no client choose its place"

# check_skin NAME BITMAP: the window's pixels on the screenshot against the
# skin's, in the corner where no control lies.
check_skin() {
    local name=$1 skin=$XSESSION_TMPDIR/skin.txt screen=$XSESSION_TMPDIR/screen.txt want report
    pixels "$artwork/$2" 0 0 176 41 >"$skin"
    want=$(awk '$1 == 175 && $2 == 40 { print $3, $4, $5 }' "$skin")
    drawn() {
        shoot "$shot" || return 1
        pixels "$shot" "$left" "$top" "$width" "$height" >"$screen"
        colour_near "$(pixel "$screen" $((width - 1)) $((height - 1)))" "$want" 3
    }
    wait_until 20 drawn ||
        die "$name: the window's bottom-right pixel is [$(pixel "$screen" $((width - 1)) $((height - 1)))], not the skin's [$want]"
    # See-through: the backdrop, or (through XWayland) the backdrop under
    # weston's shadow: red and blue alike and high, no green. Each screen
    # pixel X,Y against the skin's pixel it shows, LX[X],LY[Y].
    report=$(awk -v s="$scale" -v w="$width" -v h="$height" '
        function through(r, g, b) { return r == b && r >= 150 && g < 40 }
        BEGIN {
            for (d = k = 0; d < w; d++) { while (int((k + 1) * s + 0.5) <= d) k++; LX[d] = k }
            for (d = k = 0; d < h; d++) { while (int((k + 1) * s + 0.5) <= d) k++; LY[d] = k }
        }
        FILENAME == ARGV[1] { lime[$1 " " $2] = $3 < 40 && $4 > 230 && $5 < 40; skin[$1 " " $2] = $3 " " $4 " " $5; next }
        {
            k = LX[$1] " " LY[$2]
            if (lime[k]) {
                keyed++
                if ($3 < 40 && $4 > 230 && $5 < 40) print "lime shown in the corner at " $1 "," $2
                else if ($3 < 40 && $4 < 40 && $5 < 40) print "black shown in the corner at " $1 "," $2
                else if (!through($3, $4, $5)) print "the corner at " $1 "," $2 " is " $3 " " $4 " " $5 ", not what lies beneath"
                else shown++
                next
            }
            if (through($3, $4, $5)) print "see-through at " $1 "," $2 " outside the corner"
            split(skin[k], c, " ")
            if (LX[$1] < 12 && LY[$2] < 9 && (($3 - c[1]) ^ 2 > 9 || ($4 - c[2]) ^ 2 > 9 || ($5 - c[3]) ^ 2 > 9))
                print "corner pixel " $1 "," $2 " is " $3 " " $4 " " $5 ", not the skin " skin[k]
        }
        END { print "see-through corner pixels: " shown + 0 " of " keyed + 0 }' "$skin" "$screen")
    [ "$(grep -c . <<<"$report")" -le 20 ] || report="$(head -n 20 <<<"$report")"$'\n'"..."
    while read -r line; do
        if [[ $line =~ ^see-through\ corner\ pixels:\ ([0-9]+)\ of\ ([0-9]+)$ ]]; then
            [ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "$name: $line"
            echo "$name: $line"
        else
            fail "$name: $line"
        fi
    done <<<"$report"
}
# press NAME...: the press action of each push button named, in order.
press() {
    local name args=()
    for name in "$@"; do
        args+=(--press "$name")
    done
    "$read_widget" --pid "$widget_pid" "${args[@]}" --timeout 10 >/dev/null || fail "could not press $*"
}

check_skin "dark skin" skin0.bmp
press "Red skin"
check_skin "red skin" skin1.bmp
press "Blue skin"
check_skin "blue skin" skin2.bmp
press "Dark skin"
check_skin "dark skin again" skin0.bmp

# Pointer input. The headless backend has no input devices; without a seat
# no pointer event reaches any client.
if weston-info 2>/dev/null | grep -q "interface: 'wl_seat'"; then
    echo "MEASURED: weston offers a seat, but no protocol through which a client sends pointer input"
else
    echo "MEASURED: weston's headless backend offers no seat (no wl_seat): no pointer input reaches" \
        "any Wayland client; a drag or a tap on the skin cannot be made"
fi
# XWayland's own pointer follows weston's seats, and there is none: XTEST
# input to it would be the only way, and XWayland 22.1 ends when given any
# without a seat.
[ "$on_x" = 0 ] || echo "MEASURED: XWayland has no pointer device either; no XTEST input is sent, which ends XWayland 22.1 without a seat"

# Counting, pressed as a screen reader does.
press "Minutes up" "Start or pause"
wait_until 20 counting_down_from 60 || fail "\"Minutes up\" and \"ST\" did not count down; the widget shows $(shown_time)"
echo "counting: $(shown_time)"
press "Exit"
expect_clean_end 20 '"x"'
finish
