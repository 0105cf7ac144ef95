// SPDX-License-Identifier: GPL-3.0-or-later
#include "NearestPlace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The start of a span of `length` moved the least to lie within a span from
// `first` of `room`, or at `first` when it cannot.
int Clamped(int start, int length, int first, int room)
{
    return std::max(first, std::min(start, first + room - length));
}

} // namespace

QPoint NearestPlace(const QRect& window, const std::vector<QRect>& areas)
{
    QPoint nearest = window.topLeft();
    int64_t least = std::numeric_limits<int64_t>::max();
    for (const QRect& area : areas) {
        if (area.isEmpty())
            continue;
        if (area.contains(window))
            return window.topLeft();
        const QPoint place(Clamped(window.x(), window.width(), area.x(), area.width()),
            Clamped(window.y(), window.height(), area.y(), area.height()));
        const int64_t dx = place.x() - window.x();
        const int64_t dy = place.y() - window.y();
        if (dx * dx + dy * dy < least) {
            least = dx * dx + dy * dy;
            nearest = place;
        }
    }
    return nearest;
}
