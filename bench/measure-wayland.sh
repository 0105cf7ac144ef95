#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the widget costs as a layer surface on sway, beside the bare Qt floor as an ordinary Qt
# Wayland window (floating, at its own size): start-up, to the first frame committed with a
# buffer; resident memory 2 s after it; CPU and wake-ups in Setting, untouched; a tick, Running
# from 00:05:00; and a drag by the skin, during it and over the seconds after the release. Real
# pointer input through sway's virtual pointer; the pointer is off the widget while it is measured.
# The accessibility bridge is off, as on a desktop without a screen reader.
#
#   measure-wayland.sh BUILD_DIR    (inside tests/harness/sway-session.sh --no-x11; see bench-lib.sh)
#
# Start-up is read from the client's own protocol log (WAYLAND_DEBUG=client, which both programs
# write alike): from just before the exec to the first commit of a surface after a buffer was
# attached to it, in the log's clock: CLOCK_REALTIME in microseconds, its low 32 bits, shown in
# milliseconds.
# shellcheck source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"
virtual_pointer=$build/tests/harness/virtual-pointer
[ -n "${SWAYSOCK:-}" ] || die "expected a sway session"

rounds=$([ "$quick" = 1 ] && echo 3 || echo 11)
seconds=$([ "$quick" = 1 ] && echo 10 || echo 60)
swaymsg -q 'for_window [app_id="bare-qt-floor"] floating enable'
read -r free_x free_y free_w free_h <<<"$(swaymsg -t get_workspaces -r | jq -r '.[0].rect | "\(.x) \(.y) \(.width) \(.height)"')"
widget_x=$((free_x + free_w - 176)) widget_y=$((free_y + free_h - 41))
# pointer STEP...: virtual-pointer's steps, points in the widget's pixels; then off the widget.
pointer() {
    local steps=() step
    for step in "$@"; do
        [[ $step =~ ^(-?[0-9]+),(-?[0-9]+)$ ]] && step=$((widget_x + BASH_REMATCH[1])),$((widget_y + BASH_REMATCH[2]))
        steps+=("$step")
    done
    "$virtual_pointer" "${steps[@]}" 10,10 +200
}

# start_logged NAME PROGRAM...: starts the program with its protocol log in WORK/NAME.log; sets
# started_pid and started_ms (the log's clock just before the exec).
start_logged() {
    local name=$1
    shift
    started_ms=$(awk -v now="$EPOCHREALTIME" 'BEGIN { us = now * 1e6; printf "%.3f", (us - int(us / 2^32) * 2^32) / 1000 }')
    env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON WAYLAND_DEBUG=client "$@" 2>"$WORK/$name.log" >/dev/null &
    started_pid=$!
}
# The log's time of the first commit after a buffer's attach, or nothing yet.
first_frame_ms() {
    awk '/-> wl_surface@[0-9]+\.attach\(wl_buffer@/ { attached = 1 }
        attached && /-> wl_surface@[0-9]+\.commit\(\)/ { sub(/^\[ */, ""); sub(/\].*/, ""); print; exit }' "$1" 2>/dev/null
}

startup_round() {
    local name=$1 frame
    shift
    start_logged "$name" "$@"
    wait_until 20 eval '[ -n "$(first_frame_ms "$WORK/$name.log")" ]' || die "$name showed no frame"
    frame=$(first_frame_ms "$WORK/$name.log")
    echo "$frame $started_ms" | awk '{ d = $1 - $2; if (d < 0) d += 2^32 / 1000; printf "%.1f\n", d }' >>"$WORK/$name.start_ms"
    sleep 2
    resident_kb "$started_pid" >>"$WORK/$name.rss_kb"
    kill "$started_pid"
    wait "$started_pid" 2>/dev/null || true
}
rm -f "$WORK"/*.start_ms "$WORK"/*.rss_kb
# Once each to warm the caches, then in turns.
startup_round warm env QT_QPA_PLATFORM=wayland "$floor"
startup_round warm "$zantrel"
for _ in $(seq "$rounds"); do
    startup_round floor env QT_QPA_PLATFORM=wayland "$floor"
    startup_round widget "$zantrel"
done
for name in floor widget; do
    figure "wayland_start.$name.first_frame_ms" "$(median <"$WORK/$name.start_ms")"
    figure "wayland_start.$name.rss_kb" "$(median <"$WORK/$name.rss_kb")"
done

# Setting, untouched.
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$zantrel" >/dev/null 2>&1 &
widget_pid=$!
sleep 3
measure_usage wayland_setting "$widget_pid" "$seconds"
# A drag by the skin, -100,-40 in 20 steps and back in 20, 50 ms apart, then the seconds after the
# release.
drag=()
for i in $(seq 20) $(seq 19 -1 0); do
    drag+=("$((150 - 5 * i)),$((20 - 2 * i))")
done
before=$(usage_of "$widget_pid")
pointer 150,20 down "${drag[@]}" up
after=$(usage_of "$widget_pid")
read -r ns0 sl0 _ _ <<<"$before"
read -r ns1 sl1 _ _ <<<"$after"
figure wayland_drag.cpu_ms "$(awk -v a="$ns0" -v b="$ns1" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')"
figure wayland_drag.wakeups $((sl1 - sl0))
sleep 0.5
measure_usage wayland_after_drag "$widget_pid" 5
# A tick: Running from 00:05:00.
pointer 70,9 click +100 70,9 click +100 70,9 click +100 70,9 click +100 70,9 click +100 141,16 click
sleep 2
measure_usage wayland_running "$widget_pid" "$seconds"
kill "$widget_pid"
wait "$widget_pid" 2>/dev/null || true
