// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QScreen>

// The part of a screen that windows may use: what the toolkit reports as
// available (the desktop's work area, where the window manager publishes
// one), less every edge that a shown panel reserves on that screen, whether
// or not the window manager lists it among its clients. With more than one
// monitor Qt's xcb platform reports each monitor whole, taskbar included,
// since the desktop's work area covers all monitors at once; after the
// monitors change it reports that work area cut to each monitor instead.
// The panels' own reservations tell each monitor's share.
QRect FreeArea(const QScreen& screen);
