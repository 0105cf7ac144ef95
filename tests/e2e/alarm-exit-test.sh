#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "x" clicked while the first play of a ringing sounds ends the widget with
# status 0 and silences it: the clip heard stops within a moment of the
# click, although the server, which plays the clip by itself, would play it
# to its end after the widget had gone; and nothing of it stays open on the
# server.
#
#   alarm-exit-test.sh ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3 record_sound=$4 find_onsets=$5 steady_now=$6

start_widget_with_sound "$zantrel"
record_start heard
count_down_to_ringing 2 6
pointer_to 169 5 # "x", which the pointer lights
sleep_until "$(calc "z + 1.1" z="$zero")" # 0.6 s into the first play
clicked=$(now)
xdotool click 1
status=0
wait "$widget_pid" || status=$?
exited=$(now)
widget_pid=
sleep 3 # past the clip's end
record_stop heard
kill "$watch_pid" 2>/dev/null || true
echo "\"x\": exit status $status $(ms "e - c" e="$exited" c="$clicked") ms after the click"
[ "$status" = 0 ] || fail "exit status $status, expected 0"
holds "e < c + 5" e="$exited" c="$clicked" || fail "the widget took too long to exit"
no_streams || fail "the clip still plays on the server after the widget has gone"
find_bursts heard
[ "$(wc -l <"$sound_dir/heard.bursts")" = 1 ] || fail "expected the first play alone to be heard"
read -r clip_start clip_end <<<"$(head -n 1 "$sound_dir/heard.bursts")"
echo "the clip sounded from $(ms "s - z" s="$clip_start" z="$zero") ms after zero to $(ms "e - c" e="$clip_end" c="$clicked") ms after the click"
# A whole clip would sound until about 2.3 s after zero, 1.2 s after the click.
holds "s < c && e > c - 0.05 && e < c + 0.4" s="$clip_start" e="$clip_end" c="$clicked" ||
    fail "the clip did not stop with the widget"
finish
