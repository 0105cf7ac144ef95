// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoveTakeBack.h"

#include <algorithm>
#include <array>

bool TakesMoveBack(std::string_view windowManagerName)
{
    // As each names itself on its check window; GNOME Shell is mutter.
    constexpr std::array<std::string_view, 4> keepTheirMoves { "i3", "Xfwm4", "Mutter", "GNOME Shell" };
    return std::find(keepTheirMoves.begin(), keepTheirMoves.end(), windowManagerName) == keepTheirMoves.end();
}
