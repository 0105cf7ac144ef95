# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers for the benchmark scripts, sourced by each. They run inside tests/harness/xsession.sh and
# use the end-to-end tests' helpers to start the widget and point at it. Each script writes its
# figures as lines "NAME VALUE" to the file named by FIGURES, and its working files to WORK.
#
#   SCRIPT BUILD_DIR    with FIGURES, WORK and BENCH_QUICK (1 for short runs) in the environment

# shellcheck source=../tests/e2e/widget-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/widget-lib.sh"

build=$(cd "${1:?build folder}" && pwd)
zantrel=$build/zantrel
read_widget=$build/tests/harness/read-widget
record_sound=$build/tests/sound/record_sound
find_onsets=$build/tests/sound/find_onsets
play_alarm_at=$build/tests/alarm/play_alarm_at
first_map=$build/bench/first-map
damage_watch=$build/bench/damage-watch
floor=$build/bench/bare-qt-floor
sound_server=$(dirname "${BASH_SOURCE[0]}")/../tests/sound/sound-server.sh
quick=${BENCH_QUICK:-0}
mkdir -p "$WORK"

figure() { echo "$1 $2" >>"$FIGURES"; echo "  $1 = $2"; }

# Where the widget's controls are, in its window's pixels: the middle of each.
readonly at_st="141 16" at_reset="8 15" at_minutes_up="70 9" at_seconds_up="111 9"

# Clicks the control at X Y (widget pixels) COUNT times, a little apart so that the clicks stay
# single clicks.
click_times() {
    local i
    for i in $(seq "$3"); do
        click_at "$1" "$2"
        sleep 0.15
    done
}

# Moves the pointer off the widget, so that no hover lights anything while it is measured.
pointer_away() { xdotool mousemove 10 10; }

# A private sound server for this script, which the programs started from here play through.
start_sound() {
    sound_dir=$WORK/sound
    export PULSE_SERVER
    PULSE_SERVER=$("$sound_server" start "$sound_dir")
}
stop_sound() { [ -z "${sound_dir:-}" ] || "$sound_server" stop "$sound_dir"; }

# Recording NAME of the sink's output: "burst START END" and "strike TIME" lines, on the steady
# clock, in $sound_dir/NAME.onsets.
record() { "$sound_server" record "$sound_dir" "$1" "$record_sound"; }
stop_recording() {
    "$sound_server" stop-record "$sound_dir" "$1"
    "$find_onsets" --offset "$(awk '/^start /{print $2}' "$sound_dir/$1.start")" "$sound_dir/$1.raw" \
        >"$sound_dir/$1.onsets"
    rm -f "$sound_dir/$1.raw"
}

# Prints "CPU_NS SLEEPS PREEMPTIONS TICKS" of process PID, all its threads together: the time on
# the CPU in nanoseconds (schedstat); the voluntary context switches, each a thread going to sleep
# and so, later, a wake-up; the involuntary ones, a running thread put off the CPU for another
# (on a busy machine, often the X server it has just written to); and utime + stime in clock
# ticks (stat).
usage_of() {
    local pid=$1 task ns=0 sleeps=0 preemptions=0 t v n
    for task in /proc/"$pid"/task/*; do
        read -r t _ <"$task/schedstat" || continue
        read -r v n <<<"$(awk '/^voluntary_ctxt_switches:/ { v = $2 } /^nonvoluntary_ctxt_switches:/ { n = $2 }
            END { print v + 0, n + 0 }' "$task/status")"
        ns=$((ns + t)) sleeps=$((sleeps + v)) preemptions=$((preemptions + n))
    done
    echo "$ns $sleeps $preemptions $(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
}

# Measures process PID for SECONDS and writes NAME.cpu_ms, NAME.ticks_ms, NAME.wakeups (the
# voluntary switches) and NAME.preemptions (the involuntary ones).
measure_usage() {
    local name=$1 pid=$2 seconds=$3 before after hz
    hz=$(getconf CLK_TCK)
    before=$(usage_of "$pid")
    sleep "$seconds"
    after=$(usage_of "$pid")
    read -r ns0 sl0 pr0 tk0 <<<"$before"
    read -r ns1 sl1 pr1 tk1 <<<"$after"
    figure "$name.seconds" "$seconds"
    figure "$name.cpu_ms" "$(awk -v a="$ns0" -v b="$ns1" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')"
    figure "$name.ticks_ms" $(((tk1 - tk0) * 1000 / hz))
    figure "$name.wakeups" $((sl1 - sl0))
    figure "$name.preemptions" $((pr1 - pr0))
}

# Runs the widget in this process, as a desktop without a screen reader would: Qt then leaves its
# accessibility bridge off.
without_accessibility() { exec env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$zantrel"; }

# The median of the numbers on standard input, one a line; "none" without any.
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (!NR) print "none"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Starts the widget with the accessibility bridge on (read-widget needs it) or, with "quiet", off,
# as on a desktop without a screen reader; sets widget_pid, widget_id and its geometry.
start_bench_widget() {
    if [ "${1:-}" = quiet ]; then
        start_widget without_accessibility
    else
        start_widget "$zantrel"
    fi
    settle_widget
}
stop_bench_widget() {
    kill "$widget_pid" 2>/dev/null || true
    wait "$widget_pid" 2>/dev/null || true
}

# Starts damage-watch on the widget's window for SECONDS, its lines in FILE; returns a moment after
# it watches, so that the drawings listed from then on are those of what follows.
watch_damage() {
    local file=$1 seconds=$2
    "$damage_watch" "$widget_id" "$seconds" >"$file" &
    damage_pid=$!
    wait_until 10 grep -q watching "$file" || die "damage-watch did not start"
    sleep 0.3
}
# The drawings in a damage-watch FILE from 0.2 s after its start: one time a line.
drawings() { awk '/^watching / { from = $2 + 0.2 } /^damage / && $2 >= from { print $2 }' "$1"; }
