#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command, as root, in a minimal Debian root of a given release, with
# a copy of this tree in it: what a fresh machine of that release meets.
#
#   debian-root.sh [--no-network] ROOT SUITE COMMAND [ARG...]
#
# ROOT is made with debootstrap (variant minbase, from deb.debian.org) when it
# does not exist yet, and used again when it does. The tree this script
# belongs to is copied to /zantrel in it, without .git and without build
# folders (those already in the root, from an earlier run, are kept), and
# COMMAND runs there with a clean environment. The root is a mount point of
# its own, with the host's /dev and its own /proc, /sys, /dev/pts, /dev/shm
# and /tmp; whatever way the command ends, every process still running in
# the root is ended and every mount undone. One run at a time uses a root
# (it holds a lock on ROOT.lock beside it).
#
# --no-network runs the command in a network namespace of its own with only
# the loopback device: X servers, D-Bus and sound servers in the root can
# then never meet the host's abstract sockets (nor apt its mirrors).
#
#   debian-root.sh /work/roots/trixie trixie scripts/install-deps.sh
#   debian-root.sh --no-network /work/roots/trixie trixie scripts/test.sh
set -euo pipefail

mirror=http://deb.debian.org/debian
isolate_network=false
if [ "${1-}" = --no-network ]; then
    isolate_network=true
    shift
fi
[ $# -ge 3 ] || { echo "usage: ${0##*/} [--no-network] ROOT SUITE COMMAND [ARG...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "${0##*/}: needs root (debootstrap, mount, chroot)" >&2; exit 1; }
root=$1
suite=$2
shift 2
case $suite in
*[!a-z]* | '') echo "${0##*/}: not a Debian suite name: $suite" >&2; exit 2 ;;
esac
tree=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$(dirname "$root")"
root=$(cd "$(dirname "$root")" && pwd)/$(basename "$root")
case $root/ in
"$tree"/*) echo "${0##*/}: the root must lie outside the tree ($tree)" >&2; exit 2 ;;
esac

# One run at a time in a root: ending a run ends every process in it.
exec {lock_fd}>"$root.lock"
flock -n "$lock_fd" || { echo "${0##*/}: $root is in use by another run" >&2; exit 1; }

# debootstrap leaves its own folder in the root until it has finished: a root
# holding it is the remains of one that failed.
if [ -e "$root/debootstrap" ]; then
    echo "${0##*/}: $root is an unfinished debootstrap; remove it and run again" >&2
    exit 1
fi
if [ ! -e "$root/etc/os-release" ]; then
    command -v debootstrap >/dev/null || { echo "${0##*/}: debootstrap is not installed" >&2; exit 1; }
    debootstrap --variant=minbase "$suite" "$root" "$mirror"
fi
. <(grep '^VERSION_CODENAME=' "$root/etc/os-release")
if [ "${VERSION_CODENAME-}" != "$suite" ]; then
    echo "${0##*/}: $root holds ${VERSION_CODENAME:-an unknown release}, not $suite" >&2
    exit 1
fi

# Services that packages would start on installing stay stopped: nothing in a
# chroot runs an init to own them.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# The tree: a fresh copy of its files, build folders of earlier runs kept.
mkdir -p "$root/zantrel"
find "$root/zantrel" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf '{}' +
tar -C "$tree" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$root/zantrel" -xf -

processes_in_root() {
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && echo "${proc#/proc/}"
    done
    return 0
}

cleanup() {
    local status=$? pids tries
    trap - EXIT INT TERM HUP
    for signal in TERM KILL; do
        pids=$(processes_in_root)
        [ -n "$pids" ] || break
        # shellcheck disable=SC2086
        kill -"$signal" $pids 2>/dev/null || true
        for tries in $(seq 50); do
            [ -n "$(processes_in_root)" ] || break
            sleep 0.1
        done
    done
    if mountpoint -q "$root"; then
        umount -R "$root" || umount -R -l "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

chmod 755 "$root"
mount --bind "$root" "$root"
mount --make-private "$root"
mount --bind /dev "$root/dev"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666,mode=0620
mount -t tmpfs shm "$root/dev/shm" -o mode=1777,nosuid,nodev
mount -t tmpfs tmp "$root/tmp" -o mode=1777,nosuid,nodev
# What a booted system's tmpfiles make in /tmp: the folders of X's and ICE's
# sockets (KWin 6 refuses to start XWayland without the first).
install -d -m 1777 "$root/tmp/.X11-unix" "$root/tmp/.ICE-unix"

run=(chroot "$root" /usr/bin/env -i HOME=/root
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    LANG=C.UTF-8 TERM="${TERM:-dumb}" ${ZANTREL_LONG:+ZANTREL_LONG="$ZANTREL_LONG"}
    /bin/sh -c 'cd /zantrel && exec "$@"' sh "$@")
$isolate_network && run=(unshare --net sh -c 'ip link set lo up && exec "$@"' sh "${run[@]}")
# In the background, so that a signal ends the run at once rather than after
# the command; its input stays this script's.
"${run[@]}" <&0 &
wait $!
