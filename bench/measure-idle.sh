#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the widget costs while it waits: CPU time and wake-ups over a minute in Setting, untouched
# after start (its timer is off then: it should not wake at all), and over a minute Running, from
# 00:05:00 (one tick a second); and the bare Qt floor counting its label down the same way, for
# comparison. The pointer is off the widget while it is measured. Setting runs with the
# accessibility bridge off, as on a desktop without a screen reader; Running and the floor run
# both ways, off and then on (as with a screen reader: "running_a11y", "floor_running_a11y").
#
#   measure-idle.sh BUILD_DIR    (inside xsession.sh; see bench-lib.sh)
# shellcheck source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"

seconds=$([ "$quick" = 1 ] && echo 10 || echo 60)
start_sound
trap 'stop_bench_widget; stop_sound' EXIT

start_bench_widget quiet
pointer_away
sleep 3
measure_usage setting "$widget_pid" "$seconds"

# Running from 00:05:00, measured in the widget started as MODE ("quiet" or not), as NAME.
measure_running() {
    start_bench_widget "$1"
    click_times $at_minutes_up 5
    click_at $at_st
    pointer_away
    sleep 2
    measure_usage "$2" "$widget_pid" "$seconds"
    stop_bench_widget
}
# The floor counting down, run through the command given, as NAME.
measure_floor() {
    "${@:2}" "$floor" --count-down &
    floor_pid=$!
    sleep 3
    measure_usage "$1" "$floor_pid" "$seconds"
    kill "$floor_pid"
    wait "$floor_pid" || true
}

stop_bench_widget
measure_running quiet running
measure_running accessible running_a11y
measure_floor floor_running env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON
measure_floor floor_running_a11y env
