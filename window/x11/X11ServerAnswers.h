// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the X server named by DISPLAY accepts a connection, asked on a connection of its own
// before the toolkit's exists; false when DISPLAY is unset or empty.
bool X11ServerAnswers();
