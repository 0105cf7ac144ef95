#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The widget as assistive tools meet it over the accessibility bus (AT-SPI):
# the window holds the controls alone, each control with a handler a push
# button in its place, named by what it does, with a press action; the time
# text a label named by the time; no skin or pressed overlay in the tree.
# Presses through the action interface do what left clicks do: three on
# "Seconds up" set 00:00:03 and step no further, "Start or pause" counts down
# to zero, where it rings with the arrows hidden and no longer pressable;
# "Reset" stops the ringing and clears a set time, "Red skin" shows the red
# skin, "Minimise" minimises and "Exit" ends the program with status 0.
#
#   accessibility-test.sh ZANTREL READ_WIDGET COLOUR_WATCH    (run inside xsession.sh)
# shellcheck source=widget-lib.sh
source "$(dirname "$0")/widget-lib.sh"
zantrel=$1 read_widget=$2 colour_watch=$3

start_settled_widget "$zantrel"
tree() { "$read_widget" --pid "$widget_pid" --tree --timeout 10; }
press() {
    local args=() name
    for name in "$@"; do args+=(--press "$name"); done
    "$read_widget" --pid "$widget_pid" "${args[@]}" --timeout 10
}

shown=$(tree) || die "could not read the accessibility tree"
echo "--- the tree as read over AT-SPI"
echo "$shown"
echo "---"

# The window's children in reading order: role, name, place and size in window
# pixels (* where the font decides), and what the node offers.
expected=$(
    cat <<'TREE'
  push button "Reset" 4 9 * * text=R actions=Press
  push button "Hours up" 20 2 20 15 actions=Press
  push button "Hours down" 20 25 20 15 actions=Press
  push button "Minutes up" 61 2 20 15 actions=Press
  push button "Minutes down" 61 25 20 15 actions=Press
  push button "Seconds up" 102 2 20 15 actions=Press
  push button "Seconds down" 102 25 20 15 actions=Press
  label "00:00:00" 15 6 112 29 text=00:00:00
  push button "Start or pause" 132 8 * * text=ST actions=Press
  push button "Minimise" 159 1 * * text=_ actions=Press
  push button "Exit" 166 -1 * * text=x actions=Press
  push button "Blue skin" 140 30 9 9 actions=Press
  push button "Red skin" 152 30 9 9 actions=Press
  push button "Dark skin" 164 30 9 9 actions=Press
TREE
)
children=$(sed '1d' <<<"$shown")
matches() {
    local want got
    [ "$(wc -l <<<"$1")" = "$(wc -l <<<"$2")" ] || return 1
    while IFS= read -r want <&3 && IFS= read -r got <&4; do
        [[ $got =~ ^${want//\*/[0-9]+}$ ]] || return 1
    done 3<<<"$1" 4<<<"$2"
}
matches "$expected" "$children" || fail "the window's children are not the controls as expected:
$(diff <(echo "$expected") <(echo "$children") || true)"
grep -qE '^frame "Zantrel" 0 0 176 41$' <<<"$shown" || fail "the tree's top is not the window \"Zantrel\": $(head -n 1 <<<"$shown")"

# Presses through the action interface.
press "Seconds up" "Seconds up" "Seconds up" || fail "could not press \"Seconds up\""
wait_for_time 00:00:03 || fail "three presses on \"Seconds up\" show $(shown_time), not 00:00:03"
sleep 1.5
[ "$(shown_time)" = 00:00:03 ] || fail "the seconds went on stepping after the presses: $(shown_time)"
overlay_red() { "$colour_watch" $((widget_x + 102)) $((widget_y + 2)) 20 15 | cut -d' ' -f2; }
[ "$(overlay_red)" = 0 ] || fail "a pressed overlay is left shown on \"Seconds up\""

# Counted down to zero, where it rings with the arrows hidden: a press on one
# is a click where no arrow is shown, and does nothing.
press "Start or pause" || fail "could not press \"Start or pause\""
started=$(shown_time)
[[ $started =~ ^00:00:0[123]$ ]] || fail "\"Start or pause\" did not start a countdown from 00:00:03: $started"
wait_for_time 00:00:00 10 || fail "\"Start or pause\" did not count down from 00:00:03 to 00:00:00"
grep -qE '^  push button "Seconds up" .* hidden$' <<<"$(tree)" || fail "the arrows are not hidden while ringing"
press "Seconds up" || fail "could not press the hidden \"Seconds up\""
sleep 0.5
[ "$(shown_time)" = 00:00:00 ] || fail "a press on a hidden arrow stepped the time: $(shown_time)"

# "Reset" stops the ringing: the digits stay white and the arrows are back;
# and it clears a time that is set.
press Reset || fail "could not press \"Reset\""
"$colour_watch" $((widget_x + 15)) $((widget_y + 6)) 112 29 2 50 >"$XSESSION_TMPDIR/reset.txt"
awk '$2 > 0 || $3 == 0 { bad = 1 } END { exit bad }' "$XSESSION_TMPDIR/reset.txt" ||
    fail "the digits are not steadily white after \"Reset\""
grep -qE '^  push button "Seconds up" .* actions=Press$' <<<"$(tree)" || fail "the arrows are not back after \"Reset\""
press "Minutes up" || fail "could not press \"Minutes up\""
wait_for_time 00:01:00 || fail "a press on \"Minutes up\" shows $(shown_time), not 00:01:00"
press Reset || fail "could not press \"Reset\""
wait_for_time 00:00:00 5 || fail "\"Reset\" did not clear 00:01:00: $(shown_time)"

# "Red skin": the skin's light band at row 20 turns red.
band() {
    screenshot "$XSESSION_TMPDIR/band.txt" $((widget_x + 151)) $((widget_y + 20)) 1 1
    pixel "$XSESSION_TMPDIR/band.txt" 0 0
}
press "Red skin" || fail "could not press \"Red skin\""
red_band() { colour_near "$(band)" "192 0 0" 3; }
wait_until 5 red_band || fail "\"Red skin\" did not show the red skin: the band is [$(band)]"

press Minimise || fail "could not press \"Minimise\""
minimised() { [ "$(xwininfo -id "$widget_id" | sed -n 's/^ *Map State: *//p')" != IsViewable ]; }
wait_until 5 minimised || fail "\"Minimise\" did not minimise the window"

# The press may end the program before its answer reaches the bus.
press Exit || true
expect_clean_end 5 '"Exit"'
finish
