# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers for the tests on a KWin Wayland session (kwin-wayland-session.sh),
# sourced after widget-lib.sh, with kwin_pointer, kwin_windows and
# kwin_screenshot set to the harness's tools: KWin's own view of the widget's window, which holds for a
# Wayland window as for an X one, and clicks sent as KWin's own pointer.
# The tests that start a countdown call kwin_watch_windows before the widget starts.

# KWin's layer of windows kept above (KWin::AboveLayer), the top layer of layer
# surfaces and windows that keep above: 4 in KWin 5, 3 in KWin 6, which has no
# dock layer below it.
kwin_above_layer() {
    local version
    version=$(dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.supportInformation |
        sed -n 's/^ *KWin version: \([0-9]*\)\..*/\1/p' | head -n 1)
    case $version in
    5) echo 4 ;;
    6) echo 3 ;;
    *) return 1 ;;
    esac
}

# KWin's line for the widget's window (kwin-windows' fields), or nothing.
kwin_widget_line() { "$kwin_windows" | awk -v pid="$widget_pid" '$5 == pid' | head -n 1; }
# "X Y WIDTH HEIGHT" of the widget's window as KWin has it.
kwin_widget_geometry() { kwin_widget_line | cut -d' ' -f1-4; }

# Waits until KWin shows the widget's window and it has stopped moving, then
# sets widget_x, widget_y, widget_w and widget_h.
kwin_settle_widget() {
    local before now
    listed() { before=$(kwin_widget_geometry) && [ -n "$before" ]; }
    wait_until 20 listed || die "KWin lists no window of the widget (pid $widget_pid)"
    kwin_stable() {
        sleep 0.5
        now=$(kwin_widget_geometry)
        [ "$now" = "$before" ] || { before=$now; return 1; }
    }
    wait_until 15 kwin_stable || die "the widget's window keeps moving"
    read -r widget_x widget_y widget_w widget_h <<<"$before"
}

# kwin_click X Y: clicks at a point of the widget's window, in its pixels.
kwin_click() { "$kwin_pointer" $((widget_x + $1)),$((widget_y + $2)) click; }

# Keeps KWin's word on each window it adds and each it starts painting
# (kwin-windows --watch) in $kwin_events from here on: called before the
# widget starts, so that no window of the widget's is missed.
kwin_watch_windows() {
    kwin_events=$XSESSION_TMPDIR/kwin-events.txt
    "$kwin_windows" --watch >"$kwin_events" &
    watching() { grep -qsx watching "$kwin_events"; }
    wait_until 20 watching || die "could not watch KWin's windows through its scripting service"
}

# Sets the minutes to one and starts the countdown, one click each. The widget
# may read 00:00:00 before KWin shows its window, and a click before that
# reaches nothing: KWin must paint the window first. A click lost after that
# is a fault.
kwin_start_countdown() {
    kwin_wait_until_painted
    kwin_click 71 9 # minutes up
    wait_for_time 00:01:00 || die "one click on the minutes' up arrow set $(shown_time), expected 00:01:00"
    kwin_click 141 16 # ST
    wait_until 20 counting_down_from 60 || die "one click on \"ST\" did not count down: $(shown_time)"
    echo "counting: $(shown_time)"
}

# Waits until KWin paints the widget's window, shown (neither minimised nor
# hidden): KWin sends pointer input to no other. KWin adds a Wayland window
# only once it can paint it, an X window (the widget's with XWayland) before,
# and says when it paints it. Where KWin offers its screenshot service, its
# screenshot must show the first frame too.
kwin_wait_until_painted() {
    local event=added
    [ -z "${DISPLAY:-}" ] || event=painted
    painted() {
        awk -v event="$event" -v pid="$widget_pid" '$1 == event && $6 == pid { found = 1 } END { exit !found }' \
            "$kwin_events"
    }
    wait_until 20 painted || die "KWin did not paint the widget's window within 20 s; its word: $(cat "$kwin_events")"
    shown() { [ "$(kwin_widget_line | cut -d' ' -f10,11)" = "0 0" ]; }
    wait_until 20 shown || die "KWin has the widget's window minimised or hidden: [$(kwin_widget_line)]"
    if kwin_screen_readable; then
        kwin_wait_for_first_frame
    else
        echo "NOT CHECKED: the first frame on the screen before the first click; this KWin offers no screenshot service here"
    fi
}

# Whether KWin offers its screenshot service here: KWin 6 has one only with
# OpenGL compositing, which its virtual backend gets only from a GPU's render
# node.
kwin_screen_readable() { SCREENSHOT_TOOL=$kwin_screenshot screen_readable; }

# Waits until KWin's screenshot of the widget's place shows its time text's
# digits drawn: the "0"s of 00:00:00, white on the dark skin, in what is
# otherwise the output's black.
kwin_wait_for_first_frame() {
    local shot=$XSESSION_TMPDIR/first-frame.txt
    drawn() {
        "$kwin_screenshot" "$widget_x" "$widget_y" "$widget_w" "$widget_h" >"$shot" 2>/dev/null || return 1
        awk '$3 > 200 && $4 > 200 && $5 > 200 { white++ } END { exit !(white >= 20) }' "$shot"
    }
    wait_until 20 drawn || die "KWin's screenshot at $widget_x,$widget_y did not show the widget's first frame within 20 s"
}

# Clicks "x" and checks that the widget ends with status 0.
kwin_exit_by_x() {
    kwin_click 169 5
    expect_clean_end 20 '"x"'
    echo "\"x\": the widget ended with status 0"
}
