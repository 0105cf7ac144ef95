#!/usr/bin/env bash
# A private PulseAudio server for tests: one null sink, whose monitor can be recorded, and a
# native socket in a folder of the caller's own, so that tests never meet a desktop's server or
# each other's. Works as root and as any user; touches nothing outside DIR.
#
#   sound-server.sh start DIR              start the server (again, on the same socket, after a
#                                          kill) and wait until it answers; prints its address
#   sound-server.sh kill DIR               end it at once, as a crash would; the socket stays
#   sound-server.sh stop DIR               end it, and any recording of it
#   sound-server.sh freeze DIR             stop it (SIGSTOP): it keeps its socket and its clients'
#                                          connections, and answers nothing
#   sound-server.sh thaw DIR               let a frozen server go on (SIGCONT)
#   sound-server.sh record DIR NAME RECORD_SOUND
#                                          record the sink's monitor with the record_sound tool
#                                          into DIR/NAME.raw; once it has ended, DIR/NAME.start
#                                          holds the line "start SECONDS" (steady clock of frame 0)
#   sound-server.sh stop-record DIR NAME   end that recording
#   sound-server.sh streams DIR            the number of playback streams now open
#
# Clients reach the server with PULSE_SERVER=unix:DIR/native.
#
# A fresh null sink renders its first 2 seconds in one block, and a sound started meanwhile is
# heard only after it. "record" returns once the recording is live, which is after that block, and
# keeps the sink rendering in small blocks from then on: start the sounds to be timed after it.
set -euo pipefail

command=${1:?command}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
export PULSE_SERVER="unix:$dir/native"

# A process that has ended but is not yet reaped (a zombie) counts as gone: the processes started
# here are not children of later calls, and not every init reaps promptly.
running() { [ -r "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }

alive() { [ -f "$1" ] && running "$(cat "$1")"; }

wait_gone() { # PIDFILE SECONDS
    local pid tries=$(($2 * 20))
    pid=$(cat "$1")
    while running "$pid" && [ $tries -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    if running "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
        sleep 0.1
    fi
    rm -f "$1"
}

start() {
    alive "$dir/server.pid" && { echo "$PULSE_SERVER"; return; }
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    cat >"$dir/server.pa" <<CONFIG
load-module module-null-sink sink_name=test_sink rate=44100 channels=2
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
set-default-sink test_sink
CONFIG
    # Its own home and runtime folder; no D-Bus and no X display to register with.
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
        XDG_CONFIG_HOME="$dir/home/.config" DBUS_SESSION_BUS_ADDRESS=disabled: \
        DBUS_SYSTEM_BUS_ADDRESS=disabled: \
        setsid pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --system=false --realtime=no --high-priority=no --log-target=stderr --log-time=yes \
        </dev/null >>"$dir/server.log" 2>&1 &
    echo $! >"$dir/server.pid"
    for _ in $(seq 200); do
        if pactl info >/dev/null 2>&1; then
            echo "$PULSE_SERVER"
            return
        fi
        alive "$dir/server.pid" || break
        sleep 0.05
    done
    echo "sound-server.sh: the server did not start; see $dir/server.log" >&2
    stop_server
    exit 1
}

stop_server() {
    if alive "$dir/server.pid"; then
        kill -TERM "$(cat "$dir/server.pid")"
        wait_gone "$dir/server.pid" 5
    fi
    rm -f "$dir/server.pid"
}

record() {
    local name=${1:?name} tool=${2:?record_sound}
    rm -f "$dir/$name.start"
    setsid "$tool" test_sink.monitor "$dir/$name.raw" </dev/null >"$dir/$name.start" 2>>"$dir/$name.log" &
    echo $! >"$dir/$name.pid"
    for _ in $(seq 200); do
        grep -q '^recording' "$dir/$name.start" 2>/dev/null && return
        alive "$dir/$name.pid" || break
        sleep 0.05
    done
    echo "sound-server.sh: recording $name did not start; see $dir/$name.log" >&2
    exit 1
}

stop_record() {
    local name=${1:?name}
    if alive "$dir/$name.pid"; then
        kill -TERM "$(cat "$dir/$name.pid")"
        wait_gone "$dir/$name.pid" 5
    fi
    rm -f "$dir/$name.pid"
}

case $command in
start) start ;;
kill)
    if alive "$dir/server.pid"; then
        kill -KILL "$(cat "$dir/server.pid")"
        wait_gone "$dir/server.pid" 5
    fi
    ;;
freeze | thaw)
    alive "$dir/server.pid" || { echo "sound-server.sh: no server to $command" >&2; exit 1; }
    kill "-$([ "$command" = freeze ] && echo STOP || echo CONT)" "$(cat "$dir/server.pid")"
    ;;
stop)
    # A frozen server would not hear the signal to end.
    alive "$dir/server.pid" && kill -CONT "$(cat "$dir/server.pid")"
    for pidfile in "$dir"/*.pid; do
        [ -e "$pidfile" ] || continue
        [ "$(basename "$pidfile")" = server.pid ] || stop_record "$(basename "$pidfile" .pid)"
    done
    stop_server
    ;;
record) record "${3:-}" "${4:-}" ;;
stop-record) stop_record "${3:-}" ;;
streams) pactl list sink-inputs short | wc -l ;;
*)
    echo "sound-server.sh: unknown command $command" >&2
    exit 2
    ;;
esac
