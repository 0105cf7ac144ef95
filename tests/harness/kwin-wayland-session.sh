#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private KDE Wayland session: KWin
# (kwin_wayland --virtual) as a Wayland compositor on one virtual output, with
# a rootless XWayland that KWin manages as the X window manager (or, with
# --no-xwayland, no X server at all), a D-Bus session bus and the
# accessibility bus. Waits until all of them are ready, runs the command with
# WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS set, and with XWayland also
# DISPLAY, stops everything it started and exits with the command's status.
#
#   kwin-wayland-session.sh [--no-xwayland] [--screen WxH] [--trust PROGRAM]... -- COMMAND...
#
# KWin hides some of its Wayland globals (org_kde_kwin_fake_input,
# org_kde_plasma_window_management ...) and D-Bus services from every client
# but those whose desktop file asks for them; --trust PROGRAM installs such a
# desktop file for PROGRAM in the session's own data folder, as a KDE program
# that sends input or takes screenshots has one.
#
# QT_QPA_PLATFORM is left unset: the program picks its platform itself. KWin
# runs on its defaults: no settings of the user's reach it, nor of any other
# session. The command also gets what xsession.sh gives its commands:
# XSESSION_SCREEN, XSESSION_MONITORS and XSESSION_PRIMARY (the one output,
# WxH+0+0), XSESSION_TASKBAR (none), XSESSION_TASKBAR_SIZE (0), XSESSION_WM
# (kwin-wayland, or kwin-wayland-no-x), XSESSION_PANEL (none) and
# XSESSION_TMPDIR (a scratch folder removed afterwards). Set XSESSION_VERBOSE=1
# to see the services' logs.
set -euo pipefail

# Seconds to wait for each service; KWin and XWayland take a few on a busy
# machine.
ready_timeout=30

xwayland=1
screen=1280x800
trusted=()
usage() {
    echo "usage: ${0##*/} [--no-xwayland] [--screen WxH] [--trust PROGRAM]... -- COMMAND..." >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
    --no-xwayland) xwayland=0; shift ;;
    --screen) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
    --trust) [ $# -ge 2 ] || usage; trusted+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) usage ;;
    esac
done
[ $# -gt 0 ] || usage
[[ $screen =~ ^([0-9]+)x([0-9]+)$ ]] || usage
screen_width=${BASH_REMATCH[1]} screen_height=${BASH_REMATCH[2]}

for tool in kwin_wayland dbus-daemon dbus-send setsid; do
    command -v "$tool" >/dev/null || { echo "kwin-wayland-session: $tool is not installed" >&2; exit 2; }
done
if [ "$xwayland" = 1 ]; then
    for tool in Xwayland xprop; do
        command -v "$tool" >/dev/null || { echo "kwin-wayland-session: $tool is not installed" >&2; exit 2; }
    done
fi
for program in "${trusted[@]}"; do
    [ -x "$program" ] || { echo "kwin-wayland-session: $program is not a program" >&2; exit 2; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kwin-wayland-session.XXXXXX")
export XSESSION_MARK=$tmp
service_pids=()
session_name="kwin-wayland-session"
# shellcheck source=session-lib.sh
source "$(dirname "$0")/session-lib.sh"

stop_all() { stop_compositor_session; }
trap_exit

use_private_folders
export XSESSION_TMPDIR=$tmp XSESSION_SCREEN=$screen XSESSION_MONITORS=$screen+0+0 XSESSION_PRIMARY=$screen+0+0
export XSESSION_TASKBAR=none XSESSION_TASKBAR_SIZE=0 XSESSION_PANEL=none
[ "$xwayland" = 1 ] && export XSESSION_WM=kwin-wayland || export XSESSION_WM=kwin-wayland-no-x
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
unset QT_QPA_PLATFORM XDG_MENU_PREFIX

# Desktop files that grant the trusted programs KWin's restricted interfaces;
# KWin matches a client by its executable's path and contents. KWin finds them
# through KDE's service cache, which KDE Frameworks 6 fills only with the
# programs of an applications menu; Plasma brings one, this session its own.
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME/menus"
cat >"$XDG_CONFIG_HOME/menus/applications.menu" <<'EOF'
<Menu>
    <Name>Applications</Name>
    <DefaultAppDirs/>
    <Include><All/></Include>
</Menu>
EOF
for program in "${trusted[@]}"; do
    path=$(readlink -f "$program")
    cat >"$XDG_DATA_HOME/applications/trusted-${path##*/}.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=${path##*/}
Exec=$path
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,org_kde_plasma_window_management
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2
EOF
done

start_session_bus
# Debian's kwin_wayland carries a file capability (to raise its scheduling
# limits) that a container without that capability in its bounding set cannot
# grant: the kernel then refuses to start it at all. A copy of it has no
# capability and runs the same, with the usual limits.
kwin=kwin_wayland
if ! kwin_wayland --version >/dev/null 2>&1; then
    mkdir "$tmp/bin"
    cp "$(command -v kwin_wayland)" "$tmp/bin/kwin_wayland"
    kwin=$tmp/bin/kwin_wayland
    log "kwin_wayland cannot start here; running a copy without its file capability"
fi
kwin_options=(--virtual --width "$screen_width" --height "$screen_height" --socket wayland-0
    --no-lockscreen --no-global-shortcuts --no-kactivities)
[ "$xwayland" = 0 ] || kwin_options+=(--xwayland)
start kwin "$kwin" "${kwin_options[@]}"
kwin_pid=$started_pid
# Up once its Wayland socket is there and it has taken its name on the bus,
# which it does once its workspace is set up.
kwin_ended=0
compositor_up() {
    service_running "$kwin_pid" || { kwin_ended=1; return 0; }
    [ -S "$XDG_RUNTIME_DIR/wayland-0" ] && name_owned org.kde.KWin
}
wait_for "the compositor" compositor_up
if [ "$kwin_ended" = 1 ]; then
    status=0
    wait "$kwin_pid" || status=$?
    fail "kwin_wayland ended with status $status"
fi
export WAYLAND_DISPLAY=wayland-0

if [ "$xwayland" = 1 ]; then
    # KWin takes the first free X display itself: it makes the display's
    # sockets and lock file, which holds KWin's own process id, and hands the
    # sockets to XWayland. KWin 5 starts XWayland at once, KWin 6 only when
    # the first X client connects (the check below is one). KWin gives
    # XWayland no authority file, so local clients need none.
    kwin_display() {
        local lock owner
        for lock in /tmp/.X[0-9]*-lock; do
            read -r owner <"$lock" 2>/dev/null || continue
            if grep -qxF "$owner" <(marked_pids); then
                DISPLAY=${lock#/tmp/.X}
                DISPLAY=:${DISPLAY%-lock}
                return 0
            fi
        done
        return 1
    }
    wait_for "KWin's X display" kwin_display
    export DISPLAY
    log "DISPLAY=$DISPLAY"
    # KWin manages the X display once it has named itself there.
    wm_up() {
        local check
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK) || return 1
        [[ $check =~ (0x[0-9a-f]+) ]] || return 1
        xprop -id "${BASH_REMATCH[1]}" -notype _NET_WM_NAME | grep -q '"'
    }
    wait_for "KWin on XWayland" wm_up
fi

start_accessibility_bus

run_command "$@"
