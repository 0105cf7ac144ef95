#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# No sound server at all, only ALSA: the widget rings through ALSA's default
# device, here a private configuration whose default writes every frame it is
# given to a new file for each opening (the file plugin over the null device).
# Nothing is opened while the widget is idle; each play opens the device
# 500 ms after the display reached 00:00:00, then 2.5 s apart, and hands it the
# clip's samples once, whole; "R" during play 3 stops the ringing, and the
# device is closed soon after the clip.
#
#   alarm-alsa-only-test.sh CLIP.wav ZANTREL READ_WIDGET COLOUR_WATCH RECORD_SOUND FIND_ONSETS STEADY_NOW
#   (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
# shellcheck source=ringing-lib.sh
source "$(dirname "$0")/ringing-lib.sh"
clip=$1 zantrel=$2 read_widget=$3 colour_watch=$4 record_sound=$5 find_onsets=$6 steady_now=$7

device=$sound_dir/alsa
mkdir -p "$device"
cat >"$device/asound.conf" <<CONFIG
pcm.!default {
    type file
    slave.pcm { type null }
    format raw
    truncate false
    file "$device/out.raw"
}
CONFIG
export ALSA_CONFIG_PATH=$device/asound.conf
openings() { find "$device" -maxdepth 1 -name 'out.raw*' | wc -l; }

start_settled_widget "$zantrel"
[ "$(openings)" = 0 ] || fail "the device was opened before the widget rang"

# Every 20 ms or so: "BEFORE OPENINGS AFTER", the count between two readings
# of the steady clock.
(
    while :; do
        echo "$(now) $(openings) $(now)"
        sleep 0.02
    done
) >"$XSESSION_TMPDIR/openings" &
poller_pid=$!
count_down_to_ringing 2 12
sleep_until "$(calc "z + 6.1" z="$zero")"
click_at 7 15 # R, during play 3
sleep_until "$(calc "z + 8.6" z="$zero")" # past the time of play 4
kill "$poller_pid"
kill "$watch_pid" 2>/dev/null || true

# Each opening came after the count before it began and before the count that
# saw it ended: "N SEEN_BY AFTER" in seconds from zero.
awk -v zero="$zero" 'NF == 3 && $2 > seen { for (n = seen + 1; n <= $2; ++n) printf "%d %.3f %.3f\n", n, $3 - zero, last - zero; seen = $2 }
    NF == 3 { last = $1 }' "$XSESSION_TMPDIR/openings" >"$XSESSION_TMPDIR/opened"
awk '{ printf "alsa-only: play %d: the device opened %.0f to %.0f ms after zero\n", $1, $3 * 1000, $2 * 1000 }' \
    "$XSESSION_TMPDIR/opened"
awk 'END { exit NR != 3 }' "$XSESSION_TMPDIR/opened" || fail "$(openings) openings of the device, expected 3"
# Play N comes 0.5 + 2.5 (N - 1) s after zero; the bounds are check_plays'.
awk '{ due = 0.5 + 2.5 * ($1 - 1); if ($2 < due - 0.15 || $3 > due + 0.15) { print "  play " $1 " not on time"; bad = 1 } }
    END { exit bad }' "$XSESSION_TMPDIR/opened" || fail "the plays are off the ringing's cadence"

tail -c +45 "$clip" >"$XSESSION_TMPDIR/samples"
for opening in "$device"/out.raw*; do
    cmp -s "$opening" "$XSESSION_TMPDIR/samples" ||
        fail "${opening##*/}: $(stat -c %s "$opening") bytes, not the clip's $(stat -c %s "$XSESSION_TMPDIR/samples")"
done
# Nothing of the device stays open.
held=$(find "/proc/$widget_pid/fd" -lname "$device/*" 2>/dev/null | wc -l)
[ "$held" = 0 ] || fail "the widget still holds the device: $held files open"
check_reset_answers
finish
