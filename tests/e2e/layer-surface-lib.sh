# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Where a layer surface is, for the tests on sway, sourced after widget-lib.sh
# with tmp (a scratch folder) and artwork (the generated pictures) set. Nothing
# but the output's pixels (grim) tells a layer surface's place: the widget's
# three swatches, which nothing covers or changes, found in a screenshot
# around the place expected.

# The swatches on the dark skin, as the window draws them: the skin's pixels
# under them, each swatch's own over them but for its key colour.
swatches=$tmp/swatches.png
convert "$artwork/skin0.bmp" -crop 33x9+140+30 +repage \
    \( "$artwork/swatch2.bmp" -transparent lime \) -geometry +0+0 -composite \
    \( "$artwork/swatch1.bmp" -transparent lime \) -geometry +12+0 -composite \
    \( "$artwork/swatch0.bmp" -transparent lime \) -geometry +24+0 -composite "$swatches"
# find_widget X Y: looks for the window within 20 px of X,Y on the output and
# sets found_x and found_y to where its top-left corner is; fails when it is
# not seen whole there.
find_widget() {
    local left=$(($1 + 140 - 20)) top=$(($2 + 30 - 20)) answer
    ((left < 0)) && left=0
    ((top < 0)) && top=0
    grim -g "$left,$top 73x49" "$tmp/around.png"
    answer=$(compare -metric AE -subimage-search "$tmp/around.png" "$swatches" null: 2>&1 || true)
    [[ $answer =~ ^([0-9]+)\ @\ ([0-9]+),([0-9]+) ]] || return 1
    found_x=$((left + BASH_REMATCH[2] - 140)) found_y=$((top + BASH_REMATCH[3] - 30))
    [ "${BASH_REMATCH[1]}" = 0 ]
}
