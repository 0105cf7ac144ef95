# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers for the end-to-end tests, sourced by each test script. The scripts
# run inside tests/harness/xsession.sh, which provides the X desktop.

set -euo pipefail
# A command that fails unchecked ends the test: say which, and where. Only in
# the test's own shell, not in the subshells of $(...), whose callers check.
set -E
trap '[ "$BASHPID" != $$ ] || echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: [$BASH_COMMAND] failed with status $?" >&2' ERR

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
show_widget_log() {
    [ -s "${widget_log:-/dev/null}" ] && { echo "--- widget output"; cat "$widget_log"; } >&2
    return 0
}
finish() {
    [ "$failures" = 0 ] && echo "PASS"
    [ "$failures" = 0 ] || show_widget_log
    exit $((failures > 0))
}
die() {
    echo "FAIL: $*" >&2
    show_widget_log
    exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND every 0.2 s until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# Starts the widget and waits until its window is mapped; sets widget_pid and
# widget_id (the widget's own X window, not the window manager's frame).
start_widget() {
    widget_log=$XSESSION_TMPDIR/widget.log
    "$1" >"$widget_log" 2>&1 &
    widget_pid=$!
    wait_until 20 widget_window_shown || die "the widget's window was not shown within 20 s"
}
widget_window_shown() {
    kill -0 "$widget_pid" 2>/dev/null || die "the widget exited early"
    widget_id=$(xdotool search --onlyvisible --pid "$widget_pid" 2>/dev/null | head -n 1)
    [ -n "$widget_id" ]
}

# Whether a process runs (a zombie that only waits to be reaped does not).
process_running() {
    [ -r "/proc/$1/stat" ] && ! awk '$3 == "Z" { exit 0 } { exit 1 }' "/proc/$1/stat" 2>/dev/null
}
# CPU time a process has used, user and system, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

# Prints "X Y WIDTH HEIGHT" of a window, X and Y on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# Prints the value of a window property as xprop shows it after "NAME = ".
window_property() {
    xprop -id "$1" -notype "$2" | sed -n "s/^$2 = //p"
}

# Prints "X Y WIDTH HEIGHT" of the primary monitor: the whole screen unless
# the session has several.
primary_monitor() {
    [[ $XSESSION_PRIMARY =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || die "no primary monitor [$XSESSION_PRIMARY]"
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# Prints "X Y WIDTH HEIGHT" of each taskbar panel, one a line (one for each
# monitor), or nothing without a taskbar.
taskbar_panels() {
    local id
    for id in $(xdotool search --onlyvisible --class "^$XSESSION_PANEL\$" 2>/dev/null || true); do
        window_geometry "$id"
    done
}

# Prints "X Y WIDTH HEIGHT" of the taskbar panel on the primary monitor, or
# nothing without one.
taskbar_geometry() {
    local mx my mw mh x y w h
    read -r mx my mw mh <<<"$(primary_monitor)"
    while read -r x y w h; do
        [ -n "$x" ] && [ "$x" -ge "$mx" ] && [ "$y" -ge "$my" ] &&
            [ $((x + w)) -le $((mx + mw)) ] && [ $((y + h)) -le $((my + mh)) ] && echo "$x $y $w $h" && return
    done <<<"$(taskbar_panels)"
    return 0
}

# Takes a screenshot of a rectangle of the screen (what the user sees there,
# windows below included) into the file $1, one "X Y R G B" line per pixel:
# from the X server, or where SCREENSHOT_TOOL names one (a program that takes
# X Y WIDTH HEIGHT and prints those lines), through it.
screenshot() {
    local file=$1 x=$2 y=$3 width=$4 height=$5
    if [ -n "${SCREENSHOT_TOOL:-}" ]; then
        "$SCREENSHOT_TOOL" "$x" "$y" "$width" "$height" >"$file"
        return
    fi
    import -window root -crop "${width}x${height}+${x}+${y}" +repage -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4 \5/p' >"$file"
}

# Prints "R G B" of pixel X Y of a screenshot file.
pixel() {
    awk -v x="$2" -v y="$3" '$1 == x && $2 == y { print $3, $4, $5; exit }' "$1"
}

# Whether "R G B" is within TOLERANCE of each of the expected channels.
colour_near() {
    local actual=$1 expected=$2 tolerance=$3
    awk -v a="$actual" -v e="$expected" -v t="$tolerance" 'BEGIN {
        if (split(a, p, " ") != 3 || split(e, q, " ") != 3) exit 1
        for (i = 1; i <= 3; i++) { d = p[i] - q[i]; if (d < -t || d > t) exit 1 }
    }'
}

# Waits until the widget's window has stopped moving into place, then sets
# widget_x, widget_y, widget_w and widget_h to its geometry.
settle_widget() {
    local before
    before=$(window_geometry "$widget_id")
    stable() {
        sleep 0.5
        local now
        now=$(window_geometry "$widget_id")
        [ "$now" = "$before" ] || { before=$now; return 1; }
    }
    wait_until 15 stable || die "the widget's window keeps moving"
    read -r widget_x widget_y widget_w widget_h <<<"$before"
}

# Starts the widget ZANTREL as a test begins with it: shown with 00:00:00 and
# settled in its place.
start_settled_widget() {
    start_widget "$1"
    wait_for_time 00:00:00 20 || die "time text is not 00:00:00"
    settle_widget
}

# Pointer actions at a point given in the widget's window pixels, as of the
# last settle_widget (or locate_widget).
locate_widget() { read -r widget_x widget_y widget_w widget_h <<<"$(window_geometry "$widget_id")"; }
pointer_to() { xdotool mousemove -- $((widget_x + $1)) $((widget_y + $2)); }
click_at() {
    pointer_to "$1" "$2"
    xdotool click "${3:-1}"
}

# Runs of one colour in a colour-watch record of the time text: "COLOUR
# MILLISECONDS" for each run that ended within the record, COLOUR red, white
# or none; only the samples from FROM_MS to TO_MS, when given.
blink_phases() {
    awk -v from="${2:--1}" -v to="${3:-1e15}" '$1 >= from && $1 <= to {
        c = $2 > 50 ? "red" : ($3 > 50 ? "white" : "none")
        if (c != last) { if (last != "") print last, $1 - since; last = c; since = $1 }
    }' "$1"
}
# check_blinking WHAT RECORD [FROM_MS TO_MS]: fails unless the time text
# blinks red and white in the record: the runs after the first (which the
# record's start cuts) alternate, about 500 ms each, allowing for a busy
# machine.
check_blinking() {
    local what=$1 phases inner reds whites
    phases=$(blink_phases "${@:2}")
    echo "$what: blink phases (colour, ms): $(tr '\n' ' ' <<<"$phases")"
    inner=$(sed '1d' <<<"$phases")
    reds=$(grep -c '^red' <<<"$inner" || true)
    whites=$(grep -c '^white' <<<"$inner" || true)
    if [ "$reds" -lt 1 ] || [ "$whites" -lt 1 ]; then
        fail "$what: the digits do not alternate red and white: $phases"
    elif ! awk '$1 == "none" || $2 < 250 || $2 > 900 { bad = 1 } END { exit bad }' <<<"$inner"; then
        fail "$what: blink phases are not about 500 ms each: $phases"
    fi
}

# The time text the widget shows, read over the accessibility bus.
shown_time() { "$read_widget" --pid "$widget_pid" --time --timeout 10; }
# Waits until the widget shows TEXT, up to SECONDS (default 10).
wait_for_time() { "$read_widget" --pid "$widget_pid" --wait-for "$1" --timeout "${2:-10}" >/dev/null; }
# Seconds in an HH:MM:SS text.
seconds_of() {
    local h m s
    IFS=: read -r h m s <<<"$1"
    echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}

# Clicks "x" and checks that the window is gone within 2 s, as a user sees
# it go, and that the process then ends within SECONDS (10 s unless given:
# a leak check at exit takes its time on a busy machine) with status 0.
exit_by_x() {
    local clicked gone
    pointer_to 169 5
    clicked=$(now_ms)
    xdotool click 1
    wait_until_ms 2000 widget_window_gone || die "\"x\": the window was still shown 2 s after the click"
    gone=$(now_ms)
    wait_until "${1:-10}" widget_ended || die "\"x\": the window went, but the process did not end within ${1:-10} s"
    echo "\"x\": the window gone $((gone - clicked)) ms after the click, the process $(($(now_ms) - clicked)) ms"
    expect_status_zero '"x"'
}
# expect_clean_end SECONDS WHAT [WHICH]: after WHAT ("x", "Exit") the widget
# (WHICH: "the widget" unless given) ends within SECONDS, with status 0. Its
# exit may take a while on a loaded machine, with a leak check in the
# sanitizer build.
expect_clean_end() {
    wait_until "$1" widget_ended || die "$2 did not end ${3:-the widget}"
    expect_status_zero "$2" "${3:-}"
}
# expect_status_zero WHAT [WHICH]: the ended widget's status was 0.
expect_status_zero() {
    local status=0
    wait "$widget_pid" || status=$?
    [ "$status" = 0 ] || fail "$1 ended ${2:-the widget} with status $status, expected 0"
}
widget_ended() { ! process_running "$widget_pid"; }
# Whether the widget's window is no longer shown: unmapped, destroyed, or its process gone.
widget_window_gone() {
    widget_ended || ! xwininfo -id "$widget_id" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# wait_until_ms MILLISECONDS COMMAND...: polls COMMAND every 50 ms until it succeeds.
wait_until_ms() {
    local deadline=$(($(now_ms) + $1))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# plug_pointer POINTER_TOOL: on a Wayland session, a pointer device of the
# tool's (kwin-pointer, wayland-pointer) held plugged in for the rest of the
# test, as a user's mouse stays; started before the widget. Without it the
# seat has a pointer only while one of the tool's runs lasts, every client
# binds its pointer anew each time, and a click sent before a loaded client
# has done so reaches nobody.
plug_pointer() {
    local said=$XSESSION_TMPDIR/pointer-plugged
    "$1" ready +86400000 >"$said" &
    plugged_pointer_pid=$!
    plugged() { grep -qs '^ready' "$said"; }
    wait_until 20 plugged || die "could not plug a pointer in"
}

# Milliseconds since an arbitrary start, for measuring.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether a screenshot can read what the screen shows: an X client cannot on
# XWayland, whose windows the Wayland compositor draws, but SCREENSHOT_TOOL may,
# unless it exits with 3: the session has no service to read the screen with.
screen_readable() {
    if [ -n "${SCREENSHOT_TOOL:-}" ]; then
        local status=0
        "$SCREENSHOT_TOOL" 0 0 1 1 >/dev/null 2>&1 || status=$?
        [ "$status" != 3 ]
    else
        import -window root -crop 1x1+0+0 txt:- >/dev/null 2>&1
    fi
}

# Whether the time shown is below SECONDS and above zero: a countdown started
# from SECONDS runs. Each text shows for a second only, which a poll on a
# loaded machine can miss, so no one text is waited for.
counting_down_from() {
    local left
    left=$(seconds_of "$(shown_time)") || return 1
    [ "$left" -lt "$1" ] && [ "$left" -gt 0 ]
}
