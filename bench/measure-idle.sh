#!/usr/bin/env bash
# What the widget costs while it waits: CPU time and wake-ups over a minute in Setting, untouched
# after start (its timer is off then: it should not wake at all), and over a minute Running, from
# 00:05:00 (one tick a second); and the bare Qt floor counting its label down the same way, for
# comparison. The pointer is off the widget while it is measured, and the
# accessibility bridge is off, as on a desktop without a screen reader.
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

click_times $at_minutes_up 5
click_at $at_st
pointer_away
sleep 2
measure_usage running "$widget_pid" "$seconds"
stop_bench_widget

env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$floor" --count-down &
floor_pid=$!
sleep 3
measure_usage floor_running "$floor_pid" "$seconds"
kill "$floor_pid"
wait "$floor_pid" || true
