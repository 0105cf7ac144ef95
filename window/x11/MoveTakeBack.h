// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Whether the window manager of this name takes back, when asked, a move it
// began for a press whose button went up before it could see it go up. i3
// never does; xfwm4 not for a move it began after the release. Either keeps
// such a move running with no button held, the window following the bare
// pointer. Mutter 48 may keep the pointer grabbed after a quick click's move
// has ended, so that no other window gets a click. The widget then moves
// itself instead. Any other is trusted to.
bool TakesMoveBack(std::string_view windowManagerName);
