// SPDX-License-Identifier: GPL-3.0-or-later
#include "DragPlaces.h"

#include <algorithm>

QPoint PlaceUnderPointer(QPoint pointer, QPoint pressed) { return pointer - pressed; }

QPoint GripOnScreen(QPoint pointer, QPoint pointerInWindow, QPoint pressed)
{
    return pointer - pointerInWindow + pressed;
}

QPoint MostMarginsWithin(QSize freeArea, QSize window)
{
    return { std::max(0, freeArea.width() - window.width()),
        std::max(0, freeArea.height() - window.height()) };
}

QPoint DraggedMargins(QPoint atPress, QPoint path, QPoint most)
{
    const QPoint margins = atPress - path;
    return { std::clamp(margins.x(), 0, most.x()), std::clamp(margins.y(), 0, most.y()) };
}
