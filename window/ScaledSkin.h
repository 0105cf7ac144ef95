// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBitmap>
#include <QImage>
#include <QPixmap>

// A skin whose key-coloured pixels are see-through (alpha 0), every other
// pixel opaque and of its own colour: a compositor that ignores the window's
// shape, or a Wayland one, which has none, shows what lies beneath there.
QImage SeeThroughKey(const QImage& skin, const QColor& key);

// A skin drawn at a device pixel ratio (at 1, as it is). The toolkit scales the
// window's mask by moving each edge between logical pixels to the nearest
// device pixel, while it draws a scaled picture smoothly, blending the key
// colour into the skin along the cut corner. Drawn instead as blocks of device
// pixels between those same edges, the skin's see-through pixels are exactly
// the ones the scaled mask leaves out.
QPixmap ScaledSkin(const QImage& skin, qreal ratio);

// The window mask, in logical pixels, that cuts a skin's see-through pixels
// out of the window: from a SeeThroughKey skin, or from a ScaledSkin of one.
QBitmap SkinMask(const QPixmap& skin);
