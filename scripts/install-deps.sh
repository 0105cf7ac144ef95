#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, as root on Debian 12 or 13, the packages the project needs, in two groups:
# "run", what building the widget and running it on a desktop need, and "tests",
# what the test suite needs on top. Does nothing when all of them are there
# already.
#
#   install-deps.sh [--run] [PACKAGE ...]
#
# With --run only the "run" group; without it both. Packages named as arguments
# are installed as well.
set -euo pipefail

# Building the widget and running it.
run_packages=(
    # the compiler and the build
    cmake g++ pkg-config make
    # the widget, its pictures and its icon: Qt, with its X11 platform plugin (in Qt's GUI
    # library), its Wayland platform, and the font the digits fall back to
    qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core
    # the alarm: PulseAudio's client library and its GLib main loop, and ALSA where no sound
    # server answers
    libpulse-dev libglib2.0-dev libasound2-dev
    # the window's properties asked of the X server
    libxcb1-dev
    # the layer surface on compositors that offer the layer shell: its glue generated from the
    # interface description (wayland-scanner), libwayland's client library, the relative
    # pointer's interface description, and the window's Wayland objects from Qt's platform
    # interface
    libwayland-bin libwayland-dev wayland-protocols qt6-base-private-dev
)

# The test suite, on top of the "run" group.
test_packages=(
    libgtest-dev
    # the check that the C++ sources keep the project's format
    clang-format
    # end-to-end tests: a private X desktop, and tools that look at it from outside
    xvfb openbox tint2 xdotool x11-utils x11-xserver-utils x11-apps imagemagick
    dbus dbus-x11 at-spi2-core procps
    # the other desktops the end-to-end tests run on: Xfce's, KDE's and GNOME's window managers
    xfwm4 xfce4-panel xfconf kwin-x11 mutter
    # ... and i3, the tiling window manager, with its bar
    i3-wm
    libatspi2.0-dev libx11-dev libxext-dev libxtst-dev
    # the timelines of the widget's drawings and of the pointer's buttons, on the X server's clock
    libxdamage-dev libxi-dev
    # a sway session (sway headless with swaybar, with XWayland or without), its IPC read with jq,
    # its output's pixels read with grim, and foot as an ordinary window beneath the widget
    sway jq grim foot
    # every core kept busy: the tap tests click under load, and the suite is shown to stay green
    # on a busy machine (stress-ng --cpu $(nproc) beside ctest)
    stress-ng
    # the sound tests: a private PulseAudio server with a null sink, and pactl
    pulseaudio pulseaudio-utils
    # ... and the same as PipeWire with WirePlumber and its PulseAudio service
    pipewire pipewire-pulse wireplumber
    # a GNOME Wayland session (mutter headless, with XWayland or without)
    mutter xwayland
    # a weston session, headless, with its screenshooter and weston-info
    weston
    # a KDE Wayland session (kwin_wayland --virtual, with XWayland or without), and the description
    # of KWin's fake input protocol for the tests' pointer there
    kwin-wayland plasma-wayland-protocols
    # the Wayland globals and outputs a compositor offers, as a client sees them
    wayland-utils
    # the Debian package: building it (dpkg-shlibdeps, file) and checking it
    dpkg-dev file lintian desktop-file-utils appstream
    # a fresh root of another Debian release to build and test in (scripts/debian-root.sh):
    # debootstrap, and ip for the loopback of its network namespace
    debootstrap iproute2
)

group=all
if [ "${1:-}" = --run ]; then
    group=run
    shift
fi
packages=("${run_packages[@]}")
[ "$group" = run ] || packages+=("${test_packages[@]}")
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$group" = run ]; then
    echo "install-deps.sh: the \"run\" group, what building and running the widget need" >&2
else
    echo "install-deps.sh: both groups, \"run\" and \"tests\", what building, running and testing need" >&2
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run this as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another install on the machine (a fresh one's automatic upgrades) is waited for.
apt-get -o DPkg::Lock::Timeout=900 update -q
apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
