#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget rings after a countdown from 00:00:02 set with the arrows, and
# its sound is recorded: the first play is heard 500 ms after the display
# reached 00:00:00, each next 2.5 s after the one before, each the whole
# clip; no stream is open before it rings. BUTTON ("ST" or "R") clicked while
# play PLAY sounds stops the blinking but not the clip, which is heard to
# its end; then no play follows, and the stream is closed soon after the
# clip has ended, as the server's own events tell (watch_streams).
#
#   alarm-stop-test.sh BUTTON PLAY ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
button=$1 play=$2 zantrel=$3 read_widget=$4 colour_watch=$5 record_sound=$6 find_onsets=$7 steady_now=$8
case $button in
ST) button_at="140 15" ;;
R) button_at="7 15" ;;
*) die "unknown button $button" ;;
esac

start_widget_with_sound "$zantrel"
streams_watch_start streams
record_start heard

# The button comes early in the clip, well before its end.
count_down_to_ringing 2 $((2 * play + 9))
played=$(calc "z + 0.5 + 2.5 * (p - 1)" z="$zero" p="$play")
sleep_until "$(calc "t + 0.6" t="$played")"
clicked=$(now)
# shellcheck disable=SC2086
click_at $button_at
xdotool mousemove -- $((widget_x + 90)) $((widget_y - 60))
# Each play's stream ends with its clip: by the server's own word about
# 130 ms after the clip's end, with PipeWire too (a command polling the
# server saw it up to 2 s late on a busy machine). One second is allowed.
open_streams=1 linger=1
# Long enough for the next play to have been heard.
sleep_until "$(calc "t + 3.5" t="$played")"
record_stop heard
kill "$watch_pid" 2>/dev/null || true

wait_for_time 00:00:00 || fail "\"$button\" did not leave 00:00:00 shown"
last_red=$(awk '$2 > 50 { last = $1 } END { printf "%.3f", last / 1000 }' "$(watch_file countdown)")
echo "\"$button\" clicked $(ms "c - p" c="$clicked" p="$played") ms into play $play; the last red shown $(ms "r - c" r="$last_red" c="$clicked") ms after the click"
holds "r < c + 0.7" r="$last_red" c="$clicked" || fail "the digits still blink after \"$button\""
check_plays heard 1 "$play"
read -r clip_start clip_end <<<"$(tail -n 1 "$sound_dir/heard.bursts")"
echo "the clip sounded from $(ms "c - s" c="$clicked" s="$clip_start") ms before the click to $(ms "e - c" e="$clip_end" c="$clicked") ms after it"
# Clicked in the clip's first part, so that a cut would leave it short.
holds "c > s && c < e - 0.8" c="$clicked" s="$clip_start" e="$clip_end" ||
    fail "\"$button\" was not clicked while the clip sounded"
# The streams as the server told them: none before the ringing, the clip's
# open while it sounds after the click, and all closed soon after its end.
[ "$(streams_at streams "$(calc "z + 0.3" z="$zero")")" = 0 ] || fail "a stream is open before the widget rang"
open=$(streams_at streams "$(calc "c + 0.2" c="$clicked")")
[[ " $open_streams " == *" $open "* ]] || fail "$open streams open while the clip sounds after \"$button\""
all_closed() { [ -n "$(streams_closed_after streams "$clicked")" ]; }
wait_until $((linger + 2)) all_closed || true
streams_watch_stop streams
closed=$(streams_closed_after streams "$clicked")
[ -n "$closed" ] || die "a stream stays open after the clip has ended"
echo "the last stream closed $(ms "t - e" t="$closed" e="$clip_end") ms after the clip's end"
holds "t < e + l" t="$closed" e="$clip_end" l="$linger" || fail "the stream stayed open long after the clip ended"
finish
