// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a Wayland compositor accepts a connection where libwayland looks for one
// (WAYLAND_SOCKET, or WAYLAND_DISPLAY or its default name under XDG_RUNTIME_DIR), asked on a
// connection of its own before the toolkit's exists.
bool CompositorAnswers();
