#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "_" clicked while the widget rings, between its first and second play,
# minimises it; the alarm goes on: the plays after it are heard on the
# ringing's cadence until the widget, restored, is stopped with "R".
#
#   alarm-minimised-test.sh ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3 record_sound=$4 find_onsets=$5 steady_now=$6

start_widget_with_sound "$zantrel"
record_start heard
count_down_to_ringing 2 6

sleep_until "$(calc "z + 1.2" z="$zero")"
click_at 161 6 # "_"
minimised() { xwininfo -id "$widget_id" | grep -q 'Map State: IsUnMapped'; }
wait_until 2 minimised || fail "\"_\" did not minimise the widget"
minimised_at=$(now)
echo "minimised $(ms "m - z" m="$minimised_at" z="$zero") ms after zero"
sleep_until "$(calc "z + 8.3" z="$zero")" # plays 2 to 4 have begun
minimised || fail "the widget did not stay minimised"
# Back on the screen, "R" stops the ringing during play 4.
xdotool windowactivate "$widget_id" 2>/dev/null || true
wait_until 5 widget_window_shown || die "the widget was not restored"
click_at 7 15
sleep_until "$(calc "z + 11" z="$zero")"
record_stop heard
check_plays heard 1 4
finish
