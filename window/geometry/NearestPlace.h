// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

// Where a window goes so that it lies wholly inside one of the areas (each
// monitor's free area): where it is, when it already lies wholly inside one;
// otherwise the place that moves it the least distance to lie wholly inside
// the nearest one. Along a side where the window is larger than an area it is
// aligned with the area's left or top edge. Empty areas are ignored; with none
// left the window stays where it is.
QPoint NearestPlace(const QRect& window, const std::vector<QRect>& areas);
