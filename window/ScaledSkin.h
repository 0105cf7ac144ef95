#pragma once

#include <QBitmap>
#include <QImage>
#include <QPixmap>

// A skin drawn at a device pixel ratio other than 1. The toolkit scales the
// window's mask by moving each edge between logical pixels to the nearest
// device pixel, while it draws a scaled picture smoothly, blending the key
// colour into the skin along the cut corner. Drawn instead as blocks of device
// pixels between those same edges, the skin's key-coloured pixels are exactly
// the ones the scaled mask leaves out.
QPixmap ScaledSkin(const QImage& skin, qreal ratio);

// The window mask, in logical pixels, that cuts a skin's key-coloured pixels
// out of the window: from the skin itself, or from a ScaledSkin.
QBitmap SkinMask(const QPixmap& skin, const QColor& key);
