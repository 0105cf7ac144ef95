#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private weston session: weston on its headless
# backend with one output, drawn by the pixman renderer so that its screenshots
# hold what it shows, the desktop shell without a panel over a plain backdrop,
# a D-Bus session bus and the accessibility bus; with --xwayland also XWayland,
# which weston starts when the first X client connects. Waits until all of them
# are ready, runs the command with WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS
# set, with --xwayland also DISPLAY, stops everything it started and exits
# with the command's status.
#
#   weston-session.sh [--xwayland] [--screen WxH] -- COMMAND...
#
# QT_QPA_PLATFORM is left unset: the program picks its platform itself. weston
# places new windows itself, where no client can choose, and its headless
# backend has no input devices. The compositor takes screenshots for its
# clients (weston-screenshooter, into the folder it runs in). The command gets
# what xsession.sh gives its commands: XSESSION_SCREEN, XSESSION_MONITORS and
# XSESSION_PRIMARY (the one output, WxH+0+0), XSESSION_TASKBAR (none),
# XSESSION_TASKBAR_SIZE (0), XSESSION_WM (weston, or weston-xwayland),
# XSESSION_PANEL (none) and XSESSION_TMPDIR (a scratch folder removed
# afterwards); and XSESSION_BACKDROP, the backdrop's colour as "R G B". Set
# XSESSION_VERBOSE=1 to see the services' logs.
set -euo pipefail

# Seconds to wait for each service; weston and XWayland take a few on a busy
# machine.
ready_timeout=30
# The backdrop: a colour the widget never shows, so that what shows through it
# stands out.
backdrop_argb=0xffff00ff backdrop_rgb="255 0 255"

xwayland=0
screen=1280x800
usage() {
    echo "usage: ${0##*/} [--xwayland] [--screen WxH] -- COMMAND..." >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
    --xwayland) xwayland=1; shift ;;
    --screen) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
    esac
done
[ $# -gt 0 ] || usage
[[ $screen =~ ^([0-9]+)x([0-9]+)$ ]] || usage
width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}

for tool in weston weston-screenshooter convert dbus-daemon dbus-send setsid; do
    command -v "$tool" >/dev/null || { echo "weston-session: $tool is not installed" >&2; exit 2; }
done
if [ "$xwayland" = 1 ]; then
    for tool in Xwayland xprop; do
        command -v "$tool" >/dev/null || { echo "weston-session: $tool is not installed" >&2; exit 2; }
    done
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/weston-session.XXXXXX")
export XSESSION_MARK=$tmp
service_pids=()
session_name=weston-session
# shellcheck source=session-lib.sh
source "$(dirname "$0")/session-lib.sh"

stop_all() { stop_compositor_session; }
trap_exit

use_private_folders
export XSESSION_TMPDIR=$tmp XSESSION_SCREEN=$screen XSESSION_MONITORS=$screen+0+0 XSESSION_PRIMARY=$screen+0+0
export XSESSION_TASKBAR=none XSESSION_TASKBAR_SIZE=0 XSESSION_PANEL=none XSESSION_BACKDROP=$backdrop_rgb
[ "$xwayland" = 1 ] && export XSESSION_WM=weston-xwayland || export XSESSION_WM=weston
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
unset QT_QPA_PLATFORM

start_session_bus
# weston's settings: no panel, no screen lock, never idle, the backdrop's colour.
cat >"$tmp/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=$backdrop_argb
panel-position=none
locking=false
EOF
# --debug offers the screenshooter to every client.
weston_options=(--backend=headless-backend.so --use-pixman "--width=$width" "--height=$height"
    "--config=$tmp/weston.ini" --socket=wayland-0 --idle-time=0 --debug)
[ "$xwayland" = 0 ] || weston_options+=(--xwayland)
start weston weston "${weston_options[@]}"
weston_pid=$started_pid
export WAYLAND_DISPLAY=wayland-0
# Up once its desktop shell has drawn the backdrop: the screenshot's top-left
# pixel is its colour.
shell_up() {
    service_running "$weston_pid" || fail "weston ended"
    [ -S "$XDG_RUNTIME_DIR/wayland-0" ] || return 1
    rm -rf "$tmp/shot" && mkdir "$tmp/shot"
    (cd "$tmp/shot" && weston-screenshooter) || return 1
    [ "$(convert "$tmp"/shot/*.png -crop 1x1+0+0 -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')" = "$backdrop_rgb" ]
}
wait_for "the desktop shell" shell_up
rm -rf "$tmp/shot"

if [ "$xwayland" = 1 ]; then
    # weston names the display its X server will listen on in its log.
    display_found() { grep -q 'xserver listening on display :[0-9]*' "$tmp/weston.log"; }
    wait_for "weston's X display" display_found
    DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$tmp/weston.log" | head -n 1 | grep -o ':[0-9]*$')
    export DISPLAY
    log "DISPLAY=$DISPLAY"
    # The first connection starts XWayland; weston manages the X display once
    # it has named itself there.
    wm_up() {
        local check
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK) || return 1
        [[ $check =~ (0x[0-9a-f]+) ]]
    }
    wait_for "weston on XWayland" wm_up
fi

start_accessibility_bus

run_command "$@"
