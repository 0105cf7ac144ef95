// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

// Where the widget in a given slot goes among the running widgets, as its
// distance from the free area's bottom-right corner, leftwards and upwards:
// slot 0 in the corner, each next slot one window's width to the left of the
// one before while the window still fits wholly on that row, then the row
// above, one window's height higher. Once the area holds no more whole
// windows the slots begin again from the corner. An area narrower or lower
// than the window holds one window along that side.
QPoint SlotOffset(int slot, QSize area, QSize window);
