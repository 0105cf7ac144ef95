// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Picture.h"

// The widget's pictures, painted from their tables.

// 0 dark, 1 red, 2 blue.
Picture PaintSkin(int skin);
Picture PaintSwatch(int swatch);

enum class ArrowDirection { Up, Down };

// A white triangle on lime.
Picture PaintArrow(ArrowDirection direction);
// The same triangle with its red rim, for showing under a held arrow.
Picture PaintPressedArrow(ArrowDirection direction);
