// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <ostream>

// A 24-bit colour, printed readably when a test fails.
struct Colour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    bool operator==(const Colour&) const = default;
};

void PrintTo(const Colour& colour, std::ostream* out);

constexpr Colour White { 255, 255, 255 };
constexpr Colour Red { 255, 0, 0 };
constexpr Colour Lime { 0, 255, 0 };

Colour PixelAt(const QImage& picture, int x, int y);
