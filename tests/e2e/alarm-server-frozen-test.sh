#!/usr/bin/env bash
# A sound server that has accepted the widget's connection but answers
# nothing (stopped with SIGSTOP), WHEN "before-ringing" (the widget's first
# play connects to it) or "while-playing" (in the middle of the first play):
# the widget blinks on through the plays that meet it, and answers the
# pointer ("R" stops the ringing within a couple of seconds). Once the server
# goes on, the plays that met it are dropped, not heard late (the ringing
# was stopped meanwhile), every stream is closed within a few seconds, and the
# next ringing is heard again.
#
#   alarm-server-frozen-test.sh WHEN ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
when=$1 zantrel=$2 read_widget=$3 colour_watch=$4 record_sound=$5 find_onsets=$6 steady_now=$7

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
before=$([ "$when" = while-playing ] && echo 1 || echo 0) # the first play, cut short by the freeze
heard=$(wc -l <"$sound_dir/first.bursts")
[ "$heard" = "$before" ] || fail "$heard bursts of sound heard around the freeze, expected $before: a play came late"
record_start after
count_down_to_ringing 2 6
sleep_until "$(calc "z + 1.1" z="$zero")"
click_at 7 15
sleep_until "$(calc "z + 3.5" z="$zero")"
record_stop after
check_plays after 1 1
finish
