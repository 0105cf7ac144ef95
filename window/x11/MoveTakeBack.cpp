// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoveTakeBack.h"

#include <algorithm>
#include <array>

bool TakesMoveBack(std::string_view windowManagerName)
{
    // As each names itself on its check window.
    constexpr std::array<std::string_view, 2> keepTheirMoves { "i3", "Xfwm4" };
    return std::find(keepTheirMoves.begin(), keepTheirMoves.end(), windowManagerName) == keepTheirMoves.end();
}
