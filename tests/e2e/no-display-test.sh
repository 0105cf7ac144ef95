#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where no display server answers, the widget ends at once with status 1 and one line that says
# so, names DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM and says to run it from a desktop
# session: no abort, no core dump, no advice to reinstall. A platform that needs no display,
# named in QT_QPA_PLATFORM, still runs the widget.
#
#   no-display-test.sh ZANTREL CASE
#
# CASE: nothing-set, no-runtime-dir, x-dead, wayland-dead, both-dead, xcb-named-dead,
# wayland-named-dead, list-dead (the line and status 1); offscreen, minimal, list-to-offscreen
# (the widget runs).
set -euo pipefail
zantrel=$1 case=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"

# An X display with nothing there: no lock, no socket.
dead_x=
for n in $(seq 900 999); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { dead_x=:$n; break; }
done
[ -n "$dead_x" ] || { echo "FAIL: no free X display number in 900-999" >&2; exit 1; }
# A compositor's socket left behind: bound, then its listener gone, as after a crash.
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die "$!\n"' \
    "$runtime/wayland-dead"
[ -S "$runtime/wayland-dead" ]

# A bare environment: nothing of the session the test suite runs in, sanitizer settings kept.
environment=(PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime")
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -z "${!name:-}" ] || environment+=("$name=${!name}")
done
expect=line
case $case in
nothing-set) ;;
no-runtime-dir) environment=(PATH="$PATH" HOME="$work") ;;
x-dead) environment+=(DISPLAY="$dead_x") ;;
wayland-dead) environment+=(WAYLAND_DISPLAY=wayland-dead) ;;
both-dead) environment+=(DISPLAY="$dead_x" WAYLAND_DISPLAY=wayland-dead) ;;
xcb-named-dead) environment+=(DISPLAY="$dead_x" QT_QPA_PLATFORM=xcb) ;;
wayland-named-dead) environment+=(WAYLAND_DISPLAY=wayland-dead QT_QPA_PLATFORM=wayland) ;;
list-dead) environment+=(DISPLAY="$dead_x" WAYLAND_DISPLAY=wayland-dead QT_QPA_PLATFORM="xcb;wayland") ;;
offscreen | minimal) environment+=(QT_QPA_PLATFORM="$case") expect=runs ;;
list-to-offscreen) environment+=(DISPLAY="$dead_x" QT_QPA_PLATFORM="xcb;offscreen") expect=runs ;;
*) echo "FAIL: unknown case $case" >&2; exit 2 ;;
esac
printf 'environment:'; printf ' %q' "${environment[@]}"; echo

output=$work/output
if [ "$expect" = runs ]; then
    # Running, it is still there after 3 s, and a TERM ends it.
    env -i "${environment[@]}" "$zantrel" >"$output" 2>&1 &
    pid=$!
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        echo "FAIL: the widget ended within 3 s, status $status" >&2
        cat "$output" >&2
        exit 1
    fi
    kill "$pid"
    wait "$pid" || true
    echo "PASS: the widget runs"
    exit 0
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
status=0
(cd "$work" && ulimit -c unlimited && exec timeout 60 env -i "${environment[@]}" "$zantrel") >"$output" 2>&1 ||
    status=$?
echo "status $status; output:"
cat "$output"
[ "$status" = 1 ] || fail "status $status, expected 1"
lines=$(grep -c . "$output" || true)
[ "$lines" = 1 ] || fail "$lines lines of output, expected one"
for word in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM "desktop session"; do
    grep -q -- "$word" "$output" || fail "the output does not mention $word"
done
! grep -qi reinstall "$output" || fail "the output advises reinstalling"
! compgen -G "$work/core*" >/dev/null || fail "a core dump was written"
[ "$failures" = 0 ] && echo PASS
exit $((failures > 0))
