// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The names of the interfaces that the session's Wayland compositor offers,
// asked on a connection of their own; none when no compositor answers.
std::vector<std::string> CompositorGlobals();
