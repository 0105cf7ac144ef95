#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget's timelines, measured on the real widget from outside its
# process. draw-timeline gives the X server's own timestamps (the steady
# clock, in milliseconds) of the pointer's buttons and of each drawing on the
# widget's window; a drawing that covers the time text's whole box is a change
# of the text (a step, a decrement, a blink), and the arrows' and overlays'
# drawings are told apart by their boxes. The widget, the X server and the
# recorder run at a real-time priority, so that other work on a busy machine
# does not delay their ticks or enter the figures. Bounds are ±40 ms:
# - hold: the hours' up arrow held for about a second changes the text at 0,
#   500, 700 and 900 ms after the press (every 200 ms more while still held),
#   and not after the release;
# - pause and resume, the pause 300 and 800 ms into a second: the first
#   decrement a whole 1000 ms after the resuming "ST" (its button's release);
# - ringing: from 00:00:02, the text turns red 500 ms after it reads 00:00:00,
#   then white, red ... at every tick, 500 ms apart.
#
#   timelines-test.sh ZANTREL READ_WIDGET DRAW_TIMELINE    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 draw_timeline=$3
readonly tolerance=40

start_settled_widget "$zantrel"
realtime() { chrt -f 20 "$@"; }
chrt -a -f -p 20 "$widget_pid" >/dev/null && chrt -a -f -p 20 "$XSESSION_XVFB_PID" >/dev/null ||
    echo "note: no real-time priority here; a busy machine may delay the widget's ticks"

# record FILE SECONDS: records the widget's timeline in the background, with
# the red and white pixels of the time text's box after each drawing.
record() {
    realtime "$draw_timeline" "$widget_id" "$2" 15 6 112 29 >"$1" &
    recorder=$!
    wait_until 5 grep -q '^watching' "$1" || die "draw-timeline did not start"
}
# The times of the text's changes in a timeline, one a line.
text_changes() { awk '$1 == "draw" && $3 <= 15 && $3 + $5 >= 127 && $4 <= 6 && $4 + $6 >= 35 { print $2 }' "$1"; }
# The time of the Nth button event (press or release) in a timeline.
button_time() { awk -v kind="$2" -v n="$3" '$1 == kind && ++seen == n { print $2; exit }' "$1"; }
near() { [ "$1" -ge $(($2 - tolerance)) ] && [ "$1" -le $(($2 + tolerance)) ]; }

# Hold: one xdotool run presses, waits and releases, so that starting
# programs does not stretch the hold; the times are the server's anyway.
pointer_to 30 9
record "$XSESSION_TMPDIR/hold.txt" 4
xdotool mousedown 1 sleep 1 mouseup 1
wait "$recorder"
pressed=$(button_time "$XSESSION_TMPDIR/hold.txt" press 1)
released=$(button_time "$XSESSION_TMPDIR/hold.txt" release 1)
mapfile -t steps < <(text_changes "$XSESSION_TMPDIR/hold.txt" | awk -v p="$pressed" '$1 >= p { print $1 - p }')
held=$((released - pressed))
echo "hold: released after $held ms; the text changed at ${steps[*]} ms after the press" \
    "(after the first change: $(for s in "${steps[@]}"; do printf '%d ' $((s - steps[0])); done)ms)"
expected=(0 500 700 900)
for ((k = 4; 900 + 200 * (k - 3) <= held + tolerance; k++)); do expected+=($((900 + 200 * (k - 3)))); done
if [ ${#steps[@]} -lt 4 ] || [ ${#steps[@]} -gt ${#expected[@]} ]; then
    fail "hold: ${#steps[@]} changes in a hold of $held ms, expected ${#expected[@]} at ${expected[*]} ms"
else
    for i in "${!steps[@]}"; do
        near "${steps[i]}" "${expected[i]}" || fail "hold: change $((i + 1)) at ${steps[i]} ms, expected ${expected[i]} ms"
        [ "${steps[i]}" -le $((held + tolerance)) ] || fail "hold: a change at ${steps[i]} ms, after the release at $held ms"
    done
    # The last step can fall either side of a release close to its time.
    [ ${#steps[@]} -ge $((${#expected[@]} - 1)) ] || fail "hold: only ${#steps[@]} changes, expected ${expected[*]} ms"
fi
shown=$(shown_time)
[ "$((10#${shown%%:*}))" = ${#steps[@]} ] || fail "hold: the text reads $shown after ${#steps[@]} changes"

# Pause and resume from 01:00:00, the pointer kept on "ST" throughout.
resume_case() {
    local into=$1 file=$XSESSION_TMPDIR/pause-$1.txt
    click_at 7 15
    wait_for_time 00:00:00 || fail "pause $into: \"R\" did not clear the time"
    click_at 30 9
    wait_for_time 01:00:00 || fail "pause $into: the hours' up arrow did not set 01:00:00"
    pointer_to 140 15
    sleep 0.3
    record "$file" 6
    xdotool click 1 sleep "$(awk -v ms="$into" 'BEGIN { print 1 + ms / 1000 }')" click 1 sleep 0.5 click 1
    wait "$recorder"
    local started paused resumed
    started=$(button_time "$file" release 1)
    paused=$(button_time "$file" release 2)
    resumed=$(button_time "$file" release 3)
    local before after
    before=$(text_changes "$file" | awk -v p="$paused" '$1 < p { last = $1 } END { print last }')
    after=$(text_changes "$file" | awk -v r="$resumed" '$1 > r { print $1; exit }')
    if [ -z "$before" ] || [ -z "$after" ]; then
        fail "pause $into: no decrement before the pause or after the resume: $(tr '\n' ';' <"$file")"
        return
    fi
    echo "pause $into: started at 0, paused $((paused - before)) ms after a decrement," \
        "resumed at $((resumed - started)) ms; the first decrement came $((after - resumed)) ms after the resume"
    near $((after - resumed)) 1000 || fail "pause $into: the first decrement came $((after - resumed)) ms after the resume, expected 1000"
}
for into in 300 800; do resume_case "$into"; done

# Ringing from 00:00:02.
click_at 7 15
wait_for_time 00:00:00 || fail "ringing: \"R\" did not clear the time"
xdotool mousemove -- $((widget_x + 111)) $((widget_y + 9)) click --repeat 2 --delay 150 1
wait_for_time 00:00:02 || die "ringing: two clicks on the seconds' up arrow did not set 00:00:02"
pointer_to 140 15
sleep 0.3
record "$XSESSION_TMPDIR/ringing.txt" 7
xdotool click 1
wait "$recorder"
click_at 7 15
started=$(button_time "$XSESSION_TMPDIR/ringing.txt" release 1)
# Each change after the start: its time from the start, red, white.
mapfile -t changes < <(awk -v s="$started" '$1 == "draw" && $2 > s && $3 <= 15 && $3 + $5 >= 127 && $4 <= 6 && $4 + $6 >= 35 {
    print $2 - s, $7, $8 }' "$XSESSION_TMPDIR/ringing.txt")
# Two decrements, then the ticks.
if [ ${#changes[@]} -lt 8 ]; then
    fail "ringing: only ${#changes[@]} changes of the text in 7 s: ${changes[*]}"
else
    read -r zero _ <<<"${changes[1]}"
    summary="" previous=$zero
    for ((k = 1; k + 1 < ${#changes[@]}; k++)); do
        read -r at red white <<<"${changes[k + 1]}"
        colour=none
        [ "$red" -gt 50 ] && colour=red
        [ "$white" -gt 50 ] && [ "$red" -le 50 ] && colour=white
        want=white
        [ $((k % 2)) = 1 ] && want=red
        summary+="$colour $((at - previous)); "
        [ "$colour" = "$want" ] || fail "ringing: tick $k is $colour, expected $want"
        near $((at - previous)) 500 || fail "ringing: tick $k came $((at - previous)) ms after the one before, expected 500"
        previous=$at
    done
    echo "ringing: 00:00:00 at $zero ms after \"ST\"; then each tick's colour and ms since the one before: $summary"
fi
finish
