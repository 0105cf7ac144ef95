// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcePicture.h"

void PrintTo(const Colour& colour, std::ostream* out)
{
    *out << "(" << colour.Red << ", " << colour.Green << ", " << colour.Blue << ")";
}

Colour PixelAt(const QImage& picture, int x, int y)
{
    const QRgb pixel = picture.pixel(x, y);
    return { qRed(pixel), qGreen(pixel), qBlue(pixel) };
}
