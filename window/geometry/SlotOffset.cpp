// SPDX-License-Identifier: GPL-3.0-or-later
#include "SlotOffset.h"

#include <algorithm>

QPoint SlotOffset(int slot, QSize area, QSize window)
{
    if (slot <= 0 || window.isEmpty())
        return { 0, 0 };
    const int perRow = std::max(1, area.width() / window.width());
    const int rows = std::max(1, area.height() / window.height());
    const int place = slot % (perRow * rows);
    return { place % perRow * window.width(), place / perRow * window.height() };
}
