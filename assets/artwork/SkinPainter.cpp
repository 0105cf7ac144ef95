// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gradient.h"
#include "Painters.h"
#include "SkinTables.h"

#include <stdexcept>

namespace {

Rgb CornerPixel(char code, Rgb rowColour)
{
    if (code == 'L')
        return Lime;
    // A faint step towards the cut-out softens the curve without a green fringe
    // over whatever lies behind the window.
    if (code >= '1' && code <= '3')
        return Mix(rowColour, Lime, code - '0', 16);
    throw std::invalid_argument("unknown corner code");
}

} // namespace

Picture PaintSkin(int skin)
{
    const SkinTable& table = SkinTables().at(static_cast<size_t>(skin));
    const std::vector<Rgb> rows = InterpolateRows(table.Knots);
    if (table.Knots.front().Row != 0 || rows.size() != SkinHeight)
        throw std::logic_error("a skin's knots must cover all its rows");

    Picture picture(SkinWidth, SkinHeight, Lime);
    for (int y = 0; y < SkinHeight; ++y)
        picture.SetSpan(y, 0, SkinWidth - 1, rows[static_cast<size_t>(y)]);
    for (int y = 0; y < CornerRows; ++y) {
        const std::string_view codes = table.Corner[static_cast<size_t>(y)];
        for (size_t x = 0; x < codes.size(); ++x)
            picture.Set(int(x), y, CornerPixel(codes[x], rows[static_cast<size_t>(y)]));
    }
    return picture;
}
