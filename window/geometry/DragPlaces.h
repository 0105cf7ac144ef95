// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

// The arithmetic of a drag by the skin, with no window or display behind it.
// Points are in one screen's pixels; `pressed` is the point of the window the
// press went down on, in the window's own pixels.

// Where the window goes so that the pressed point stays under the pointer.
QPoint PlaceUnderPointer(QPoint pointer, QPoint pressed);

// The screen point a window manager's move starts from, as if the window's
// caption were pressed there: the pressed point of the window where the
// server has the window now (the pointer's place on the screen less its
// place in the window), not where the toolkit last heard it was.
QPoint GripOnScreen(QPoint pointer, QPoint pointerInWindow, QPoint pressed);

// A window anchored at the bottom right corner of its free area, at margins
// from it: the most margins that leave it wholly inside that area, and those
// that follow a drag, from the margins at the press along the pointer's
// path (growing towards the top left), kept between none and the most.
QPoint MostMarginsWithin(QSize freeArea, QSize window);
QPoint DraggedMargins(QPoint atPress, QPoint path, QPoint most);
