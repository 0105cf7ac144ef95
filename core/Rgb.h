// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One 24-bit colour.
struct Rgb {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const Rgb&) const = default;
};

constexpr Rgb White { 255, 255, 255 };
constexpr Rgb Red { 255, 0, 0 };
// The transparent colour: the window's colour key and the keyed pictures leave it out.
constexpr Rgb Lime { 0, 255, 0 };
