// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

constexpr int ArrowWidth = 20;
constexpr int ArrowHeight = 15;

// Columns `First` to `Last` of one row.
struct RowSpan {
    int Row;
    int First;
    int Last;
};

// The up arrow's white triangle; the down arrow is its mirror image, top to bottom.
constexpr std::array<RowSpan, 6> ArrowTriangle = { {
    { 1, 9, 10 },
    { 2, 8, 11 },
    { 3, 6, 13 },
    { 4, 5, 14 },
    { 5, 3, 16 },
    { 6, 1, 18 },
} };

// The red rim that the pressed up arrow draws around the same triangle; mirrored
// likewise for the pressed down arrow.
constexpr std::array<RowSpan, 14> PressedRim = { {
    { 0, 8, 11 },
    { 1, 7, 8 },
    { 1, 11, 12 },
    { 2, 5, 7 },
    { 2, 12, 14 },
    { 3, 4, 5 },
    { 3, 14, 15 },
    { 4, 2, 4 },
    { 4, 15, 17 },
    { 5, 0, 2 },
    { 5, 17, 19 },
    { 6, 0, 0 },
    { 6, 19, 19 },
    { 7, 0, 19 },
} };
