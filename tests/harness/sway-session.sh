#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private sway session: sway headless with one
# output, a swaybar along its bottom edge, XWayland for X clients (or, with
# --no-x11, no X server), a D-Bus session bus and the accessibility bus.
# Waits until all of them are ready, runs the command with WAYLAND_DISPLAY
# (the socket's full path), SWAYSOCK and DBUS_SESSION_BUS_ADDRESS set, and with
# XWayland also DISPLAY, as a sway session gives its clients; stops everything
# it started and exits with the command's status.
#
#   sway-session.sh [--no-x11] [--screen WxH] [--outputs N] -- COMMAND...
#
# With --outputs N (and --no-x11), the command's sway is a second one, nested
# on the Wayland backend inside the headless one: N outputs of WxH side by
# side, each a window of the outer sway, which the command may close to take
# its output away (swaymsg -s "$SWAY_HOST_SOCK" '[title="wlroots - WL-1"]
# kill'); `swaymsg create_output` plugs in a new one. XSESSION_MONITORS lists
# them and XSESSION_PRIMARY is the first.
#
# sway will not run as root: it runs as the user nobody, the command as the
# caller. The session runs in a mount namespace of its own whose X socket
# folder is private, so that XWayland takes its display there without meeting
# another session's sockets; its display number still comes from the shared
# lock files, so it never collides with an X server outside. QT_QPA_PLATFORM
# is left unset: the program picks its platform itself. The command also gets
# what xsession.sh gives its commands: XSESSION_SCREEN, XSESSION_MONITORS and
# XSESSION_PRIMARY (the one output, WxH+0+0), XSESSION_TASKBAR (bottom),
# XSESSION_TASKBAR_SIZE (the height the bar reserves, read from sway),
# XSESSION_WM (sway-wayland, or sway-wayland-no-x11), XSESSION_PANEL (swaybar)
# and XSESSION_TMPDIR (a scratch folder removed afterwards). Set
# XSESSION_VERBOSE=1 to see the services' logs.
set -euo pipefail

# Seconds to wait for each service; sway and XWayland take a few on a busy
# machine.
ready_timeout=${ready_timeout:-30}
# The unprivileged user that runs the compositor and its bar.
sway_user=nobody

x11=1
screen=1280x800
outputs=0
usage() {
    echo "usage: ${0##*/} [--no-x11] [--screen WxH] [--outputs N] -- COMMAND..." >&2
    exit 2
}
arguments=("$@")
while [ $# -gt 0 ]; do
    case $1 in
    --no-x11) x11=0; shift ;;
    --screen) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
    --outputs) [ $# -ge 2 ] || usage; outputs=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
    esac
done
[ $# -gt 0 ] || usage
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || usage
[[ $outputs =~ ^[0-9]$ ]] || usage
[ "$outputs" = 0 ] || [ "$x11" = 0 ] || usage

for tool in sway swaybar swaymsg dbus-daemon dbus-send setsid setpriv unshare jq; do
    command -v "$tool" >/dev/null || { echo "sway-session: $tool is not installed" >&2; exit 2; }
done
if [ "$x11" = 1 ]; then
    for tool in Xwayland xprop xhost; do
        command -v "$tool" >/dev/null || { echo "sway-session: $tool is not installed" >&2; exit 2; }
    done
fi

# Into the mount namespace of its own first, then on.
if [ "${SWAY_SESSION_NAMESPACE:-}" != "$$" ]; then
    [ "$(id -u)" = 0 ] || { echo "sway-session: needs root, for its mount namespace and its user" >&2; exit 2; }
    exec unshare --mount --propagation private -- env SWAY_SESSION_NAMESPACE=$$ "$0" "${arguments[@]}"
fi
unset SWAY_SESSION_NAMESPACE
# A machine that never booted (a container, a chroot) may have no socket folder to mount over.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
mount -t tmpfs -o mode=1777 sway-session-x11 /tmp/.X11-unix

tmp=$(mktemp -d "${TMPDIR:-/tmp}/sway-session.XXXXXX")
chmod 755 "$tmp"
export XSESSION_MARK=$tmp
service_pids=()
session_name=sway-session
# shellcheck source=session-lib.sh
source "$(dirname "$0")/session-lib.sh"

stop_all() { stop_compositor_session; }
trap_exit

use_private_folders
# The compositor's own runtime folder, which only its user may enter.
sway_runtime=$tmp/sway-runtime
mkdir -m 700 "$sway_runtime"
chown "$sway_user:" "$sway_runtime"
export XSESSION_TMPDIR=$tmp XSESSION_SCREEN=$screen XSESSION_MONITORS=$screen+0+0 XSESSION_PRIMARY=$screen+0+0
export XSESSION_TASKBAR=bottom XSESSION_PANEL=swaybar
[ "$x11" = 1 ] && export XSESSION_WM=sway-wayland || export XSESSION_WM=sway-wayland-no-x11
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
unset QT_QPA_PLATFORM

start_session_bus

# sway's defaults, one output of the chosen size and a bar at the bottom that
# shows a clock, as a user's would.
[ "$x11" = 1 ] && xwayland=enable || xwayland=disable
# Nested, the headless output holds the inner sway's outputs as floating
# windows of their own size, side by side as monitors are, never one over
# another: sway 1.10 sends no frame events to a window that another covers
# whole, and the output it holds would then never draw again (nor grim read
# it). Odd outputs (WL-1, WL-3 plugged in later) go left, even ones right.
outer_screen=$screen outer_places=
if [ "$outputs" != 0 ]; then
    outer_screen=$((2 * ${screen%x*}))x$((${screen#*x} + 200))
    outer_places="for_window [app_id=\"wlroots\" title=\"WL-[0-9]*[13579]\$\"] border none, move position 0 0
for_window [app_id=\"wlroots\" title=\"WL-[0-9]*[02468]\$\"] border none, move position ${screen%x*} 0"
fi
cat >"$tmp/sway.config" <<CONFIG
output HEADLESS-1 mode $outer_screen
xwayland $xwayland
for_window [app_id="wlroots"] floating enable
$outer_places
bar {
    position bottom
    tray_output none
    status_command while date +%H:%M:%S; do sleep 1; done
}
CONFIG
chmod 644 "$tmp/sway.config"
start sway env HOME="$tmp" XDG_RUNTIME_DIR="$sway_runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman setpriv --reuid "$sway_user" --regid "$(id -g "$sway_user")" --clear-groups \
    sway -c "$tmp/sway.config"
sway_pid=$started_pid
compositor_up() {
    service_running "$sway_pid" || fail "sway ended"
    local socket
    socket=$(find "$sway_runtime" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
    SWAYSOCK=$(find "$sway_runtime" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
    [ -n "$socket" ] && [ -n "$SWAYSOCK" ] || return 1
    WAYLAND_DISPLAY=$socket
    export SWAYSOCK
    # The bar is up once it has taken its place on the output: the
    # workspace's area then stops short of the output's bottom.
    [ "$(swaymsg -t get_workspaces -r | jq '.[0].rect.height')" -lt "${outer_screen#*x}" ]
}
wait_for "sway and its bar" compositor_up
export WAYLAND_DISPLAY

if [ "$outputs" != 0 ]; then
    # The command's sway, a client of the headless one, its outputs side by
    # side, each with the same bar.
    {
        for i in $(seq "$outputs"); do
            echo "output WL-$i mode $screen position $(((i - 1) * ${screen%x*})) 0"
        done
        sed -n '/^xwayland/,$p' "$tmp/sway.config" | grep -v '^for_window'
    } >"$tmp/nested.config"
    chmod 644 "$tmp/nested.config"
    export SWAY_HOST_SOCK=$SWAYSOCK
    start nested-sway env HOME="$tmp" XDG_RUNTIME_DIR="$sway_runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        WLR_BACKENDS=wayland WLR_WL_OUTPUTS="$outputs" WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        setpriv --reuid "$sway_user" --regid "$(id -g "$sway_user")" --clear-groups sway -c "$tmp/nested.config"
    nested_pid=$started_pid
    nested_up() {
        service_running "$nested_pid" || fail "the nested sway ended"
        local socket
        socket=$(find "$sway_runtime" -maxdepth 1 -name 'wayland-*' -type s ! -name "${WAYLAND_DISPLAY##*/}" | head -n 1)
        SWAYSOCK=$(find "$sway_runtime" -maxdepth 1 -name 'sway-ipc.*' -type s ! -name "${SWAY_HOST_SOCK##*/}" | head -n 1)
        [ -n "$socket" ] && [ -n "$SWAYSOCK" ] || return 1
        nested_display=$socket
        # Each output's bar has taken its place.
        [ "$(swaymsg -t get_workspaces -r | jq --argjson h "${screen#*x}" '[.[] | select(.rect.height < $h)] | length')" = "$outputs" ]
    }
    wait_for "the nested sway, its $outputs outputs and their bars" nested_up
    WAYLAND_DISPLAY=$nested_display
    export SWAYSOCK
    # sway 1.10 on the Wayland backend starts with its second output wedged:
    # it draws no frame, and a screenshot of it waits for ever, until a
    # configuration is applied to it. Its own position, applied again, is one.
    for i in $(seq "$outputs"); do
        swaymsg -q output "WL-$i" position $(((i - 1) * ${screen%x*})) 0
    done
    outputs_draw() {
        local name
        for name in $(swaymsg -t get_outputs -r | jq -r '.[].name'); do
            timeout 5 grim -o "$name" - >/dev/null || return 1
        done
    }
    wait_for "each nested output to draw" outputs_draw
    XSESSION_MONITORS=$(swaymsg -t get_outputs -r | jq -r '[.[] | .rect | "\(.width)x\(.height)+\(.x)+\(.y)"] | join(" ")')
    XSESSION_PRIMARY=${XSESSION_MONITORS%% *}
    XSESSION_WM=sway-wayland-nested
    export XSESSION_MONITORS XSESSION_PRIMARY XSESSION_WM
fi
XSESSION_TASKBAR_SIZE=$((${screen#*x} - $(swaymsg -t get_workspaces -r | jq '.[0].rect.height')))
export XSESSION_TASKBAR_SIZE
log "WAYLAND_DISPLAY=$WAYLAND_DISPLAY SWAYSOCK=$SWAYSOCK bar $XSESSION_TASKBAR_SIZE px"

if [ "$x11" = 1 ]; then
    # XWayland's socket is the only one in this session's socket folder; sway
    # starts the server itself when the first X client connects.
    xwayland_socket() {
        local socket
        for socket in /tmp/.X11-unix/X*; do
            [ -S "$socket" ] && DISPLAY=:${socket##*/X} && return 0
        done
        return 1
    }
    wait_for "XWayland's socket" xwayland_socket
    export DISPLAY
    # XWayland lets in the compositor's user alone; the command runs as the
    # caller, as a user's clients run as the compositor's user.
    as_sway_user() { setpriv --reuid "$sway_user" --regid "$(id -g "$sway_user")" --clear-groups "$@"; }
    caller_let_in() { as_sway_user xhost "+si:localuser:$(id -un)"; }
    wait_for "XWayland" caller_let_in
    x_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id # 0x"; }
    wait_for "sway's window manager on XWayland" x_up
    log "DISPLAY=$DISPLAY"
fi

start_accessibility_bus

run_command "$@"
