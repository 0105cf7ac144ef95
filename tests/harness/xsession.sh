#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a private desktop: an Xvfb server on a free display,
# a window manager (openbox by default), a taskbar on the chosen edge (tint2 by
# default), a D-Bus session bus and the accessibility bus. Waits until all of them are ready, runs the command with
# DISPLAY and DBUS_SESSION_BUS_ADDRESS set, stops everything it started and
# exits with the command's status.
#
#   xsession.sh [--taskbar bottom|top|left|none] [--wm openbox|xfwm4|kwin|mutter|i3|none | --no-wm]
#               [--panel tint2|xfce4-panel|i3bar]
#               [--screen WxH | --screens WxH,WxH... [--primary N]]
#               [--scale N] [--screen-scales N,N...] [--sound pulseaudio|pipewire] -- COMMAND...
#
# The window managers: openbox, xfwm4 (its compositor off), KWin (kwin_x11,
# compositing off), mutter (--x11, which always composites) and i3 (tiling,
# from a minimal configuration of the session's own); --no-wm is --wm none.
# The taskbars: tint2, or xfce4-panel with only a task list, along the bottom
# or the top of a single monitor; under i3 its own bar, i3bar, there too.
#
# --screens lays several monitors of the given sizes side by side, tops
# aligned, on one wide screen split by RandR monitors; the Nth (from 1, the
# first by default) is the primary one, and the taskbar runs along each.
# --screen-scales gives each of those monitors its own scale for the command
# (QT_SCREEN_SCALE_FACTORS, by the monitors' names: monitor-1, monitor-2...);
# the command gets them as XSESSION_SCREEN_SCALES, in XSESSION_MONITORS' order.
#
# --sound chooses the private sound server that the command's sound tests
# start (tests/sound/sound-server.sh): it is exported as SOUND_SERVER.
#
# The command also gets XSESSION_SCREEN (WxH of the whole screen),
# XSESSION_MONITORS (each monitor as WxH+X+Y, space-separated),
# XSESSION_PRIMARY (the primary monitor, WxH+X+Y), XSESSION_TASKBAR (edge),
# XSESSION_TASKBAR_SIZE (thickness in pixels), XSESSION_WM, XSESSION_PANEL
# (the taskbar's program, also its X window class), XSESSION_XVFB_PID (the X
# server's process, for tests of its loss) and XSESSION_TMPDIR (a scratch
# folder removed afterwards). Set XSESSION_VERBOSE=1 to see the services' logs.
set -euo pipefail

readonly panel_thickness=30
# Seconds to wait for each service; tint2 alone waits about 15 s for a window
# manager before it gives up and shows itself.
ready_timeout=20

taskbar=bottom
wm=openbox
panel=
screen=
screens=
primary=1
scale=
screen_scales=
sound=pulseaudio
usage() {
    echo "usage: ${0##*/} [--taskbar bottom|top|left|none] [--wm openbox|xfwm4|kwin|mutter|i3|none | --no-wm]" \
        "[--panel tint2|xfce4-panel|i3bar] [--screen WxH | --screens WxH,WxH... [--primary N]] [--scale N]" \
        "[--screen-scales N,N...] [--sound pulseaudio|pipewire] -- COMMAND..." >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
    --taskbar) [ $# -ge 2 ] || usage; taskbar=$2; shift 2 ;;
    --no-wm) wm=none; shift ;;
    --wm) [ $# -ge 2 ] || usage; wm=$2; shift 2 ;;
    --panel) [ $# -ge 2 ] || usage; panel=$2; shift 2 ;;
    --screen) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
    --screens) [ $# -ge 2 ] || usage; screens=$2; shift 2 ;;
    --primary) [ $# -ge 2 ] || usage; primary=$2; shift 2 ;;
    --scale) [ $# -ge 2 ] || usage; scale=$2; shift 2 ;;
    --screen-scales) [ $# -ge 2 ] || usage; screen_scales=$2; shift 2 ;;
    --sound) [ $# -ge 2 ] || usage; sound=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
    esac
done
[ $# -gt 0 ] || usage
case $taskbar in bottom | top | left | none) ;; *) usage ;; esac
case $wm in openbox | xfwm4 | kwin | mutter | i3 | none) ;; *) usage ;; esac
# i3 shows its own bar, and only it shows one.
if [ "$wm" = i3 ]; then : "${panel:=i3bar}"; else : "${panel:=tint2}"; fi
case $panel in tint2 | xfce4-panel | i3bar) ;; *) usage ;; esac
{ [ "$wm" = i3 ] && [ "$panel" = i3bar ] && [[ $taskbar =~ ^(bottom|top|none)$ ]]; } ||
    { [ "$wm" != i3 ] && [ "$panel" != i3bar ]; } || usage
case $sound in pulseaudio | pipewire) ;; *) usage ;; esac
[ -z "$screen" ] || [ -z "$screens" ] || usage
# The monitors as WxH+X+Y, left to right; the screen holds them all.
monitors=()
screen_w=0 screen_h=0
for size in ${screens//,/ }; do
    [[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || usage
    monitors+=("$size+$screen_w+0")
    screen_w=$((screen_w + BASH_REMATCH[1]))
    [ "${BASH_REMATCH[2]}" -le "$screen_h" ] || screen_h=${BASH_REMATCH[2]}
done
if [ ${#monitors[@]} -eq 0 ]; then
    [[ ${screen:=1280x800} =~ ^([0-9]+)x([0-9]+)$ ]] || usage
    screen_w=${BASH_REMATCH[1]} screen_h=${BASH_REMATCH[2]}
    monitors=("$screen+0+0")
fi
[[ $primary =~ ^[0-9]+$ ]] && [ "$primary" -ge 1 ] && [ "$primary" -le ${#monitors[@]} ] || usage
screen=${screen_w}x$screen_h
readonly screen screen_w screen_h monitors primary
[ -z "$scale" ] || [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage
# One scale for each monitor of --screens, as Qt names them.
qt_screen_scales=
if [ -n "$screen_scales" ]; then
    IFS=, read -r -a scales <<<"$screen_scales"
    [ ${#scales[@]} = ${#monitors[@]} ] && [ ${#monitors[@]} -gt 1 ] || usage
    for i in "${!scales[@]}"; do
        [[ ${scales[i]} =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage
        qt_screen_scales+="${qt_screen_scales:+;}monitor-$((i + 1))=${scales[i]}"
    done
fi
# xfce4-panel and i3bar run here along the bottom or top of one monitor only.
[ "$panel" = tint2 ] || { [ ${#monitors[@]} = 1 ] && [[ $taskbar =~ ^(bottom|top|none)$ ]]; } || usage

for tool in Xvfb xprop xdotool xrandr dbus-daemon setsid; do
    command -v "$tool" >/dev/null || { echo "xsession: $tool is not installed" >&2; exit 2; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
# Every process started from here on carries this mark in its environment, so
# that the clean-up can find the ones that detached themselves from their
# process group (bus-activated services, daemons that fork).
export XSESSION_MARK=$tmp
service_pids=()

session_name=xsession
# shellcheck source=session-lib.sh
source "$(dirname "$0")/session-lib.sh"

stop_all() {
    local status=$? pid clients=()
    trap - EXIT INT TERM HUP
    # Clients first, so that none of them sees the X server vanish under it.
    # Each service leads a process group of its own; the marks find the rest.
    for pid in "${service_pids[@]}" $(marked_pids); do
        [ "$pid" = "${xvfb_pid:-}" ] && continue
        [[ " ${service_pids[*]} " == *" $pid "* ]] && clients+=("-$pid") || clients+=("$pid")
    done
    terminate "${clients[@]}"
    [ -z "${xvfb_pid:-}" ] || terminate "-$xvfb_pid"
    end_session "$status"
}
trap_exit

use_private_folders
export XSESSION_TMPDIR=$tmp XSESSION_SCREEN=$screen XSESSION_TASKBAR=$taskbar
export XSESSION_MONITORS="${monitors[*]}" XSESSION_PRIMARY=${monitors[primary - 1]}
export XSESSION_TASKBAR_SIZE=$panel_thickness XSESSION_WM=$wm XSESSION_PANEL=$panel
export SOUND_SERVER=$sound
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER

# X server: -displayfd makes Xvfb pick a free display itself and write its
# number once it accepts connections, so parallel sessions never collide.
exec {display_fd}>"$tmp/display"
start xvfb Xvfb -displayfd "$display_fd" -screen 0 "${screen}x24" -nolisten tcp -noreset
xvfb_pid=$started_pid
export XSESSION_XVFB_PID=$xvfb_pid
exec {display_fd}>&-
display_written() { grep -q '^[0-9]\+$' "$tmp/display"; }
wait_for "the X server" display_written
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
log "DISPLAY=$DISPLAY"

# Several monitors: RandR monitors split the screen, each WxH+X+Y with its
# size in millimetres at 96 dots per inch. The primary one holds the server's
# only output, made the primary output; the others hold none.
if [ ${#monitors[@]} -gt 1 ]; then
    output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
    [ -n "$output" ] || fail "the X server has no RandR output"
    for i in "${!monitors[@]}"; do
        [[ ${monitors[i]} =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
        w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
        [ $((i + 1)) = "$primary" ] && holds=$output || holds=none
        xrandr --setmonitor "monitor-$((i + 1))" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$holds" >/dev/null ||
            fail "could not set up monitor ${monitors[i]}"
    done
    xrandr --output "$output" --primary || fail "could not make $output the primary output"
fi

# Session bus, then the accessibility bus that toolkits register with.
start_session_bus
at_spi_launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && at_spi_launcher=$candidate && break
done
if [ -n "$at_spi_launcher" ]; then
    start at-spi "$at_spi_launcher" --launch-immediately
    a11y_bus_up() { xprop -root AT_SPI_BUS | grep -q '= "'; }
    wait_for "the accessibility bus" a11y_bus_up
fi
# The window manager. Each is up once it has named itself on its check window;
# all but KWin, which leaves the work area unset until a panel reserves an
# edge, and i3, which publishes none, also once they have published the work
# area.
if [ "$wm" != none ]; then
    case $wm in
    openbox) start openbox openbox --sm-disable ;;
    xfwm4) start xfwm4 xfwm4 --compositor=off ;;
    kwin) start kwin env KWIN_COMPOSE=N kwin_x11 ;;
    # Its settings from GSettings' defaults, kept in memory.
    mutter) start mutter env GSETTINGS_BACKEND=memory mutter --x11 --sm-disable ;;
    i3)
        # i3's own defaults (floating_minimum_size among them), and with a
        # taskbar its bar along that edge, which i3 starts itself.
        mkdir -p "$tmp/config/i3"
        printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$tmp/config/i3/config"
        [ "$taskbar" = none ] || printf 'bar {\n    position %s\n}\n' "$taskbar" >>"$tmp/config/i3/config"
        start i3 i3 -c "$tmp/config/i3/config"
        ;;
    esac
    wm_up() {
        local check
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK) || return 1
        [[ $check =~ (0x[0-9a-f]+) ]] || return 1
        xprop -id "${BASH_REMATCH[1]}" -notype _NET_WM_NAME | grep -q '"' || return 1
        [[ $wm =~ ^(kwin|i3)$ ]] || xprop -root -notype _NET_WORKAREA | grep -q ' = '
    }
    wait_for "the window manager" wm_up
fi

if [ "$taskbar" != none ]; then
    if [ "$panel" = i3bar ]; then
        : # i3 has started it
    elif [ "$panel" = tint2 ]; then
        case $taskbar in
        bottom) position="bottom center horizontal" size="100% $panel_thickness" ;;
        top) position="top center horizontal" size="100% $panel_thickness" ;;
        left) position="center left vertical" size="100% $panel_thickness" ;;
        esac
        mkdir -p "$tmp/config/tint2"
        cat >"$tmp/config/tint2/tint2rc" <<EOF
panel_items = T
panel_position = $position
panel_size = $size
panel_monitor = all
panel_margin = 0 0
panel_padding = 0 0 0
panel_layer = top
panel_dock = 0
panel_background_id = 0
wm_menu = 0
autohide = 0
strut_policy = follow_size
taskbar_mode = single_desktop
mouse_left = toggle_iconify
EOF
        start tint2 tint2 -c "$tmp/config/tint2/tint2rc"
    else
        # One panel across the edge holding only a task list. The panel asks
        # xfconfd for its settings over the session bus, which starts it with
        # the bus's environment, and xfconfd reads them only from the
        # XDG_CONFIG_HOME it was started with: this session's.
        case $taskbar in bottom) snap=10 ;; top) snap=6 ;; esac
        channels=$tmp/config/xfce4/xfconf/xfce-perchannel-xml
        mkdir -p "$channels"
        cat >"$channels/xfce4-panel.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=$snap;x=0;y=0"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="100"/>
      <property name="size" type="uint" value="$panel_thickness"/>
      <property name="mode" type="uint" value="0"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
  </property>
</channel>
EOF
        xfconf_up() { dbus-send --session --print-reply --dest=org.xfce.Xfconf /org/xfce/Xfconf org.xfce.Xfconf.ListChannels; }
        wait_for "the settings daemon" xfconf_up
        start xfce4-panel xfce4-panel --disable-wm-check
    fi
    # The thickness a shown panel window reserves along the taskbar's edge.
    panel_strut() {
        local id values
        for id in $(xdotool search --class "^$panel\$"); do
            xwininfo -id "$id" | grep -q IsViewable || continue
            values=$(xprop -id "$id" -notype _NET_WM_STRUT_PARTIAL) || continue
            [[ $values =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || continue
            case $taskbar in
            left) echo "${BASH_REMATCH[1]}" ;;
            top) echo "${BASH_REMATCH[3]}" ;;
            bottom) echo "${BASH_REMATCH[4]}" ;;
            esac
            return 0
        done
        return 1
    }
    # With a window manager and one monitor the panel is up once the work area
    # leaves out what it reserves. Otherwise, once each monitor's panel has
    # announced its strut and, with a window manager, been taken on by it
    # (which updates the work area there and then); i3 keeps its bar off
    # its client list and publishes no work area, so there once it shows.
    panel_up() {
        if [[ ! $wm =~ ^(none|i3)$ ]] && [ ${#monitors[@]} = 1 ]; then
            local area x y w h t
            t=$(panel_strut) || return 1
            area=$(xprop -root -notype _NET_WORKAREA) || return 1
            [[ $area =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || return 1
            x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]} w=${BASH_REMATCH[3]} h=${BASH_REMATCH[4]}
            case $taskbar in
            bottom) [ "$x $y $w $h" = "0 0 $screen_w $((screen_h - t))" ] ;;
            top) [ "$x $y $w $h" = "0 $t $screen_w $((screen_h - t))" ] ;;
            left) [ "$x $y $w $h" = "$t 0 $((screen_w - t)) $screen_h" ] ;;
            esac
        else
            local id clients panels=0
            clients=$(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null || true)
            for id in $(xdotool search --class "^$panel\$"); do
                xprop -id "$id" _NET_WM_STRUT_PARTIAL | grep -q '=' && xwininfo -id "$id" | grep -q IsViewable || continue
                [[ $wm =~ ^(none|i3)$ ]] || [[ "$clients," == *" $(printf '0x%x' "$id"),"* ]] || continue
                panels=$((panels + 1))
            done
            [ "$panels" -ge ${#monitors[@]} ]
        fi
    }
    [ "$wm" != none ] || ready_timeout=45
    wait_for "the taskbar" panel_up
    XSESSION_TASKBAR_SIZE=$(panel_strut)
fi

# For the command alone: the window managers and panels keep their own scale.
# The program picks its platform itself, as it does on a user's X desktop.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
[ -z "$scale" ] || export QT_SCALE_FACTOR=$scale
[ -z "$qt_screen_scales" ] || export QT_SCREEN_SCALE_FACTORS=$qt_screen_scales XSESSION_SCREEN_SCALES=${screen_scales//,/ }

run_command "$@"
