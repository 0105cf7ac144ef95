#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With no sound server at all the widget starts as usual, rings silently
# (blinking red and white, and starting no server of its own) and answers the
# pointer: "R" stops the ringing.
#
#   alarm-no-server-test.sh ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3 record_sound=$4 find_onsets=$5 steady_now=$6

started=$(now)
start_widget "$zantrel"
wait_for_time 00:00:00 20 || die "time text is not 00:00:00"
echo "shown with its time $(ms "n - s" n="$(now)" s="$started") ms after the start"
settle_widget

count_down_to_ringing 2 9
sleep_until "$(calc "z + 6" z="$zero")" # three plays
check_blinking "ringing" "$(watch_file countdown)" "$(ms "z + 0.7" z="$zero")" "$(ms "z + 6" z="$zero")"
check_reset_answers

# Processes started inside this desktop: none of them a sound server.
while read -r environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    case $(cat "/proc/$pid/comm" 2>/dev/null) in
    pulseaudio | pipewire* | wireplumber) fail "a sound server was started: $pid" ;;
    esac
done < <(grep -lszxF "XSESSION_MARK=$XSESSION_MARK" /proc/[0-9]*/environ)
finish
