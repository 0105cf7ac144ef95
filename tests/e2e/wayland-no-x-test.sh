#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With no X server at all the widget starts on Qt's Wayland platform as an
# ordinary window, counts down, moves with a drag by its skin, stays in place
# after a tap on its skin, and ends with status 0 on "x". Real pointer
# input, sent through the compositor (wayland-pointer); the session centres
# new windows, so the window's place is known although no client can read it.
#
#   wayland-no-x-test.sh ZANTREL READ_WIDGET WAYLAND_POINTER    (run inside wayland-session.sh --no-x11)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 wayland_pointer=$3
[ -z "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || die "expected a Wayland session with no X server"

plug_pointer "$wayland_pointer"
widget_log=$XSESSION_TMPDIR/widget.log
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"
echo "widget running on Wayland ($WAYLAND_DISPLAY), no X server"

read -r screen_w screen_h <<<"${XSESSION_SCREEN/x/ }"
left=$(((screen_w - 176) / 2)) top=$(((screen_h - 41) / 2))
# wayland_click X Y: clicks at a point of the window, given in its pixels.
wayland_click() { "$wayland_pointer" $((left + $1)),$((top + $2)) click; }

# The widget reads 00:00:00 before the compositor shows its window, and a
# click before that reaches nothing. The compositor activates a window once it
# has mapped it: from then on one click is enough, and a lost one is a fault.
"$read_widget" --pid "$widget_pid" --wait-active --timeout 20 >/dev/null ||
    die "the compositor did not activate the widget's window within 20 s"
wayland_click 71 9 # minutes up
if ! wait_for_time 00:01:00; then
    # Still a failure; a second click only tells whether the first was lost
    # or the window is not where it should be.
    lost=$(shown_time)
    wayland_click 71 9
    wait_for_time 00:01:00 && second="a second click set 00:01:00" || second="a second click set $(shown_time) too"
    die "one click on the minutes' up arrow set $lost, expected 00:01:00 ($second)"
fi
wayland_click 141 16 # ST
wait_until 20 counting_down_from 60 || fail "\"ST\" did not count down"
echo "counting: $(shown_time)"
# A drag by the skin, by -100,-50: the compositor moves the window, which no
# client can read back; where "x" answers afterwards tells where it went. The
# move starts only once the widget has handled the press, which a loaded
# machine delays: a second's pause after it, as a hand may make. A move onto
# the skin first, so that the window has the pointer before the press.
path=()
for i in 1 2 3 4 5; do
    path+=($((left + 150 - 20 * i)),$((top + 20 - 10 * i)))
done
"$wayland_pointer" $((left + 151)),$((top + 21)) +300 $((left + 150)),$((top + 20)) +300 down +1000 "${path[@]}" +300 up
sleep 1
wayland_click 169 5 # where "x" was
sleep 1
process_running "$widget_pid" || die "\"x\" still answered where it was before the drag"
left=$((left - 100)) top=$((top - 50))
# A tap on the skin (press and release together), then the pointer 200 px on:
# the window stays where it is, and "R" answers there.
"$wayland_pointer" $((left + 150)),$((top + 20)) +300 click +300 \
    $((left + 250)),$((top + 20)) +100 $((left + 350)),$((top + 20)) +300
sleep 1
wayland_click 8 15 # R
wait_for_time 00:00:00 || fail "a tap on the skin moved the window: \"R\" did not answer where it was; the widget shows $(shown_time)"
# A drag begun on the cut corner (lime on every skin) moves nothing: the
# corner takes no pointer input, and the minutes' up arrow answers where it was.
path=()
for i in 1 2 3 4 5; do
    path+=("$((left + 1 + 20 * i)),$((top + 1 + 10 * i))")
done
"$wayland_pointer" $((left + 1)),$((top + 1)) +300 down +1000 "${path[@]}" +300 up
sleep 1
wayland_click 71 9 # minutes up
wait_for_time 00:01:00 || fail "a drag on the cut corner moved the window: the minutes' up arrow did not answer where it was; the widget shows $(shown_time)"
wayland_click 169 5 # x
expect_clean_end 20 '"x"'
finish
