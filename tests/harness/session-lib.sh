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

fail() {
    echo "$session_name: $*" >&2
    local file
    for file in "$tmp"/*.log; do
        [ -s "$file" ] && { echo "--- ${file##*/}"; tail -n 20 "$file"; } >&2
    done
    exit 3
}

# Starts a service in a session of its own, logging to $tmp/NAME.log.
start() {
    local name=$1
    shift
    setsid "$@" >"$tmp/$name.log" 2>&1 </dev/null &
    started_pid=$!
    service_pids+=("$started_pid")
    log "started $name (pid $started_pid)"
}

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
