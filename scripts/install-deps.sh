#!/usr/bin/env bash
# Installs, as root on Debian 12, every package that building, running and
# testing the widget needs, and any further packages named as arguments. Does
# nothing when all of them are there already.
set -euo pipefail

packages=(
    # build
    cmake g++ pkg-config make
    libgtest-dev
    # the check that the C++ sources keep the project's format
    clang-format
    # the widget, its pictures, its icon and its alarm: Qt, PulseAudio's client library and its
    # GLib main loop
    qt6-base-dev libpulse-dev libglib2.0-dev
    # the alarm through ALSA where no sound server answers
    libasound2-dev
    # end-to-end tests: a private X desktop, and tools that look at it from outside
    xvfb openbox tint2 xdotool x11-utils x11-xserver-utils x11-apps imagemagick
    dbus dbus-x11 at-spi2-core procps
    # the other desktops the end-to-end tests run on: Xfce's, KDE's and GNOME's window managers
    xfwm4 xfce4-panel xfconf kwin-x11 mutter
    # ... and i3, the tiling window manager, with its bar
    i3-wm
    libatspi2.0-dev libx11-dev libxext-dev libxtst-dev libxcb1-dev
    # the timelines of the widget's drawings and of the pointer's buttons, on the X server's clock
    libxdamage-dev libxi-dev
    # the layer surface on compositors that offer the layer shell: its glue generated from the
    # interface description, libwayland's client library, and the window's Wayland objects from
    # Qt's platform interface
    libwayland-bin libwayland-dev qt6-base-private-dev
    # ... and its drag by the pointer's own motion: the relative pointer's interface description
    wayland-protocols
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
    # a GNOME Wayland session (mutter headless, with XWayland or without), and Qt's Wayland
    # platform for a desktop with no X server
    mutter xwayland qt6-wayland
    # a weston session, headless, with its screenshooter and weston-info
    weston
    # the toolkit's platform headers, for a test tool that reads back the window's buffer
    qt6-base-private-dev
    # a KDE Wayland session (kwin_wayland --virtual, with XWayland or without), and the description
    # of KWin's fake input protocol for the tests' pointer there
    kwin-wayland plasma-wayland-protocols
    # the Wayland globals and outputs a compositor offers, as a client sees them
    wayland-utils
    # the Debian package: building it (dpkg-shlibdeps, file), checking it, and
    # what it needs at run time, so that the install test adds nothing else
    dpkg-dev file lintian desktop-file-utils appstream
    qt6-qpa-plugins fonts-dejavu-core
)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run this as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
