// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourMix.h"

#include <array>
#include <span>
#include <string_view>

constexpr int SkinCount = 3;
constexpr int SkinWidth = 176;
constexpr int SkinHeight = 41;
constexpr int CornerRows = 8;

// A row whose colour is fixed; the rows between two knots are interpolated.
struct SkinKnot {
    int Row;
    Rgb Colour;
};

struct SkinTable {
    // Top to bottom, from row 0 to the last row.
    std::span<const SkinKnot> Knots;
    // The top-left corner, one string a row from column 0: 'L' is lime, a digit n
    // from 1 to 3 is the row's colour moved n sixteenths of the way towards lime.
    // Pixels past the end of a string keep the row's colour.
    std::array<std::string_view, CornerRows> Corner;
};

// Dark, red, blue.
const std::array<SkinTable, SkinCount>& SkinTables();
