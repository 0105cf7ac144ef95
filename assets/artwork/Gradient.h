// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourMix.h"
#include "SkinTables.h"

#include <span>
#include <vector>

// The colour of every row from the first knot's row to the last's. Between two
// knots each channel follows a monotone cubic (Fritsch-Carlson): it changes
// smoothly, never overshoots, and moves only in the direction from one knot to
// the next, so a run of equal knots stays flat.
std::vector<Rgb> InterpolateRows(std::span<const SkinKnot> knots);
