#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots that the README and the AppStream metadata show: the
# real widget on a private X desktop, one PNG per skin, picked with its swatch
# as a user would, written to docs/screenshots/. What the window's shape cuts
# away is transparent in the pictures, as it is on the desktop.
#
#   packaging/make-screenshots.sh [BUILD_DIR]    (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${XSESSION_TMPDIR:-}" ]; then
    build=$(realpath "${1:-$root/build}")
    [ -x "$build/zantrel" ] || { echo "no zantrel in $build: build it first" >&2; exit 1; }
    exec "$root/tests/harness/xsession.sh" -- "$0" "$build"
fi

# From here on inside the desktop.
# shellcheck source=../tests/e2e/widget-lib.sh
source "$root/tests/e2e/widget-lib.sh"
out=$root/docs/screenshots
mkdir -p "$out"
start_widget "$1/zantrel"

# The window's shape as a plain PGM, white where the window covers the screen.
read -r _ _ width height < <(window_geometry "$widget_id")
mapfile -t points < <(for ((y = 0; y < height; y++)); do for ((x = 0; x < width; x++)); do echo "$x,$y"; done; done)
shape=$XSESSION_TMPDIR/shape.pgm
{
    printf 'P2\n%d %d\n1\n' "$width" "$height"
    "$1/tests/harness/window-shape" "$widget_id" "${points[@]}" | awk '{ print ($2 == "in") }'
} >"$shape"

# name|the swatch's centre in the window (the swatches are 9 x 9)
for skin in "dark|168 34" "red|156 34" "blue|144 34"; do
    name=${skin%%|*}
    read -r x y <<<"${skin#*|}"
    xdotool mousemove --window "$widget_id" "$x" "$y" click 1
    # The pointer off the window, so that no label shows its hover colour.
    xdotool mousemove 0 0
    sleep 0.5
    import -window "$widget_id" "$XSESSION_TMPDIR/window.png"
    convert "$XSESSION_TMPDIR/window.png" "$shape" -alpha off -compose CopyOpacity -composite \
        -strip "png:$out/zantrel-$name.png"
    echo "wrote $out/zantrel-$name.png"
done
kill "$widget_pid"
