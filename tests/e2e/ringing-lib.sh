# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers for the end-to-end tests of the alarm, sourced by each of them after
# widget-lib.sh: the widget counts down and rings on the private desktop and
# plays through a private sound server (tests/sound/sound-server.sh; the one
# that xsession.sh --sound chose) whose null sink is recorded. Times are seconds on the steady clock, which
# record_sound, colour-watch --steady and steady_now share.
#
# The sourcing script sets colour_watch, record_sound, find_onsets and
# steady_now to the tools' paths.

sound_dir=$XSESSION_TMPDIR/sound
mkdir -p "$sound_dir"
# The widget's one server; until one is started there, it has none.
export PULSE_SERVER=unix:$sound_dir/native

sound_server() { "$(dirname "${BASH_SOURCE[0]}")/../sound/sound-server.sh" "$1" "$sound_dir" "${@:2}"; }
streams_now() { sound_server streams; }
no_streams() { [ "$(streams_now)" = 0 ]; }
record_start() { sound_server record "$1" "$record_sound"; }
record_stop() { sound_server stop-record "$1"; }
# The server's playback streams as they come and go, logged by the server's
# own word (watch_streams, beside record_sound) into NAME.streams.
streams_watch_start() { sound_server watch-streams "$1" "$(dirname "$record_sound")/watch_streams"; }
streams_watch_stop() { sound_server stop-record "$1"; }
# streams_at NAME TIME: how many streams were open at TIME, by watch NAME.
streams_at() { stream_log "$1" 'END { print open_at + 0 }' -v at="$2"; }
# streams_closed_after NAME TIME: when the last stream open after TIME
# closed, leaving none; nothing if one stays open.
streams_closed_after() { stream_log "$1" 'END { if (closed != "") printf "%.3f\n", closed }' -v after="$2"; }
# stream_log NAME END_PROGRAM AWK_OPTIONS...: runs END_PROGRAM after counting
# the streams open after each line of the watch's log.
stream_log() {
    local name=$1 end=$2
    shift 2
    awk "$@" '
        $1 == "open" || $1 == "new" { if (!($2 in open)) { open[$2] = 1; ++count } }
        $1 == "remove" { if ($2 in open) { delete open[$2]; --count } }
        $1 != "watching" && (at == "" || $3 <= at) { open_at = count }
        $1 != "watching" && after != "" && $3 > after { closed = count == 0 ? $3 : "" }
        '"$end" "$sound_dir/$name.streams"
}

# Starts the sound server and then the widget ZANTREL, settled.
start_widget_with_sound() {
    sound_server start >/dev/null
    start_settled_widget "$1"
}

ringing_cleanup() {
    [ -z "${widget_pid:-}" ] || kill "$widget_pid" 2>/dev/null || true
    [ -z "${watch_pid:-}" ] || kill "$watch_pid" 2>/dev/null || true
    sound_server stop
}
trap ringing_cleanup EXIT

# Arithmetic on times, in awk: calc EXPRESSION [NAME=VALUE...] prints the
# value with 3 decimals; holds CONDITION [NAME=VALUE...] tells whether it holds.
awk_with() {
    local program=$1 variables=() assignment
    shift
    for assignment in "$@"; do variables+=(-v "$assignment"); done
    awk "${variables[@]}" "BEGIN { $program }" </dev/null
}
# The prefix that runs a command at that raised priority, where allowed.
raised=()
nice -n -11 true 2>/dev/null && raised=(nice -n -11)
calc() { awk_with "printf \"%.3f\", ($1)" "${@:2}"; }
# ms EXPRESSION [NAME=VALUE...]: a time in seconds, printed in whole milliseconds.
ms() { awk_with "v = ($1) * 1000; printf \"%.0f\", (v > -0.5 && v < 0.5 ? 0 : v)" "${@:2}"; }
holds() { awk_with "exit !($1)" "${@:2}"; }
now() { "$steady_now"; }
sleep_until() { sleep "$(calc "t > n ? t - n : 0" t="$1" n="$(now)")"; }

# Samples the time text every 20 ms for SECONDS, in the background, into
# $XSESSION_TMPDIR/NAME.watch ("MILLISECONDS RED WHITE" on the steady clock).
# The watch is the eye that times the ringing: on a busy machine it runs at
# the raised priority of the sound server and the recording, where allowed.
watch_display() {
    "${raised[@]}" "$colour_watch" --steady $((widget_x + 15)) $((widget_y + 6)) 112 29 "$1" 20 \
        >"$XSESSION_TMPDIR/$2.watch" &
    watch_pid=$!
}
watch_file() { echo "$XSESSION_TMPDIR/$1.watch"; }

# When the display reached 00:00:00 in watch NAME of a countdown: the last
# change of the time text's white pixels before it first turned red. Prints
# "SEEN BEFORE PREVIOUS": the sample that showed it, the sample before that,
# and the change before (00:00:01 shown), all in seconds.
zero_in_watch() {
    awk 'NR > 1 && $2 > 50 { printf "%.3f %.3f %.3f\n", zero / 1000, before / 1000, previous / 1000; found = 1; exit }
        NR > 1 && $3 != white { previous = zero; zero = $1; before = last }
        { white = $3; last = $1 }
        END { exit !found }' "$(watch_file "$1")"
}

# Sets 00:00:0SECONDS with clicks on the seconds' up arrow and clicks "ST",
# with a watch of the display running: sets zero to the moment the display
# reached 00:00:00 once the ringing has begun. WATCH_SECONDS is how long the
# watch runs.
count_down_to_ringing() {
    local seconds=$1 watch_seconds=$2 seen previous shown
    shown=$(shown_time)
    xdotool mousemove -- $((widget_x + 111)) $((widget_y + 9)) \
        click --repeat $((seconds - $(seconds_of "$shown"))) --delay 150 1
    wait_for_time "00:00:0$seconds" || die "the seconds' up arrow did not set 00:00:0$seconds"
    watch_display "$watch_seconds" countdown
    sleep 0.3
    click_at 140 15 # ST
    xdotool mousemove -- $((widget_x + 90)) $((widget_y - 60))
    wait_until $((seconds + 5)) zero_in_watch countdown >/dev/null || die "the display did not reach 00:00:00 and turn red"
    read -r zero seen previous <<<"$(zero_in_watch countdown)"
    echo "zero: 00:00:00 shown at $zero s (seen within $(ms "z - s" z="$zero" s="$seen") ms), $(ms "z - p" z="$zero" p="$previous") ms after 00:00:01"
    # Ticks a second apart; otherwise the watch missed the change to zero.
    holds "z - p > 0.7 && z - p < 1.3" z="$zero" p="$previous" ||
        die "could not see the display reach zero in the watch"
}

# Waits until watch NAME shows the digits white after red, both from FROM
# seconds on, and prints the time of that sample: the tick that turned them
# white has run by then.
white_after_red() {
    awk -v from="$2" '$1 / 1000 >= from && $2 > 50 { red = 1 }
        red && $2 == 0 && $3 > 50 { printf "%.3f\n", $1 / 1000; found = 1; exit }
        END { exit !found }' "$(watch_file "$1")"
}
wait_for_white_after_red() {
    local tries=250
    until white_after_red "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.02
    done
}

# The bursts of sound in recording NAME, "START END" a line, into NAME.bursts.
# A frame's time is the earliest that the reads holding it allow (see
# record_sound), which holds also where the server recorded fewer frames than
# the time that passed.
find_bursts() {
    grep -q '^start ' "$sound_dir/$1.start" || die "recording $1 has no start"
    "$find_onsets" "$sound_dir/$1.raw" | awk '/^burst /{ print $2, $3 }' >"$sound_dir/$1.offsets"
    awk 'FNR == NR { if ($1 == "read") { ++n; frames[n] = $2; at[n] = $3 } next }
        function steady(t,   f, i, bound, best) {
            f = t * 44100
            best = at[n] + (f - frames[n]) / 44100
            for (i = n; i >= 1 && frames[i] >= f; --i) {
                bound = at[i] - (frames[i] - f) / 44100
                if (bound < best) best = bound
            }
            return best
        }
        { printf "%.6f %.6f\n", steady($1), steady($2) }' "$sound_dir/$1.start" "$sound_dir/$1.offsets" >"$sound_dir/$1.bursts"
}
recording_start() { awk '/^start /{ print $2 }' "$sound_dir/$1.start"; }

# check_plays NAME FIRST LAST [LATE]: recording NAME holds exactly the plays
# FIRST to LAST of the ringing (play N comes 0.5 + 2.5 (N - 1) s after zero),
# each a whole clip: the first within 150 ms of its time (LATE more
# allowed after it), each next 2.5 s after the one before within 100 ms
# (200 ms with PipeWire). Prints what it measured.
#
# The first play's bound holds the error of both ends: zero is seen up to a
# 20 ms sample after the repaint, which itself comes a little after the tick;
# the sound starts after the server's queue (40 ms) and, on a first play, the
# connection; and a busy machine delays any tick. Between two plays only the
# ticks' lateness and the server's queue vary. Seen: -25 to +19 ms, and 2.47
# to 2.53 s apart, on a loaded 2-core machine.
#
# PipeWire plays each clip as a new stream that its session manager links to
# the sink before it sounds, and delivers the recording a cycle or more late:
# the first play is heard later (+60 to +290 ms seen, the most on a first
# connection), and the plays are further from 2.5 s apart (2.46 to 2.60 s),
# on the same machine.
check_plays() {
    local name=$1 first=$2 last=$3 late=${4:-0} spread=0.1
    if [ "${SOUND_SERVER:-}" = pipewire ]; then
        late=$(calc "l + 0.2" l="$late")
        spread=0.2
    fi
    find_bursts "$name"
    awk -v zero="$zero" -v first="$first" -v last="$last" -v late="$late" -v spread="$spread" -v name="$name" '
        { start[NR] = $1; end[NR] = $2 }
        END {
            if (NR != last - first + 1) {
                printf "%s: %d bursts heard, expected the plays %d to %d:", name, NR, first, last
                for (i = 1; i <= NR; ++i) printf " %.3f-%.3f", start[i] - zero, end[i] - zero
                print " s after zero"; exit 1
            }
            for (i = 1; i <= NR; ++i) {
                play = first + i - 1; length_ = end[i] - start[i]
                if (i == 1) {
                    offset = start[i] - zero - (0.5 + 2.5 * (play - 1))
                    printf "%s: play %d heard %.0f ms after zero (%+.0f ms), %.3f s long\n", name, play,
                        (start[i] - zero) * 1000, offset * 1000, length_
                    if (offset < -0.15 || offset > 0.15 + late) { print "  not on time"; bad = 1 }
                } else {
                    gap = start[i] - start[i - 1]
                    if (i == 2 || gap < least) least = gap
                    if (i == 2 || gap > most) most = gap
                    off = gap < 2.5 - spread || gap > 2.5 + spread
                    if (NR <= 12 || off || length_ < 2.0 || length_ > 2.35)
                        printf "%s: play %d heard %.3f s after play %d, %.3f s long\n", name, play, gap, play - 1, length_
                    if (off) { print "  off the 2.5 s cadence"; bad = 1 }
                }
                if (length_ < 2.0 || length_ > 2.35) { print "  not one whole clip"; bad = 1 }
            }
            if (NR > 1)
                printf "%s: %d plays, %.3f to %.3f s apart\n", name, NR, least, most
            exit bad
        }' "$sound_dir/$name.bursts" || fail "$name: the plays heard are not the ringing's"
}

# Clicks "R" during the ringing and fails unless the widget answers within a
# couple of seconds: the digits stay white from then on, and a click on the
# seconds' up arrow, shown again, steps the clock to 00:00:01.
check_reset_answers() {
    local clicked steady
    clicked=$(now)
    click_at 7 15 # R
    xdotool mousemove -- $((widget_x + 90)) $((widget_y - 60))
    "${raised[@]}" "$colour_watch" --steady $((widget_x + 15)) $((widget_y + 6)) 112 29 3 20 >"$(watch_file reset)"
    steady=$(awk -v c="$clicked" '$2 > 50 || $3 == 0 { last = $1 / 1000 }
        END { printf "%.3f", (last > c ? last : c) }' "$(watch_file reset)")
    echo "\"R\": the digits steadily white $(ms "s - c" s="$steady" c="$clicked") ms after the click"
    holds "s < c + 2" s="$steady" c="$clicked" || fail "the blinking did not stop within 2 s of \"R\""
    click_at 111 9
    wait_for_time 00:00:01 5 || fail "the seconds' up arrow does not answer after \"R\""
}
