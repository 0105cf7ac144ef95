#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks kwin-windows on kwin-wayland-session.sh, with XWayland and without:
# --watch says "watching" once KWin runs its script, then "added" as KWin adds
# a window and, for an X window (xmessage), "painted" after it as KWin starts
# painting it, but none for a Wayland window (weston-simple-shm), which KWin
# adds only once it can paint it; the plain list has the window shown (neither
# minimised nor hidden); ended, --watch exits with 0 and KWin has unloaded
# its script.
#
#   kwin-windows-test.sh SESSION KWIN_WINDOWS
set -euo pipefail
session=$1 kwin_windows=$2
failures=0

# shellcheck disable=SC2016
inside='
    kwin_windows=$1 events=$XSESSION_TMPDIR/events
    fail() { echo "FAIL: $*" >&2; exit 1; }
    wait_for() { local i; for i in $(seq 100); do ! "$@" || return 0; sleep 0.2; done; return 1; }
    "$kwin_windows" --watch >"$events" &
    watch_pid=$!
    wait_for grep -qx watching "$events" || fail "--watch never said watching"
    if [ -n "${DISPLAY:-}" ]; then
        xmessage -geometry 200x80+100+100 watched 2>/dev/null &
        client=$! field=13 class=xmessage
    else
        weston-simple-shm &
        client=$! field=6 class=$client
    fi
    # The events of the client'"'"'s window, found by its class (KWin 6 capitalises
    # an X window'"'"'s) or its process.
    mine() { awk -v f="$field" -v c="$class" "tolower(\$f) == c { print \$1 }" "$events" | tr "\n" " "; }
    wait_for grep -q "^added " "$events" || fail "no window added: [$(cat "$events")]"
    if [ -n "${DISPLAY:-}" ]; then
        painted() { [ "$(mine)" = "added painted " ]; }
        wait_for painted || fail "the X window: [$(mine)], expected [added painted ]"
    else
        sleep 2
        [ "$(mine)" = "added " ] || fail "the Wayland window: [$(mine)], expected [added ]"
    fi
    f=$((field - 1))
    shown=$("$kwin_windows" | awk -v f="$f" -v c="$class" "tolower(\$f) == c { print \$10, \$11 }")
    [ "$shown" = "0 0" ] || fail "listed, minimised and hidden are [$shown], expected [0 0]"
    echo "events: $(mine)"
    kill "$client"
    kill "$watch_pid"
    status=0
    wait "$watch_pid" || status=$?
    [ "$status" = 0 ] || fail "ended, --watch exited with $status"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.isScriptLoaded \
        string:kwin-windows-$watch_pid | grep -q "boolean false" || fail "KWin still has the script of --watch"
    echo OK'
for options in "" --no-xwayland; do
    name="with XWayland"
    [ -z "$options" ] || name="without XWayland"
    # shellcheck disable=SC2086
    if out=$("$session" $options -- bash -c "$inside" bash "$kwin_windows" 2>&1) && [[ $out == *OK ]]; then
        echo "$name: ${out//$'\n'/; }"
    else
        echo "FAIL: $name: $out" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" = 0 ] && echo PASS
exit $((failures > 0))
