#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound server killed while the widget rings, in the middle of a play,
# and started again on the same socket right after the next play has found
# it gone: the widget blinks on meanwhile, and the play after that is heard
# again, on the ringing's cadence and whole, in a new recording.
#
# A fresh server's null sink renders its first 2 s in one block, and a play
# started meanwhile is heard only after it; the cadence leaves about 0.3 s to
# spare, so on a very busy machine that play may come late by the block, but
# still whole.
#
#   alarm-server-restart-test.sh ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3 record_sound=$4 find_onsets=$5 steady_now=$6

start_widget_with_sound "$zantrel"
record_start before
count_down_to_ringing 2 14

sleep_until "$(calc "z + 0.8" z="$zero")"
killing=$(now)
sound_server kill
killed=$(now)
record_stop before
# Play 2 comes with the turn to white 3 s after zero.
wait_for_white_after_red countdown "$(calc "z + 2.6" z="$zero")" >/dev/null || die "the digits stopped blinking"
restarted=$(now)
sound_server start >/dev/null
record_start after
sleep_until "$(calc "z + 6.1" z="$zero")"
click_at 7 15 # R, during play 3
sleep_until "$(calc "z + 8.6" z="$zero")" # past the time of play 4
record_stop after
kill "$watch_pid" 2>/dev/null || true
recorded=$(recording_start after)
echo "server killed from $(ms "k - z" k="$killing" z="$zero") to $(ms "k - z" k="$killed" z="$zero") ms after zero, started again after $(ms "r - z" r="$restarted" z="$zero") ms; the new recording starts $(ms "l - z" l="$recorded" z="$zero") ms after zero"

check_blinking "while the server was gone" "$(watch_file countdown)" "$(ms k k="$killing")" "$(ms r r="$restarted")"
# Play 1 was heard from its start until the crash (PipeWire's first play
# comes later: see check_plays).
find_bursts before
[ "${SOUND_SERVER:-}" = pipewire ] && late=0.2 || late=0
awk -v zero="$zero" -v killing="$killing" -v killed="$killed" -v late="$late" '{ ++n; s = $1; e = $2 } END {
    printf "before the crash: %d burst(s), from %.0f ms after zero to %.0f ms after the kill began\n", n, (s - zero) * 1000, (e - killing) * 1000
    exit !(n == 1 && s - zero > 0.35 && s - zero < 0.65 + late && e > killing - 0.05 && e < killed + 0.05) }' "$sound_dir/before.bursts" ||
    fail "play 1 was not heard until the crash"
# Play 3 connects afresh; it is late by as much as the new recording began after it.
check_plays after 3 3 "$(calc "l > p ? l - p : 0" l="$recorded" p="$(calc "z + 5.5" z="$zero")")"
finish
