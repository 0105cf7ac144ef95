#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks kwin-wayland-session.sh, with XWayland and without: KWin's output has
# the size asked for, DISPLAY is set exactly when XWayland runs and KWin
# manages it, the buses are reachable, the session's files stay in its own
# folder, the command's status comes back and nothing started inside the
# session outlives it. And what KWin grants: its fake input protocol and its
# screenshot service go to a program the session trusts, and not to a copy of
# it that KWin has no desktop file for, which is printed as measured.
#
#   kwin-wayland-session-test.sh SESSION KWIN_POINTER KWIN_SCREENSHOT
set -euo pipefail
session=$1 kwin_pointer=$2 kwin_screenshot=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# shellcheck disable=SC2016
inside='
    echo "display ${DISPLAY:-none}"
    if [ -n "${DISPLAY:-}" ] && xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"; then
        echo "managed"
    fi
    wayland-info | sed -n "s/^\t*width: \([0-9]*\) px, height: \([0-9]*\) px.*/output \1x\2/p"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [[ $XDG_RUNTIME_DIR == "$XSESSION_TMPDIR"/* ]] && echo "private socket"
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus |
        grep -q "boolean true" && echo "accessibility bus"
    [ -s "$XDG_CONFIG_HOME/kwinrc" ] && [[ $XDG_CONFIG_HOME == "$XSESSION_TMPDIR"/* ]] && echo "private settings"
    "$0" +0 && echo "trusted input"
    # 0 when the tool read the screen, 1 when it did not, 2 (and a line saying
    # so) when the session has no screenshot service at all.
    screenshot() {
        local status=0
        "$1" 0 0 1 1 >"$XSESSION_TMPDIR/shot" 2>/dev/null || status=$?
        if [ "$status" = 3 ]; then
            echo "no screenshot service"
            return 2
        fi
        [ "$status" = 0 ] && grep -q "^0 0 " "$XSESSION_TMPDIR/shot"
    }
    screenshot "$1" && echo "trusted screenshot"
    cp "$0" "$XSESSION_TMPDIR/copy-pointer"
    cp "$1" "$XSESSION_TMPDIR/copy-screenshot"
    status=0
    "$XSESSION_TMPDIR/copy-pointer" +0 2>/dev/null || status=$?
    echo "untrusted input $status"
    status=0
    screenshot "$XSESSION_TMPDIR/copy-screenshot" || status=$?
    case $status in
    0) echo "untrusted screenshot" ;;
    1) echo "untrusted screenshot refused" ;;
    esac
    setsid sleep 300 &
    echo "$XSESSION_TMPDIR"
    exit 7'
# variant|session options|the first lines expected
cases=(
    "XWayland||display :*|managed|output 1024x768"
    "no XWayland|--no-xwayland|display none|output 1024x768"
)
screenshots_checked=true
for case in "${cases[@]}"; do
    IFS='|' read -r name options first <<<"$case"
    IFS='|' read -r -a expected <<<"$first"
    expected+=("private socket" "accessibility bus" "private settings" "trusted input" "trusted screenshot"
        "untrusted input 3" "untrusted screenshot refused")
    status=0
    # shellcheck disable=SC2086
    out=$("$session" $options --screen 1024x768 --trust "$kwin_pointer" --trust "$kwin_screenshot" -- \
        bash -c "$inside" "$kwin_pointer" "$kwin_screenshot") || status=$?
    [ "$status" = 7 ] || fail "$name: the session exited with $status, expected the command's 7"
    mapfile -t lines <<<"$out"
    folder=${lines[-1]}
    # KWin 6 has a screenshot service only with OpenGL compositing, which its
    # virtual backend gets only from a GPU's render node.
    if printf '%s\n' "${lines[@]}" | grep -qx "no screenshot service"; then
        echo "NOT CHECKED: $name: this KWin offers no screenshot service here (no OpenGL compositing)"
        expected=("${expected[@]/#trusted screenshot/no screenshot service}")
        expected=("${expected[@]/#untrusted screenshot refused/no screenshot service}")
        screenshots_checked=false
    fi
    for i in "${!expected[@]}"; do
        # shellcheck disable=SC2053
        [[ ${lines[i]:-} == ${expected[i]} ]] || fail "$name: line $((i + 1)) is [${lines[i]:-}], expected [${expected[i]}]"
    done
    echo "$name: $(printf '%s; ' "${lines[@]:0:${#lines[@]}-1}")"
    [ ! -e "$folder" ] || fail "$name: the session's folder $folder is left"
    left=$(grep -lszxF "XSESSION_MARK=$folder" /proc/[0-9]*/environ || true)
    [ -z "$left" ] || fail "$name: processes outlive the session: $left"
done
granted="org_kde_kwin_fake_input and its screenshot service"
$screenshots_checked || granted="org_kde_kwin_fake_input"
echo "MEASURED: KWin offers $granted only to a program whose desktop file asks for them; a copy of the" \
    "same program without one gets none"
[ "$failures" = 0 ] && echo PASS
exit $((failures > 0))
