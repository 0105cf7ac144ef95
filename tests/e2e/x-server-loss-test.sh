#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server killed under the widget, idle or while a countdown runs: the
# process ends within 10 s rather than hanging or spinning, its CPU time does
# not climb while it is waited for, and it ends by exiting, not by a signal
# or a sanitizer's report. Qt's xcb platform exits with status 1 ("The X11
# connection broke"); the status is printed.
#
#   x-server-loss-test.sh ZANTREL READ_WIDGET idle|running    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 mode=$3

start_settled_widget "$zantrel"
case $mode in
idle) ;;
running)
    click_at 70 9 # minutes up
    wait_for_time 00:01:00 || die "the minutes' up arrow did not set 00:01:00"
    click_at 140 15 # ST
    wait_for_time 00:00:59 || die "the countdown does not run"
    ;;
*) die "unknown mode [$mode]" ;;
esac

[ -n "${XSESSION_XVFB_PID:-}" ] || die "the session does not tell its X server's process"
before=$(cpu_ticks "$widget_pid")
last=$before
start=$(now_ms)
kill -KILL "$XSESSION_XVFB_PID"
while process_running "$widget_pid" && [ $(($(now_ms) - start)) -lt 10000 ]; do
    last=$(cpu_ticks "$widget_pid" || echo "$last")
    sleep 0.1
done
elapsed=$(($(now_ms) - start))
used=$((last - before))
if process_running "$widget_pid"; then
    fail "$mode: still running ${elapsed} ms after the X server was killed"
else
    status=0
    wait "$widget_pid" || status=$?
    echo "$mode: ended ${elapsed} ms after the X server was killed, exit status $status," \
        "$used CPU ticks of $(getconf CLK_TCK) a second meanwhile; it printed: $(tr '\n' ' ' <"$widget_log")"
    [ "$status" -lt 128 ] || fail "$mode: ended by signal $((status - 128))"
    ! grep -q 'Sanitizer\|runtime error' "$widget_log" || fail "$mode: a sanitizer reported a fault"
fi
# Two seconds of CPU at most: what ending takes, a sanitizer's leak check at
# exit included, comes to a fraction of that; a process spinning for the ten
# seconds it is waited for would take about ten.
[ "$used" -le $((2 * $(getconf CLK_TCK))) ] || fail "$mode: used $used CPU ticks after the X server was killed"
finish
