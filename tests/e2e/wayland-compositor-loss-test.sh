#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The compositor ended under the widget, shown as a layer surface:
# the widget ends at once, with a message that says the compositor went and a
# status that is not 0, rather than counting on with nothing to show on.
#
#   wayland-compositor-loss-test.sh ZANTREL READ_WIDGET    (inside sway-session.sh --no-x11)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2
[[ ${SWAYSOCK:-} =~ sway-ipc\.[0-9]+\.([0-9]+)\.sock$ ]] || die "expected a sway session, whose socket names its process"
sway_pid=${BASH_REMATCH[1]}

widget_log=$XSESSION_TMPDIR/widget.log
"$zantrel" >"$widget_log" 2>&1 &
widget_pid=$!
wait_for_time 00:00:00 20 || die "the widget did not start: no time text 00:00:00"
sleep 1
kill -KILL "$sway_pid"
gone_at=$(now_ms)
wait_until 10 widget_ended || die "the widget runs on 10 s after its compositor ended"
echo "MEASURED: the widget ended $(($(now_ms) - gone_at)) ms after the compositor"
status=0
wait "$widget_pid" || status=$?
[ "$status" != 0 ] || fail "the widget ended with status 0 when its compositor went"
grep -qi "compositor" "$widget_log" || fail "the widget's output does not say the compositor went: [$(cat "$widget_log")]"
echo "status $status: $(cat "$widget_log")"
finish
