// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Rgb.h"

// `from` moved `part` / `whole` of the way towards `to`, rounded to the nearest value.
constexpr Rgb Mix(Rgb from, Rgb to, int part, int whole)
{
    auto channel = [part, whole](int a, int b) {
        return static_cast<uint8_t>((a * (whole - part) + b * part + whole / 2) / whole);
    };
    return { channel(from.Red, to.Red), channel(from.Green, to.Green), channel(from.Blue, to.Blue) };
}
