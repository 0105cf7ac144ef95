// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Tells a compositing window manager that the window draws all of itself,
// with no frame or shadow of the window manager's around it: mutter otherwise
// draws a drop shadow around a window without a frame, which also darkens
// what shows through its cut-out corner. Creates the native window; does
// nothing off X11.
void DeclineDropShadow(QWidget& window);
