# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Process helpers shared by the private desktop sessions, sourced after $tmp
# (the session's folder) is made and service_pids=() is set. Every process the
# session starts carries XSESSION_MARK=$tmp in its environment, so that the
# clean-up finds even those that detached themselves from their process group.

# Messages name the session: $session_name, set before sourcing.

log() { [ "${XSESSION_VERBOSE:-0}" = 1 ] && echo "$session_name: $*" >&2 || true; }

marked_pids() {
    local pid
    for pid in $(grep -lszxF "XSESSION_MARK=$tmp" /proc/[0-9]*/environ); do
        pid=${pid#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || echo "$pid"
    done
}

# Whether any of the given processes (PID) or process groups (-PGID) still
# runs; zombies do not count, they are only waiting to be reaped.
any_alive() {
    ps -e -o pid=,pgid=,stat= | awk -v targets="$*" '
        BEGIN { n = split(targets, t, " "); for (i = 1; i <= n; i++) want[t[i]] = 1 }
        $3 !~ /^Z/ && (($1 in want) || (("-" $2) in want)) { found = 1 }
        END { exit !found }'
}

# Sends SIGTERM to the given processes and process groups, waits up to 3 s for
# them to end, then kills what is left.
terminate() {
    local _
    [ $# -gt 0 ] || return 0
    kill -TERM -- "$@" 2>/dev/null || true
    for _ in $(seq 30); do
        any_alive "$@" || return 0
        sleep 0.1
    done
    kill -KILL -- "$@" 2>/dev/null || true
}

# The session's own error output, where fail writes even from a condition
# whose output wait_for sends nowhere (a service found dead while waiting).
exec {session_stderr}>&2

fail() {
    echo "$session_name: $*" >&"$session_stderr"
    local file
    for file in "$tmp"/*.log; do
        [ -s "$file" ] && { echo "--- ${file##*/}"; tail -n 20 "$file"; } >&"$session_stderr"
    done
    exit 3
}

# Starts a service in a session of its own, logging to $tmp/NAME.log. Its
# process is $started_pid.
start() {
    local name=$1
    shift
    setsid "$@" >"$tmp/$name.log" 2>&1 </dev/null &
    started_pid=$!
    service_pids+=("$started_pid")
    log "started $name (pid $started_pid)"
}

# Whether a service started with start (its $started_pid) still runs: its
# process or its process group, which is there only once setsid has run in
# it, on a busy machine a while after start returned.
service_running() { any_alive "$1" "-$1"; }

# Polls a condition (a command) every 0.1 s until it holds or the time is up.
wait_for() {
    local what=$1 deadline=$((SECONDS + ready_timeout))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.1
    done
    log "$what is ready"
}

# Ends the session once its own clean-up has stopped what it knows of: stops
# whatever is left, shows the services' logs with XSESSION_VERBOSE=1, removes
# the session's folder and exits with STATUS.
end_session() {
    local file
    # Whatever was started since, or ignored the signals.
    # shellcheck disable=SC2046
    terminate $(marked_pids)
    if [ "${XSESSION_VERBOSE:-0}" = 1 ]; then
        for file in "$tmp"/*.log; do
            [ -s "$file" ] && { echo "--- ${file##*/}"; cat "$file"; } >&2
        done
    fi
    rm -rf "$tmp"
    exit "$1"
}

# The stop_all of a compositor's session: its clients first, then the
# services, each of which leads a process group of its own; the compositor
# takes XWayland and its bar with it.
stop_compositor_session() {
    local status=$? pid clients=()
    trap - EXIT INT TERM HUP
    for pid in $(marked_pids); do
        [[ " ${service_pids[*]} " == *" $pid "* ]] || clients+=("$pid")
    done
    terminate "${clients[@]}"
    for pid in "${service_pids[@]}"; do
        terminate "-$pid"
    done
    end_session "$status"
}

# Runs the session's stop_all on exit, and exits on the usual signals.
trap_exit() {
    trap stop_all EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# The services keep their runtime files, settings and caches in the session's
# own folder, away from the user's home and from other sessions.
use_private_folders() {
    mkdir -m 700 "$tmp/runtime" "$tmp/config" "$tmp/cache" "$tmp/data"
    export XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config
    export XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data XDG_STATE_HOME=$tmp/data
}

# Starts a D-Bus session bus and exports its address.
start_session_bus() {
    exec {bus_fd}>"$tmp/bus"
    start dbus dbus-daemon --session --nofork --nopidfile --print-address="$bus_fd"
    exec {bus_fd}>&-
    bus_written() { grep -q . "$tmp/bus"; }
    wait_for "the session bus" bus_written
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Runs the command and exits with its status. In the background, so that a
# signal to this script is handled at once rather than after the command ends;
# it keeps this script's standard input.
run_command() {
    log "running: $*"
    exec {stdin_fd}<&0
    "$@" <&"$stdin_fd" &
    command_pid=$!
    local status=0
    wait "$command_pid" || status=$?
    exit "$status"
}

# The X servers' socket folder, /tmp/.X11-unix, which systemd-tmpfiles makes at
# boot: where it did not run (a container, a chroot) the folder is missing, and
# one that an X server or mutter makes itself gets its umask, so that mutter
# then refuses it as not writable by all.
ensure_x11_socket_folder() {
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ]
}

# Whether a name on the session bus has an owner.
name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        "string:$1" | grep -q 'boolean true'
}

# The accessibility bus of a compositor's session, which toolkits find
# through the session bus.
start_accessibility_bus() {
    local candidate
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        if [ -x "$candidate" ]; then
            start at-spi "$candidate" --launch-immediately
            a11y_bus_up() { name_owned org.a11y.Bus; }
            wait_for "the accessibility bus" a11y_bus_up
            break
        fi
    done
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Waits for the XWayland that the compositor started and sets
# xwayland_args to its command line, which names its display.
wait_for_xwayland() {
    xwayland_found() {
        local pid
        for pid in $(marked_pids); do
            [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xwayland ] || continue
            read -r -a xwayland_args < <(tr '\0' ' ' <"/proc/$pid/cmdline")
            return 0
        done
        return 1
    }
    wait_for "XWayland" xwayland_found
}
