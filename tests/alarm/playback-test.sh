#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the program's alarm clip through AlarmPlayer against a private PulseAudio server, records
# the server's output and checks what was heard, and when.
#
# Usage: playback-test.sh SCENARIO PLAY_ALARM_AT RECORD_SOUND FIND_ONSETS CLIP
#   cadence         two plays 2.5 s apart: each heard from its start to its end, soon after the
#                   call; a stream is open while a play sounds, none once it has ended
#   restart         a play while one still sounds: the clip starts again from the beginning (CLIP
#                   is the clip played, to tell which part of it is heard when)
#   no-server       no server at all: setup and plays return at once, the timer keeps ticking;
#                   each play goes to ALSA's default device, whole
#   silent          no clip, or a Qt event loop without GLib that cannot serve the player: with a
#                   server there, nothing is heard and no stream is opened
#   server-restart  the server is killed while a play sounds and started again on the same
#                   socket: the timer keeps ticking, and the next plays are heard
set -euo pipefail

scenario=$1 driver=$2 recorder=$3 find_onsets=$4 clip=$5
server="$(dirname "$0")/../sound/sound-server.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/alarm-playback.XXXXXX")
export PULSE_SERVER="unix:$dir/native"
# The driver is a client like the widget; it must not find a desktop's server by other means.
export HOME="$dir/client" XDG_RUNTIME_DIR="$dir/client/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

driver_pid=
cleanup() {
    [ -n "$driver_pid" ] && kill "$driver_pid" 2>/dev/null
    "$server" stop "$dir"
    if [ "${failed:-1}" = 0 ]; then rm -rf "$dir"; else echo "kept for inspection: $dir" >&2; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- driver" >&2; cat "$dir/driver.log" >&2 || true
    for f in "$dir"/*.onsets; do [ -e "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
    exit 1
}

# play_alarm_at ARGS... in the background; its output goes to driver.log.
start_driver() {
    "$driver" "$@" >"$dir/driver.log" 2>"$dir/driver.err" &
    driver_pid=$!
}

# Waits for the driver, at most SECONDS; it must end by itself, successfully.
wait_driver() {
    local tries=$(($1 * 10))
    while kill -0 "$driver_pid" 2>/dev/null && [ $tries -gt 0 ]; do
        sleep 0.1
        tries=$((tries - 1))
    done
    kill -0 "$driver_pid" 2>/dev/null && fail "the driver hangs"
    wait "$driver_pid" || fail "the driver failed with status $?"
    driver_pid=
}

# Bursts and strikes in recording NAME, on the steady clock; with "placed", also where in the clip
# its sound comes from, every 10 ms.
find_onsets_in() {
    local start
    start=$(awk '/^start /{print $2}' "$dir/$1.start")
    "$find_onsets" --offset "$start" ${2:+--clip "$clip"} "$dir/$1.raw" >"$dir/$1.onsets"
}

plays() { awk '/^play /{print $2}' "$dir/driver.log"; }

streams_now() { "$server" streams "$dir"; }

# Every call into the player returned at once, and the timer never stalled.
check_never_blocked() {
    awk -v max="$1" '
        /^setup / { if ($2 > 250) bad = bad " setup took " $2 " ms;" }
        /^play /  { if ($3 > 100) bad = bad " a play call took " $3 " ms;" }
        /^ticks / { ticks = $2; if ($3 > max) bad = bad " the timer stalled for " $3 " ms;" }
        END { if (!ticks) bad = bad " no timer ticks;"; if (bad) { print bad; exit 1 } }
    ' "$dir/driver.log" || fail "the player blocked the event loop"
}

# Each play from the FIRST on was heard as one burst that began within LATENCY s of the call and
# lasted the clip's length, and no other burst was heard in RECORDING.
check_bursts() {
    local latency=$1 first=$2 recording=$3
    plays >"$dir/plays"
    awk -v latency="$latency" -v first="$first" '
        FNR == NR { if (FNR >= first) play[++plays] = $1; next }
        /^burst / { start[++bursts] = $2; end[bursts] = $3 }
        END {
            if (bursts != plays) { printf "%d plays, %d bursts heard\n", plays, bursts; exit 1 }
            for (i = 1; i <= plays; ++i) {
                delay = start[i] - play[i]; length_ = end[i] - start[i]
                printf "play %d: heard %.0f ms after the call, for %.3f s\n", i, delay * 1000, length_
                if (delay < -0.05 || delay > latency) { print "  too late or too early"; bad = 1 }
                if (length_ < 2.0 || length_ > 2.35) { print "  not one whole clip"; bad = 1 }
            }
            exit bad
        }' "$dir/plays" "$dir/$recording.onsets" || fail "the bursts heard do not match the plays"
}

case $scenario in
cadence)
    "$server" start "$dir" >/dev/null
    "$server" record "$dir" heard "$recorder"
    start_driver --play 500,3000 --quit 8500
    sleep 1.5
    [ "$(streams_now)" = 1 ] || fail "no stream open while the clip sounds"
    sleep 5.5 # the second play has ended by about 5.5 s
    [ "$(streams_now)" = 0 ] || fail "a stream stays open after the clip has ended"
    wait_driver 20
    "$server" stop-record "$dir" heard
    find_onsets_in heard
    check_never_blocked 400
    check_bursts 0.25 1 heard
    awk 'FNR == NR { play[++n] = $1; next } /^burst /{ s[++b] = $2 } END {
        printf "cadence: bursts %.3f s apart, plays %.3f s apart\n", s[2] - s[1], play[2] - play[1]
        d = (s[2] - s[1]) - (play[2] - play[1]); if (d < -0.1 || d > 0.1) exit 1 }' \
        "$dir/plays" "$dir/heard.onsets" || fail "the cadence drifted"
    ;;
restart)
    "$server" start "$dir" >/dev/null
    "$server" record "$dir" heard "$recorder"
    start_driver --play 500,1500 --quit 6500
    sleep 6
    [ "$(streams_now)" = 0 ] || fail "a stream stays open after the clip has ended"
    wait_driver 20
    "$server" stop-record "$dir" heard
    find_onsets_in heard placed
    check_never_blocked 400
    plays >"$dir/plays"
    # One sound, from the first play to a whole clip after the second. Within it the clip goes
    # back to its beginning once, as the second play begins (1 s after the first, so from about
    # 1 s into it), and is heard from there to its end.
    awk 'FNR == NR { play[++n] = $1; next }
        /^burst / { ++bursts; start = $2; end = $3 }
        /^place / && $3 != "-" {
            if (placed && $3 < at - 0.2) { ++restarts; restart = $2; reached = at; from = $3 }
            placed = 1; at = $3
        }
        END {
            printf "restart: %d burst(s) from %.0f ms after the first play to %.3f s after the second;", \
                bursts, (start - play[1]) * 1000, end - play[2]
            printf " the clip begun again %d time(s), %.0f ms after the second play, from %.3f s into it;", \
                restarts, (restart - play[2]) * 1000, reached
            printf " heard on to %.3f s into it\n", at
            if (bursts != 1 || start - play[1] > 0.25 || start < play[1] - 0.05) exit 1
            if (end - play[2] < 2.0 || end - play[2] > 2.45) exit 1
            if (restarts != 1 || restart - play[2] < -0.05 || restart - play[2] > 0.25) exit 1
            if (from > 0.05 || reached < 0.7 || at < 1.9) exit 1
        }' "$dir/plays" "$dir/heard.onsets" || fail "the second play did not restart the clip"
    ;;
no-server)
    # No server on the named socket, and none to be found by the default lookup.
    start_driver --play 200,700,1200 --quit 2000
    wait_driver 15
    check_never_blocked 300
    grep -c '^play ' "$dir/driver.log" | grep -qx 3 || fail "not every play was made"
    cp "$dir/driver.log" "$dir/named-socket.log"
    unset PULSE_SERVER
    start_driver --play 200,700,1200 --quit 2000
    wait_driver 15
    check_never_blocked 300
    awk '/^setup /{printf "no server: setup %s ms; ", $2} /^play /{printf "play %s ms; ", $3}
        /^ticks /{printf "longest tick gap %s ms\n", $3}' "$dir/named-socket.log" "$dir/driver.log"
    # ALSA's default device, here one that keeps what each opening of it is given.
    mkdir "$dir/alsa"
    printf 'pcm.!default {\n type file\n slave.pcm { type null }\n format raw\n truncate false\n file "%s"\n}\n' \
        "$dir/alsa/out.raw" >"$dir/alsa/asound.conf"
    ALSA_CONFIG_PATH=$dir/alsa/asound.conf start_driver --play 200,700,1200 --quit 4000
    wait_driver 15
    check_never_blocked 300
    samples=$(($(awk '/^clip /{print $2}' "$dir/driver.log") - 44))
    openings=0
    for opening in "$dir"/alsa/out.raw*; do
        [ "$(stat -c %s "$opening")" = "$samples" ] || fail "${opening##*/} holds $(stat -c %s "$opening") bytes, not the clip's $samples"
        openings=$((openings + 1))
    done
    [ "$openings" = 3 ] || fail "ALSA's device was opened $openings times for 3 plays"
    echo "no server: each of the 3 plays handed ALSA's device the clip's $samples bytes"
    ;;
silent)
    "$server" start "$dir" >/dev/null
    "$server" record "$dir" heard "$recorder"
    start_driver --no-clip --play 200,700 --quit 1500
    sleep 0.5
    [ "$(streams_now)" = 0 ] || fail "a stream was opened without a clip"
    wait_driver 15
    check_never_blocked 300
    QT_NO_GLIB=1 start_driver --play 200,700 --quit 1500
    sleep 0.5
    [ "$(streams_now)" = 0 ] || fail "a stream was opened without GLib"
    wait_driver 15
    grep -q '^dispatcher QEventDispatcherUNIX' "$dir/driver.log" || fail "Qt still ran GLib"
    check_never_blocked 300
    "$server" stop-record "$dir" heard
    find_onsets_in heard
    ! grep -q '^burst ' "$dir/heard.onsets" || fail "something was heard"
    ;;
server-restart)
    "$server" start "$dir" >/dev/null
    "$server" record "$dir" before "$recorder"
    start_driver --play 500,6000,8500 --quit 11500
    sleep 1.5
    "$server" kill "$dir" # while the first play sounds
    "$server" stop-record "$dir" before
    sleep 1
    "$server" start "$dir" >/dev/null
    "$server" record "$dir" after "$recorder" # live about 2 s after the start
    wait_driver 30
    "$server" stop-record "$dir" after
    find_onsets_in before
    find_onsets_in after
    check_never_blocked 400
    plays >"$dir/plays"
    # The first play was heard until the crash; the two after the restart were heard whole.
    awk 'FNR == NR { play[++n] = $1; next } /^burst / { ++b; s = $2 }
        END { if (b != 1 || s - play[1] > 0.25 || s < play[1] - 0.05) exit 1 }' \
        "$dir/plays" "$dir/before.onsets" || fail "the first play was not heard before the crash"
    check_bursts 0.3 2 after
    ;;
*)
    echo "unknown scenario $scenario" >&2
    exit 2
    ;;
esac
failed=0
echo "PASS: $scenario"
