// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourMix.h"

#include <array>
#include <string_view>

constexpr int SwatchCount = 3;
constexpr int SwatchSize = 9;

// A white-rimmed disc, one string a row: 'L' lime, 'W' white, 'E' near-white,
// 'F' the fill colour, 'b' a blend between white and the fill.
constexpr std::array<std::string_view, SwatchSize> SwatchMap = {
    "LLEWWWELL",
    "LWWbbbWWL",
    "EWbFFFbWE",
    "WbFFFFFbW",
    "WbFFFFFbW",
    "WbFFFFFbW",
    "EWbFFFbWE",
    "LWWbbbWWL",
    "LLEWWWELL",
};

constexpr Rgb NearWhite { 243, 255, 243 };

// The blend is the fill moved this far towards white: it sits on the rim's side.
constexpr int BlendWhiteParts = 5;
constexpr int BlendWholeParts = 8;

// Dark, red, blue: each skin's lightest row.
constexpr std::array<Rgb, SwatchCount> SwatchFills = { {
    { 0, 0, 0 },
    { 192, 0, 0 },
    { 174, 168, 255 },
} };
