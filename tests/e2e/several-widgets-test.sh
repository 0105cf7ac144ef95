#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several widgets at once, none hidden. Three started one after another take
# the bottom right corner of the free area and the next places to its left on
# the same row, then the row above where the row is full: each at its place,
# whole in the free area, none overlapping another. Each counts on its own:
# the first one counts down while the others show 00:00:00. "x" on the middle
# one ends it alone, the others keep their places and their times, and the
# next start takes the place it left. The first one killed outright (no chance
# to clean up) frees the corner for the next start too.
#
# DESKTOP says how the windows are seen and clicked: x (any X window manager:
# the X server's geometry, xdotool), sway (layer surfaces: found by their
# swatches on the output's pixels, clicked through a virtual pointer) or
# kwin-wayland (KWin's own list of windows and pointer).
#
#   several-widgets-test.sh x ZANTREL READ_WIDGET        (inside xsession.sh, or on XWayland: wayland-session.sh)
#   several-widgets-test.sh sway ZANTREL READ_WIDGET VIRTUAL_POINTER ARTWORK_DIR (inside sway-session.sh)
#   several-widgets-test.sh kwin-wayland ZANTREL READ_WIDGET KWIN_POINTER KWIN_WINDOWS
#                                                                   (inside kwin-wayland-session.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
desktop=$1 zantrel=$2 read_widget=$3
readonly width=176 height=41
tmp=$XSESSION_TMPDIR
read -r mon_x mon_y mon_width mon_height <<<"$(primary_monitor)"

# The free area, as "LEFT TOP RIGHT BOTTOM", and how the desktop shows and
# clicks a widget: widget_place EXPECTED_X EXPECTED_Y prints "X Y WIDTH
# HEIGHT" of the window of widget_pid (looking near the expected place where
# only the screen's pixels tell), widget_click X Y clicks a point of it, in its
# pixels as of widget_x, widget_y.
case $desktop in
x)
    free_left=$mon_x free_top=$mon_y free_right=$((mon_x + mon_width)) free_bottom=$((mon_y + mon_height))
    if [ "$XSESSION_TASKBAR" = bottom ]; then
        read -r _ free_bottom _ _ <<<"$(taskbar_geometry)"
        [ -n "$free_bottom" ] || die "no taskbar on the primary monitor"
    fi
    widget_place() {
        local id
        id=$(xdotool search --onlyvisible --pid "$widget_pid" 2>/dev/null | head -n 1)
        [ -z "$id" ] || window_geometry "$id"
    }
    widget_click() { xdotool mousemove -- $((widget_x + $1)) $((widget_y + $2)) click 1; }
    ;;
sway)
    virtual_pointer=$4 artwork=$5
    read -r free_left free_top free_w free_h <<<"$(swaymsg -t get_workspaces -r |
        jq -r '.[0].rect | "\(.x) \(.y) \(.width) \(.height)"')"
    free_right=$((free_left + free_w)) free_bottom=$((free_top + free_h))
    # shellcheck source=layer-surface-lib.sh
    source "$(dirname "$0")/layer-surface-lib.sh"
    plug_pointer "$virtual_pointer"
    widget_place() { if find_widget "$1" "$2"; then echo "$found_x $found_y $width $height"; fi; }
    # After each click the pointer goes to the output's top left, so that its
    # cursor, drawn with the output, covers none of the swatches looked for.
    widget_click() { "$virtual_pointer" $((widget_x + $1)),$((widget_y + $2)) click 10,10; }
    ;;
kwin-wayland)
    kwin_pointer=$4 kwin_windows=$5
    # shellcheck source=kwin-lib.sh
    source "$(dirname "$0")/kwin-lib.sh"
    plug_pointer "$kwin_pointer"
    free_left=$mon_x free_top=$mon_y free_right=$((mon_x + mon_width)) free_bottom=$((mon_y + mon_height))
    widget_place() { kwin_widget_geometry; }
    widget_click() { kwin_click "$@"; }
    ;;
*) die "unknown desktop [$desktop]" ;;
esac
per_row=$(((free_right - free_left) / width))
echo "$desktop: free area $free_left,$free_top to $free_right,$free_bottom, $per_row widgets to a row"

# The place of the Nth widget started, from 0: "X Y".
slot_place() { echo $((free_right - width - ($1 % per_row) * width)) $((free_bottom - height - ($1 / per_row) * height)); }

# The widgets by their number: process, log and the place they were found at.
pids=() places=()
# use N: makes widget N the one the helpers act on.
use() {
    widget_pid=${pids[$1]} widget_log=$tmp/widget-$1.log
    read -r widget_x widget_y <<<"${places[$1]}"
}
# at_place N SLOT: whether widget N's window is whole at SLOT's place.
at_place() {
    local expected seen
    expected=$(slot_place "$2")
    use "$1"
    # shellcheck disable=SC2086
    seen=$(widget_place $expected)
    [ "$seen" = "$expected $width $height" ]
}
seen_at() {
    local seen
    use "$1"
    # shellcheck disable=SC2046
    seen=$(widget_place $(slot_place "$2"))
    echo "${seen:-nowhere to be seen}"
}
# launch N SLOT: starts widget N and waits until it shows at SLOT's place.
launch() {
    widget_log=$tmp/widget-$1.log
    "$zantrel" >"$widget_log" 2>&1 &
    pids[$1]=$! places[$1]=$(slot_place "$2")
    use "$1"
    wait_for_time 00:00:00 20 || die "widget $1 did not start: no time text 00:00:00"
    wait_until 20 at_place "$1" "$2" ||
        die "widget $1 is at [$(seen_at "$1" "$2")], expected the place of slot $2 [$(slot_place "$2") $width $height]"
    echo "widget $1 (pid ${pids[$1]}) at [${places[$1]}], the place of slot $2"
}
# check_places N:SLOT...: each widget is still at its slot's place, whole in
# the free area, and no two of them overlap.
check_places() {
    local entry n slot x y other ox oy
    for entry in "$@"; do
        n=${entry%:*} slot=${entry#*:}
        process_running "${pids[$n]}" || fail "widget $n no longer runs"
        at_place "$n" "$slot" || fail "widget $n is at [$(seen_at "$n" "$slot")], expected [$(slot_place "$slot")]"
        read -r x y <<<"${places[$n]}"
        ((x >= free_left && y >= free_top && x + width <= free_right && y + height <= free_bottom)) ||
            fail "widget $n at $x,$y is not whole in the free area"
        for other in "$@"; do
            other=${other%:*}
            [ "$other" -gt "$n" ] || continue
            read -r ox oy <<<"${places[$other]}"
            ((x + width <= ox || ox + width <= x || y + height <= oy || oy + height <= y)) ||
                fail "widget $n at $x,$y overlaps widget $other at $ox,$oy"
        done
    done
}

for n in 0 1 2; do
    launch "$n" "$n"
done
check_places 0:0 1:1 2:2

# The first counts down on its own; the others still show 00:00:00.
use 0
widget_click 71 9 # minutes up
wait_for_time 00:01:00 || die "the first widget shows $(shown_time) after its minutes' up arrow, expected 00:01:00"
widget_click 141 16 # ST
wait_until 20 counting_down_from 60 || die "\"ST\" on the first widget did not count down"
for n in 1 2; do
    use "$n"
    [ "$(shown_time)" = 00:00:00 ] || fail "widget $n shows $(shown_time), expected 00:00:00: it took the first one's clicks"
done

# "x" on the middle one ends it alone.
use 1
widget_click 169 5
expect_clean_end 20 '"x"' "the middle widget"
sleep 1
use 0
counting_down_from 60 || fail "the first widget no longer counts down: it shows $(shown_time)"
use 2
[ "$(shown_time)" = 00:00:00 ] || fail "the third widget shows $(shown_time), expected 00:00:00"
check_places 0:0 2:2

# The next start takes the middle place.
launch 3 1
check_places 0:0 3:1 2:2

# The first one killed with no chance to clean up (the shell reports it
# "Killed"): the next start takes the corner.
kill -KILL "${pids[0]}"
use 0
wait_until 20 widget_ended || die "the first widget did not end on SIGKILL"
wait "${pids[0]}" 2>/dev/null || true
launch 4 0
check_places 4:0 3:1 2:2

for n in 4 3 2; do
    kill "${pids[$n]}" 2>/dev/null || true
done
finish
