#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private sound server for tests: one null sink, whose monitor can be recorded, and a
# PulseAudio-protocol socket in a folder of the caller's own, so that tests never meet a desktop's
# server or each other's. Works as root and as any user; touches nothing outside DIR.
#
# SOUND_SERVER chooses the server: "pulseaudio" (the default), or "pipewire": PipeWire with
# WirePlumber as its session manager and pipewire-pulse serving the PulseAudio protocol, as
# desktops run it. Either way clients and the commands below meet the same sink and socket.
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
#   sound-server.sh stop-record DIR NAME   end that recording (or that watch)
#   sound-server.sh watch-streams DIR NAME WATCH_STREAMS
#                                          log the server's playback streams as they come and go
#                                          with the watch_streams tool into DIR/NAME.streams;
#                                          returns once the watch is live
#   sound-server.sh streams DIR            the number of playback streams now open
#
# The server runs as a desktop's does, at a raised priority and with its audio thread in real
# time, and so do the recording and the watch, which stand for the speakers and the ear: on a
# busy machine they keep time, and what they hear late is what the player made late. Where the
# priority cannot be raised (no privilege for it) they run as they can.
# Clients reach the server with PULSE_SERVER=unix:DIR/native.
#
# A fresh PulseAudio null sink renders its first 2 seconds in one block, and a sound started
# meanwhile is heard only after it. "record" returns once the recording is live, which is after
# that block, and keeps the sink rendering in small blocks from then on: start the sounds to be
# timed after it. (PipeWire's null sink renders in small blocks from the start.)
set -euo pipefail

command=${1:?command}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
export PULSE_SERVER="unix:$dir/native"
# The kind of server is the one the folder's server was first started as.
[ -f "$dir/server.kind" ] && kind=$(cat "$dir/server.kind") || kind=${SOUND_SERVER:-pulseaudio}
case $kind in pulseaudio | pipewire) ;; *)
    echo "sound-server.sh: unknown SOUND_SERVER $kind" >&2
    exit 2
    ;;
esac

# The prefix that runs a command at the raised priority a desktop gives its sound server, where
# that is allowed.
raised=()
nice -n -11 true 2>/dev/null && raised=(nice -n -11)

# A process that has ended but is not yet reaped (a zombie) counts as gone: the processes started
# here are not children of later calls, and not every init reaps promptly.
running() { [ -r "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }

# A pid file holds one process a line; PipeWire's server is three of them.
alive() {
    local pid
    [ -f "$1" ] || return 1
    for pid in $(cat "$1"); do running "$pid" && return 0; done
    return 1
}

# signal PIDFILE SIGNAL [reverse]: to each of its processes, in order or the last first.
signal() {
    local pids pid
    pids=$(cat "$1")
    [ "${3:-}" = reverse ] && pids=$(tac <<<"$pids")
    for pid in $pids; do kill "-$2" "$pid" 2>/dev/null || true; done
}

wait_gone() { # PIDFILE SECONDS
    local tries=$(($2 * 20))
    while alive "$1" && [ $tries -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    if alive "$1"; then
        signal "$1" KILL
        sleep 0.1
    fi
    rm -f "$1"
}

# Its own home, settings and runtime folder; no D-Bus and no X display to register with.
run_server() { # LOG COMMAND...
    local log=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u PIPEWIRE_REMOTE -u PIPEWIRE_RUNTIME_DIR HOME="$dir/home" \
        XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config" \
        XDG_STATE_HOME="$dir/home/.local/state" XDG_DATA_HOME="$dir/home/.local/share" \
        DBUS_SESSION_BUS_ADDRESS=disabled: DBUS_SYSTEM_BUS_ADDRESS=disabled: \
        setsid "$@" </dev/null >>"$dir/$log" 2>&1 &
    echo $! >>"$dir/server.pid"
}

start_pulseaudio() {
    cat >"$dir/server.pa" <<CONFIG
load-module module-null-sink sink_name=test_sink rate=44100 channels=2
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
set-default-sink test_sink
CONFIG
    run_server server.log pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --system=false --realtime=yes --high-priority=yes --log-target=stderr \
        --log-time=yes
}

# WirePlumber's configuration in FOLDER, in the form its version reads: up to
# 0.4 a whole wireplumber.conf with Lua settings beside it; from 0.5 on, which
# refuses that form, a fragment over its own configuration that switches off
# the features of a desktop session. Either way no device monitor runs (nothing
# of the machine's own is touched), and no portal or login service is asked.
write_wireplumber_config() { # FOLDER COMMON MODULES
    local folder=$1 common=$2 modules=$3 version
    version=$(wireplumber --version | sed -n 's/^Compiled with libwireplumber \([0-9]*\.[0-9]*\).*/\1/p')
    case $version in
    0.[0-4]) ;;
    *)
        mkdir -p "$folder/wireplumber.conf.d"
        cat >"$folder/wireplumber.conf.d/51-private-session.conf" <<CONFIG
context.properties = {
    log.level = 2
    support.dbus = false
}
wireplumber.profiles = {
    main = {
        hardware.audio = disabled
        hardware.bluetooth = disabled
        hardware.video-capture = disabled
        support.reserve-device = disabled
        support.portal-permissionstore = disabled
        script.client.access-portal = disabled
        support.logind = disabled
    }
}
CONFIG
        return
        ;;
    esac
    mkdir -p "$folder/main.lua.d"
    cat >"$folder/wireplumber.conf" <<CONFIG
context.properties = {
    log.level = 2
    wireplumber.script-engine = lua-scripting
    support.dbus = false
}
$common
context.modules = [
$modules
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-session-manager }
]
wireplumber.components = [
    { name = libwireplumber-module-lua-scripting, type = module }
    { name = main.lua, type = config/lua }
    { name = policy.lua, type = config/lua }
]
CONFIG
    cat >"$folder/main.lua.d/51-private-session.lua" <<CONFIG
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
default_access.properties["enable-flatpak-portal"] = false
CONFIG
}

# PipeWire runs at the clip's rate, so that nothing is resampled between the player and the
# recording; its null sink drives the graph. (On a busy machine, without real-time priority, the
# graph skips cycles that a client finishes late, and the recording then holds fewer frames than
# the time that passed: see record_sound for how times are found all the same.) WirePlumber links the streams to the sink and makes it the default, with no device monitors
# (nothing of the machine's own is touched); pipewire-pulse serves the PulseAudio protocol on
# the folder's socket.
start_pipewire() {
    local config=$dir/home/.config
    mkdir -p "$config/pipewire" "$config/wireplumber" "$dir/home/.local/state"
    # What each of the three loads: the format converter and the protocol to the others.
    local common='context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}'
    local modules='    { name = libpipewire-module-rt, args = { nice.level = -11, rt.prio = 88 }, flags = [ ifexists nofail ] }
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }'
    cat >"$config/pipewire/server.conf" <<CONFIG
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
    support.dbus = false
}
$common
context.modules = [
$modules
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-access }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = adapter
        args = {
            factory.name = support.null-audio-sink
            node.name = test_sink
            node.description = "Test sink"
            media.class = Audio/Sink
            audio.rate = 44100
            audio.channels = 2
            audio.position = [ FL FR ]
            priority.driver = 30000
            priority.session = 30000
            object.linger = true
        }
    }
]
CONFIG
    cat >"$config/pipewire/pulse.conf" <<CONFIG
context.properties = {
    support.dbus = false
}
$common
context.modules = [
$modules
    { name = libpipewire-module-protocol-pulse
        args = { server.address = [ "unix:$dir/native" ] }
    }
]
CONFIG
    write_wireplumber_config "$config/wireplumber" "$common" "$modules"
    run_server pipewire.log pipewire -c "$config/pipewire/server.conf"
    for _ in $(seq 200); do
        [ -S "$dir/runtime/pipewire-0" ] && break
        sleep 0.05
    done
    run_server wireplumber.log wireplumber
    run_server server.log pipewire -c "$config/pipewire/pulse.conf"
}

# Up once it answers and plays to the null sink by default.
answers() { [ "$(pactl get-default-sink 2>/dev/null)" = test_sink ]; }

start() {
    alive "$dir/server.pid" && { echo "$PULSE_SERVER"; return; }
    rm -f "$dir/server.pid"
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    echo "$kind" >"$dir/server.kind"
    "start_$kind"
    for _ in $(seq 200); do
        if answers; then
            echo "$PULSE_SERVER"
            return
        fi
        alive "$dir/server.pid" || break
        sleep 0.05
    done
    echo "sound-server.sh: the $kind server did not start; see $dir/*.log" >&2
    stop_server
    exit 1
}

stop_server() {
    if alive "$dir/server.pid"; then
        signal "$dir/server.pid" TERM reverse
        wait_gone "$dir/server.pid" 5
    fi
    rm -f "$dir/server.pid"
}

record() {
    local name=${1:?name} tool=${2:?record_sound}
    rm -f "$dir/$name.start"
    "${raised[@]}" setsid "$tool" test_sink.monitor "$dir/$name.raw" </dev/null >"$dir/$name.start" 2>>"$dir/$name.log" &
    echo $! >"$dir/$name.pid"
    # The first audio comes once the session manager has linked the recording to the monitor,
    # which a server just started again on a busy machine may take many seconds to do.
    for _ in $(seq 600); do
        grep -q '^recording' "$dir/$name.start" 2>/dev/null && return
        alive "$dir/$name.pid" || break
        sleep 0.05
    done
    echo "sound-server.sh: recording $name did not start; see $dir/$name.log" >&2
    exit 1
}

watch_streams() {
    local name=${1:?name} tool=${2:?watch_streams}
    "${raised[@]}" setsid "$tool" </dev/null >"$dir/$name.streams" 2>>"$dir/$name.log" &
    echo $! >"$dir/$name.pid"
    for _ in $(seq 200); do
        grep -q '^watching' "$dir/$name.streams" 2>/dev/null && return
        alive "$dir/$name.pid" || break
        sleep 0.05
    done
    echo "sound-server.sh: watching $name did not start; see $dir/$name.log" >&2
    exit 1
}

stop_record() {
    local name=${1:?name}
    if alive "$dir/$name.pid"; then
        signal "$dir/$name.pid" TERM
        wait_gone "$dir/$name.pid" 5
    fi
    rm -f "$dir/$name.pid"
}

case $command in
start) start ;;
kill)
    if alive "$dir/server.pid"; then
        signal "$dir/server.pid" KILL
        wait_gone "$dir/server.pid" 5
    fi
    ;;
freeze | thaw)
    alive "$dir/server.pid" || { echo "sound-server.sh: no server to $command" >&2; exit 1; }
    # The protocol's end first when freezing, last when thawing.
    if [ "$command" = freeze ]; then signal "$dir/server.pid" STOP reverse; else signal "$dir/server.pid" CONT; fi
    ;;
stop)
    # A frozen server would not hear the signal to end.
    alive "$dir/server.pid" && signal "$dir/server.pid" CONT
    for pidfile in "$dir"/*.pid; do
        [ -e "$pidfile" ] || continue
        [ "$(basename "$pidfile")" = server.pid ] || stop_record "$(basename "$pidfile" .pid)"
    done
    stop_server
    ;;
record) record "${3:-}" "${4:-}" ;;
watch-streams) watch_streams "${3:-}" "${4:-}" ;;
stop-record) stop_record "${3:-}" ;;
streams) pactl list sink-inputs short | wc -l ;;
*)
    echo "sound-server.sh: unknown command $command" >&2
    exit 2
    ;;
esac
