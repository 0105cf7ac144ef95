#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget rings for RING_SECONDS and is heard all along: every play on the
# 2.5 s cadence, none missing, each the whole clip, until "ST"; its resident
# memory (VmRSS), sampled every SAMPLE_SECONDS, grows by less than 1 MB after
# the first sample past zero. Ringing for more than a minute is a long test:
# it runs only with ZANTREL_LONG=1 set, and is skipped (status 77) without.
#
#   alarm-long-ringing-test.sh RING_SECONDS SAMPLE_SECONDS ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
ring=$1 sample=$2 zantrel=$3 read_widget=$4 colour_watch=$5 record_sound=$6 find_onsets=$7 steady_now=$8
if [ "$ring" -gt 60 ] && [ "${ZANTREL_LONG:-0}" != 1 ]; then
    echo "skipped: ringing for $ring s runs only with ZANTREL_LONG=1"
    exit 77
fi

start_widget_with_sound "$zantrel"
record_start heard
count_down_to_ringing 2 6

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$widget_pid/status"; }
# A sample at the start of each period, and one just before "ST".
: >"$XSESSION_TMPDIR/rss"
for ((at = 0; at < ring; at += sample)); do
    sleep_until "$(calc "z + a + 0.2" z="$zero" a="$at")"
    echo "$at $(rss)" >>"$XSESSION_TMPDIR/rss"
done
# "ST" between two plays, 1.3 s after the last one began.
sleep_until "$(calc "z + r - 1" z="$zero" r="$ring")"
echo "$((ring - 1)) $(rss)" >>"$XSESSION_TMPDIR/rss"
sleep_until "$(calc "z + r - 0.7" z="$zero" r="$ring")"
clicked=$(now)
click_at 140 15 # ST
sleep_until "$(calc "c + 2.5" c="$clicked")"
record_stop heard

echo "resident memory (seconds after zero: kB): $(awk '{ printf "%s%d: %d", (NR > 1 ? ", " : ""), $1, $2 }' "$XSESSION_TMPDIR/rss")"
awk -v sample="$sample" '$1 == sample { base = $2 } $1 >= sample && $2 > most { most = $2 }
    END { printf "grown by %d kB after %d s\n", most - base, sample; exit !(base && most - base < 1024) }' \
    "$XSESSION_TMPDIR/rss" || fail "the resident memory grows while ringing"
check_plays heard 1 "$(calc "int((c - z - 0.5) / 2.5) + 1" c="$clicked" z="$zero" | cut -d. -f1)"
finish
