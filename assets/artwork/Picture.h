// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourMix.h"

#include <vector>

// A rectangle of pixels, row 0 at the top.
class Picture {
public:
    Picture(int width, int height, Rgb fill);

    int Width() const { return PictureWidth; }
    int Height() const { return PictureHeight; }
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);
    // Paints columns `first` to `last` of one row.
    void SetSpan(int y, int first, int last, Rgb colour);

private:
    int Index(int x, int y) const;

    int PictureWidth;
    int PictureHeight;
    std::vector<Rgb> Pixels;
};
