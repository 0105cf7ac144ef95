#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound server that has accepted the widget's connection but answers
# nothing (stopped with SIGSTOP), WHEN "before-ringing" (the widget's first
# play connects to it) or "while-playing" (in the middle of the first play):
# the widget blinks on through the plays that meet it, and answers the
# pointer ("R" stops the ringing within a couple of seconds). Once the server
# goes on, the plays that met it are dropped, not heard late (the ringing
# was stopped meanwhile), every stream is closed within a few seconds, and the
# next ringing is heard again.
#
# A play heard late would begin the clip afresh; what the server plays of the
# first play after the thaw goes on from where the freeze cut it. PipeWire's
# service, thawed, runs through the cycles it missed before it reads the
# request that ends that play, so the rest of it is heard then, in pieces where
# the recording missed cycles. What is heard is therefore placed in CLIP.
#
#   alarm-server-frozen-test.sh WHEN ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW CLIP
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
when=$1 zantrel=$2 read_widget=$3 colour_watch=$4 record_sound=$5 find_onsets=$6 steady_now=$7 clip=$8

start_widget_with_sound "$zantrel"
case $when in
before-ringing)
    record_start first
    sound_server freeze
    count_down_to_ringing 2 9
    frozen=$zero
    ;;
while-playing)
    record_start first
    count_down_to_ringing 2 9
    sleep_until "$(calc "z + 1.2" z="$zero")"
    sound_server freeze
    frozen=$(now)
    ;;
*) die "unknown case $when" ;;
esac
sleep_until "$(calc "z + 6.2" z="$zero")" # plays 2 and 3 meet the frozen server
check_blinking "frozen server" "$(watch_file countdown)" "$(ms "f + 0.1" f="$frozen")" "$(ms "z + 6.2" z="$zero")"
check_reset_answers
kill "$watch_pid" 2>/dev/null || true

sound_server thaw
thawed=$(now)
# What the widget sent meanwhile is dealt with now; then nothing stays open.
# The recording's clock stood still with the server, so it shows what was
# heard after the thaw right after what was heard before the freeze.
last_seen=
while holds "n < s + 1.5 && n < t + 8" n="$(now)" s="${last_seen:-$thawed}" t="$thawed"; do
    no_streams || last_seen=$(now)
    sleep 0.1
done
no_streams || fail "streams stay open once the server has gone on"
if [ -n "$last_seen" ]; then
    echo "after the server went on: a stream open until $(ms "s - t" s="$last_seen" t="$thawed") ms"
else
    echo "after the server went on: no stream opened"
fi
record_stop first
find_bursts first
awk -v z="$zero" '{ printf "around the freeze: a burst %.3f-%.3f s after zero\n", $1 - z, $2 - z }' "$sound_dir/first.bursts"
case $when in
before-ringing)
    heard=$(wc -l <"$sound_dir/first.bursts")
    [ "$heard" = 0 ] || fail "$heard bursts of sound heard around the freeze, expected none: a play came late"
    ;;
while-playing)
    # All that is heard goes on through the clip from the first play's beginning. The freeze
    # came 0.7 s after that play was due, and so at least 0.35 s into it (it may sound up to
    # 0.35 s late): a play begun afresh would go back to the clip's beginning from there.
    "$find_onsets" --clip "$clip" "$sound_dir/first.raw" >"$sound_dir/first.onsets"
    awk '$1 == "place" && $3 != "-" { if (++n == 1) first = $3; else if ($3 < at - 0.2) back = 1; at = $3 }
        END {
            printf "around the freeze: %d moments of it placed in the clip, from %.3f to %.3f s into it\n", n, first, at
            exit n == 0 || back
        }' "$sound_dir/first.onsets" ||
        fail "around the freeze, more was heard than the first play: a play came late"
    ;;
esac
record_start after
count_down_to_ringing 2 6
sleep_until "$(calc "z + 1.1" z="$zero")"
click_at 7 15
sleep_until "$(calc "z + 3.5" z="$zero")"
record_stop after
check_plays after 1 1
finish
