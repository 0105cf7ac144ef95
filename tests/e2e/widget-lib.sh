# shellcheck shell=bash
# Helpers for the end-to-end tests, sourced by each test script. The scripts
# run inside tests/harness/xsession.sh, which provides the X desktop.

set -euo pipefail

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ "$failures" = 0 ] && echo "PASS"
    exit $((failures > 0))
}
die() {
    echo "FAIL: $*" >&2
    [ -s "${widget_log:-/dev/null}" ] && { echo "--- widget output"; cat "$widget_log"; } >&2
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

screen_width=${XSESSION_SCREEN%x*}
screen_height=${XSESSION_SCREEN#*x}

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

# Prints "X Y WIDTH HEIGHT" of a window, X and Y on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# Prints the value of a window property as xprop shows it after "NAME = ".
window_property() {
    xprop -id "$1" -notype "$2" | sed -n "s/^$2 = //p"
}

# Prints "X Y WIDTH HEIGHT" of the work area, or the whole screen without one.
work_area() {
    local area
    area=$(xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA = //p')
    if [ -n "$area" ]; then
        echo "$area" | tr -d ' ' | cut -d, -f1-4 | tr , ' '
    else
        echo "0 0 $screen_width $screen_height"
    fi
}

# Prints "X Y WIDTH HEIGHT" of the taskbar's window, or nothing without one.
taskbar_geometry() {
    local id
    id=$(xdotool search --onlyvisible --class tint2 2>/dev/null | head -n 1) || true
    [ -z "$id" ] || window_geometry "$id"
}

# Takes a screenshot of a rectangle of the screen (what the user sees there,
# windows below included) into the file $1, one "X Y R G B" line per pixel.
screenshot() {
    local file=$1 x=$2 y=$3 width=$4 height=$5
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
