#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private GNOME Wayland session: mutter as a headless
# Wayland compositor with one virtual monitor, which starts XWayland for X
# clients (or, with --no-x11, no X server at all), a D-Bus session bus and the
# accessibility bus. Waits until all of them are ready, runs the command with
# WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS set, and with XWayland also
# DISPLAY and XAUTHORITY, stops everything it started and exits with the
# command's status.
#
#   wayland-session.sh [--no-x11] [--screen WxH] [--scale N] -- COMMAND...
#
# QT_QPA_PLATFORM is left unset: the program picks its platform itself. New
# windows are centred on the monitor, as GNOME can be told to do: a Wayland
# client cannot learn where its window is, and a test that points at it must.
# The command also gets what xsession.sh gives its commands: XSESSION_SCREEN,
# XSESSION_MONITORS and XSESSION_PRIMARY (the one monitor, WxH+0+0),
# XSESSION_TASKBAR (none), XSESSION_TASKBAR_SIZE (0), XSESSION_WM
# (mutter-wayland, or mutter-wayland-no-x11), XSESSION_PANEL (none) and
# XSESSION_TMPDIR (a scratch folder removed afterwards). Set XSESSION_VERBOSE=1
# to see the services' logs.
set -euo pipefail

# Seconds to wait for each service; mutter and XWayland take a few on a busy
# machine.
ready_timeout=30

x11=1
screen=1280x800
scale=
usage() {
    echo "usage: ${0##*/} [--no-x11] [--screen WxH] [--scale N] -- COMMAND..." >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
    --no-x11) x11=0; shift ;;
    --screen) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
    --scale) [ $# -ge 2 ] || usage; scale=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
    esac
done
[ $# -gt 0 ] || usage
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || usage
[ -z "$scale" ] || [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage

for tool in mutter dbus-daemon dbus-send setsid; do
    command -v "$tool" >/dev/null || { echo "wayland-session: $tool is not installed" >&2; exit 2; }
done
if [ "$x11" = 1 ]; then
    for tool in Xwayland xprop; do
        command -v "$tool" >/dev/null || { echo "wayland-session: $tool is not installed" >&2; exit 2; }
    done
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/wayland-session.XXXXXX")
export XSESSION_MARK=$tmp
service_pids=()
session_name=wayland-session
# shellcheck source=session-lib.sh
source "$(dirname "$0")/session-lib.sh"

stop_all() { stop_compositor_session; }
trap_exit

use_private_folders
export XSESSION_TMPDIR=$tmp XSESSION_SCREEN=$screen XSESSION_MONITORS=$screen+0+0 XSESSION_PRIMARY=$screen+0+0
export XSESSION_TASKBAR=none XSESSION_TASKBAR_SIZE=0 XSESSION_PANEL=none
[ "$x11" = 1 ] && export XSESSION_WM=mutter-wayland || export XSESSION_WM=mutter-wayland-no-x11
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
unset QT_QPA_PLATFORM

start_session_bus
# mutter's settings from a key file of the session's own: its defaults, but
# new windows centred.
mkdir -p "$tmp/config/glib-2.0/settings"
printf '[org/gnome/mutter]\ncenter-new-windows=true\n' >"$tmp/config/glib-2.0/settings/keyfile"
mutter_options=(--headless --wayland --virtual-monitor "$screen" --wayland-display wayland-0)
[ "$x11" = 1 ] || mutter_options+=(--no-x11)
[ "$x11" = 0 ] || ensure_x11_socket_folder
start mutter env GSETTINGS_BACKEND=keyfile mutter "${mutter_options[@]}"
mutter_pid=$started_pid
# Up once its Wayland socket is there and it has taken its names on the bus,
# which it does once its monitor is set up.
compositor_up() {
    service_running "$mutter_pid" || fail "mutter ended"
    [ -S "$XDG_RUNTIME_DIR/wayland-0" ] && name_owned org.gnome.Mutter.DisplayConfig
}
wait_for "the compositor" compositor_up
export WAYLAND_DISPLAY=wayland-0

if [ "$x11" = 1 ]; then
    # XWayland, started by mutter, names its display and its authority file
    # on its command line.
    wait_for_xwayland
    for i in "${!xwayland_args[@]}"; do
        [[ ${xwayland_args[i]} =~ ^:[0-9]+$ ]] && DISPLAY=${xwayland_args[i]}
        [ "${xwayland_args[i]}" = -auth ] && XAUTHORITY=${xwayland_args[i + 1]}
    done
    [ -n "${DISPLAY:-}" ] && [ -n "${XAUTHORITY:-}" ] || fail "XWayland's display or authority file not found: ${xwayland_args[*]}"
    export DISPLAY XAUTHORITY
    log "DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY"
    # mutter manages the X display once it has named itself there and
    # published the work area.
    wm_up() {
        local check
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK) || return 1
        [[ $check =~ (0x[0-9a-f]+) ]] || return 1
        xprop -id "${BASH_REMATCH[1]}" -notype _NET_WM_NAME | grep -q '"' &&
            xprop -root -notype _NET_WORKAREA | grep -q ' = '
    }
    wait_for "mutter on XWayland" wm_up
fi

start_accessibility_bus
[ -z "$scale" ] || export QT_SCALE_FACTOR=$scale

run_command "$@"
