// SPDX-License-Identifier: GPL-3.0-or-later
#include "Picture.h"

#include <stdexcept>

Picture::Picture(int width, int height, Rgb fill)
    : PictureWidth(width)
    , PictureHeight(height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("picture size must be positive");
    Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

int Picture::Index(int x, int y) const
{
    if (x < 0 || x >= PictureWidth || y < 0 || y >= PictureHeight)
        throw std::out_of_range("pixel outside the picture");
    return y * PictureWidth + x;
}

Rgb Picture::At(int x, int y) const { return Pixels[static_cast<size_t>(Index(x, y))]; }

void Picture::Set(int x, int y, Rgb colour) { Pixels[static_cast<size_t>(Index(x, y))] = colour; }

void Picture::SetSpan(int y, int first, int last, Rgb colour)
{
    for (int x = first; x <= last; ++x)
        Set(x, y, colour);
}
