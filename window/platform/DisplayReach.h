// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Whether a display server that the toolkit could show the window on answers: an X server at
// DISPLAY or a Wayland compositor at WAYLAND_DISPLAY (or libwayland's default socket), each only
// where QT_QPA_PLATFORM leaves the toolkit that platform. A platform named there that needs no
// display server (offscreen, minimal ...) counts as reachable. Asked before the application
// object exists: the toolkit aborts the process when no platform of its list starts.
bool DisplayReachable();

// The one line for a session where no display answers: what is missing, the variables looked
// at with their values, and what to do.
std::string NoDisplayMessage();
