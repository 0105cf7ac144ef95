// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The toolkit platform the session names (QT_QPA_PLATFORM, a list of
// platforms tried in turn, each with options after a colon): none, one of
// Qt's Wayland platforms first (wayland, wayland-egl, ...), or another.
enum class NamedPlatform { None, Wayland, Other };
NamedPlatform PlatformNamed(std::string_view platforms);

// Whether the window is best a layer surface, from the interfaces the
// session's Wayland compositor offers, whether an X server is there too, and
// the platform the session names. An X window is placed where it asks and
// stays on top where the window manager honours that, as KWin does on its
// XWayland; a window on Qt's Wayland platform can do neither, except as a
// layer surface, which a session that names Wayland gets wherever it is
// offered.
bool LayerSurfaceChosen(const std::vector<std::string>& compositorGlobals, bool xServer, NamedPlatform named);
