#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wayland-session.sh where no systemd-tmpfiles made /tmp/.X11-unix at boot (a
# container, a chroot): in a mount namespace of its own with an empty /tmp,
# the session must still bring XWayland up and run its command, and leave the
# folder writable by all with the sticky bit, as X servers need it.
#
#   wayland-session-bare-tmp-test.sh WAYLAND_SESSION
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: ${0##*/} WAYLAND_SESSION" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: a private /tmp needs root"; exit 77; }
session=$(realpath "$1")

# The session's scripts are copied out of the way first: the tree may itself lie under /tmp.
# shellcheck disable=SC2016
exec unshare --mount --propagation private -- env -u TMPDIR HARNESS="$(dirname "$session")" \
    SESSION="/mnt/harness/${session##*/}" bash -c '
    set -euo pipefail
    mount -t tmpfs bare-tmp-harness /mnt
    mkdir /mnt/harness
    cp "$HARNESS"/*.sh /mnt/harness/
    mount -t tmpfs -o mode=1777 bare-tmp /tmp
    [ ! -e /tmp/.X11-unix ] || { echo "FAIL: the private /tmp is not empty"; exit 1; }
    "$SESSION" -- sh -c "xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null && stat -c %a /tmp/.X11-unix" \
        >/tmp/out 2>&1 || { cat /tmp/out; echo "FAIL: the session did not come up with an empty /tmp"; exit 1; }
    mode=$(tail -n 1 /tmp/out)
    [ "$mode" = 1777 ] || { echo "FAIL: /tmp/.X11-unix has mode $mode, not 1777"; exit 1; }
    echo "the session came up with an empty /tmp; /tmp/.X11-unix is $mode"
'
