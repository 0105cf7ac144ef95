#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The monitors change under the running widget, as on a laptop's day: with
# "unplug", the widget is dragged onto the second monitor, which is then
# unplugged (its RandR monitor removed and the screen shrunk to the first);
# with "remove" the same, the screen left as it was; with "shrink", the one screen shrinks from 1920x1080 to 1280x720 under the
# widget at its place. Afterwards the widget lies wholly on the remaining
# monitor's free area, clear of the taskbar, and its arrows, "ST" and "x"
# answer where they are drawn. Before the unplugging, a change that leaves the
# widget wholly on its monitor does not move it.
#
#   monitor-change-test.sh unplug|remove|shrink ZANTREL READ_WIDGET
#
# Run inside xsession.sh: "unplug" and "remove" with --screens 1920x1080,1280x800,
# "shrink" with --screen 1920x1080.
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
mode=$1 zantrel=$2 read_widget=$3

output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
[ -n "$output" ] || die "the X server has no RandR output"
# resize_screen W H: the X screen, and the server's one output on it, become W x H.
resize_screen() {
    local w=$1 h=$2 mode=test-${1}x$2
    xrandr --newmode "$mode" 60 "$w" $((w + 1)) $((w + 2)) $((w + 3)) "$h" $((h + 1)) $((h + 2)) $((h + 3)) &&
        xrandr --addmode "$output" "$mode" && xrandr --output "$output" --mode "$mode" --fb "${w}x$h" ||
        die "could not make the screen ${w}x$h"
}
# wholly_inside X Y W H: whether the widget's window lies wholly inside that rectangle.
wholly_inside() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$widget_id")"
    [ "$x" -ge "$1" ] && [ "$y" -ge "$2" ] && [ $((x + w)) -le $(($1 + $3)) ] && [ $((y + h)) -le $(($2 + $4)) ]
}
# shown_part X Y W H: the part of the window inside that rectangle, in per cent.
shown_part() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$widget_id")"
    local right=$((x + w < $1 + $3 ? x + w : $1 + $3)) bottom=$((y + h < $2 + $4 ? y + h : $2 + $4))
    local left=$((x > $1 ? x : $1)) top=$((y > $2 ? y : $2))
    [ "$right" -gt "$left" ] && [ "$bottom" -gt "$top" ] || { echo 0; return; }
    echo $(((right - left) * (bottom - top) * 100 / (w * h)))
}

start_settled_widget "$zantrel"
echo "$mode: widget at $widget_x,$widget_y size ${widget_w}x$widget_h on [$XSESSION_MONITORS]"

if [ "$mode" = unplug ] || [ "$mode" = remove ]; then
    [[ $XSESSION_MONITORS =~ ^([0-9]+)x([0-9]+)\+0\+0\ ([0-9]+)x([0-9]+)\+([0-9]+)\+0$ ]] ||
        die "expected two monitors side by side, not [$XSESSION_MONITORS]"
    first_w=${BASH_REMATCH[1]} first_h=${BASH_REMATCH[2]}
    second_x=${BASH_REMATCH[5]} second_w=${BASH_REMATCH[3]} second_h=${BASH_REMATCH[4]}
    # The second monitor goes and comes back; the widget on the first stays.
    before=$(window_geometry "$widget_id")
    xrandr --delmonitor monitor-2 && xrandr --setmonitor monitor-2 "$second_w/338x$second_h/180+$second_x+0" none ||
        die "could not change the second monitor"
    sleep 2
    [ "$(window_geometry "$widget_id")" = "$before" ] ||
        fail "a change of the other monitor moved the widget from [$before] to [$(window_geometry "$widget_id")]"
    # Dragged by its skin to the middle of the second monitor.
    to_x=$((second_x + second_w / 2)) to_y=$((second_h / 2))
    xdotool mousemove -- $((widget_x + 150)) $((widget_y + 20)) mousedown 1 sleep 0.2
    for i in 1 2 3 4 5; do
        xdotool mousemove -- $((widget_x + 150 + (to_x - widget_x - 150) * i / 5)) \
            $((widget_y + 20 + (to_y - widget_y - 20) * i / 5)) sleep 0.2
    done
    xdotool mouseup 1
    wait_until 5 wholly_inside "$second_x" 0 "$second_w" "$second_h" ||
        die "the drag did not put the widget on the second monitor: at [$(window_geometry "$widget_id")]"
    echo "dragged onto the second monitor: at [$(window_geometry "$widget_id")]"
    xrandr --delmonitor monitor-2 || die "could not remove the second monitor"
    [ "$mode" = remove ] || resize_screen "$first_w" "$first_h"
    remaining="0 0 $first_w $first_h"
else
    resize_screen 1280 720
    remaining="0 0 1280 720"
fi
# The remaining monitor less the taskbar along its bottom.
read -r mx my mw mh <<<"$remaining"
[ "$XSESSION_TASKBAR" != bottom ] || mh=$((mh - XSESSION_TASKBAR_SIZE))
echo "just after the change: at [$(window_geometry "$widget_id")], $(shown_part "$mx" "$my" "$mw" "$mh") %" \
    "of it on the remaining monitor's free area"
wait_until 10 wholly_inside "$mx" "$my" "$mw" "$mh" || true
locate_widget
echo "afterwards: at [$widget_x $widget_y $widget_w $widget_h], free area [$mx $my $mw $mh]"
wholly_inside "$mx" "$my" "$mw" "$mh" || die "the widget is not wholly inside the remaining free area"
while read -r px py pw ph; do
    [ -n "$px" ] || continue
    [ $((widget_x + widget_w)) -le "$px" ] || [ $((px + pw)) -le "$widget_x" ] ||
        [ $((widget_y + widget_h)) -le "$py" ] || [ $((py + ph)) -le "$widget_y" ] ||
        fail "the widget at $widget_x,$widget_y overlaps the taskbar at $px,$py ${pw}x$ph"
done <<<"$(taskbar_panels)"

# It answers where it is drawn now.
click_at 70 9 # minutes up
wait_for_time 00:01:00 || die "the minutes' up arrow did not set 00:01:00"
click_at 140 15 # ST
wait_until 20 counting_down_from 60 || die "\"ST\" did not start the countdown"
exit_by_x 20
finish
