// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts the pixels of an X image that are red and those that are white: the
// two colours the widget's texts take. Text is drawn smoothed, so a thin stroke
// is a paler shade: red is R > 150 with G and B below 60; white is all three
// channels above 150 and within 20 of each other.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

struct TextColours {
    int red = 0;
    int white = 0;
};

// The 8-bit value of one channel, from a pixel and the visual's channel mask.
inline int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0)
        ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<int>(((pixel >> shift) & top) * 255UL / top);
}

inline TextColours countTextColours(XImage* image)
{
    TextColours counts;
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const int r = channel(pixel, image->red_mask);
            const int g = channel(pixel, image->green_mask);
            const int b = channel(pixel, image->blue_mask);
            counts.red += r > 150 && g < 60 && b < 60;
            counts.white
                += std::min({ r, g, b }) > 150 && std::max({ r, g, b }) - std::min({ r, g, b }) <= 20;
        }
    return counts;
}
