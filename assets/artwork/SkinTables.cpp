// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinTables.h"

namespace {

// Each skin rises from its dark top row to a light band at rows 19-20, falls back
// to the dark colour, holds it to row 38 and ends in a two-row highlight.

constexpr SkinKnot DarkKnots[] = {
    { 0, { 0, 0, 0 } },
    { 6, { 27, 27, 27 } },
    { 12, { 64, 64, 64 } },
    { 16, { 82, 82, 82 } },
    { 19, { 88, 88, 88 } },
    { 20, { 87, 87, 87 } },
    { 24, { 70, 70, 70 } },
    { 28, { 40, 40, 40 } },
    { 32, { 10, 10, 10 } },
    { 34, { 0, 0, 0 } },
    { 38, { 0, 0, 0 } },
    { 39, { 20, 20, 20 } },
    { 40, { 82, 82, 82 } },
};

constexpr SkinKnot RedKnots[] = {
    { 0, { 128, 0, 0 } },
    { 6, { 148, 0, 0 } },
    { 12, { 175, 0, 0 } },
    { 16, { 188, 0, 0 } },
    { 19, { 192, 0, 0 } },
    { 20, { 192, 0, 0 } },
    { 24, { 181, 0, 0 } },
    { 28, { 160, 0, 0 } },
    { 32, { 140, 0, 0 } },
    { 36, { 128, 0, 0 } },
    { 38, { 128, 0, 0 } },
    { 39, { 137, 25, 25 } },
    { 40, { 167, 89, 89 } },
};

constexpr SkinKnot BlueKnots[] = {
    { 0, { 115, 105, 255 } },
    { 6, { 133, 124, 255 } },
    { 12, { 158, 151, 255 } },
    { 16, { 170, 164, 255 } },
    { 19, { 174, 168, 255 } },
    { 20, { 174, 168, 255 } },
    { 24, { 163, 156, 255 } },
    { 28, { 144, 136, 255 } },
    { 32, { 125, 115, 255 } },
    { 35, { 115, 105, 255 } },
    { 38, { 115, 105, 255 } },
    { 39, { 126, 116, 255 } },
    { 40, { 160, 153, 255 } },
};

// A rounded corner of about six pixels' radius, softened by a pixel or two of blend.
constexpr std::array<std::string_view, CornerRows> RoundCorner = {
    "LLLLLL21",
    "LLLL21",
    "LLL2",
    "LL2",
    "L2",
    "L1",
    "2",
    "1",
};

// The blue skin's second row is cut one pixel shorter.
constexpr std::array<std::string_view, CornerRows> BlueCorner = {
    "LLLLLL21",
    "LLL21",
    "LLL2",
    "LL2",
    "L2",
    "L1",
    "2",
    "1",
};

} // namespace

const std::array<SkinTable, SkinCount>& SkinTables()
{
    static const std::array<SkinTable, SkinCount> tables = { {
        { DarkKnots, RoundCorner },
        { RedKnots, RoundCorner },
        { BlueKnots, BlueCorner },
    } };
    return tables;
}
