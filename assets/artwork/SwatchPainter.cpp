// SPDX-License-Identifier: GPL-3.0-or-later
#include "Painters.h"
#include "SwatchTables.h"

#include <stdexcept>

namespace {

Rgb SwatchPixel(char code, Rgb fill)
{
    switch (code) {
    case 'L':
        return Lime;
    case 'W':
        return White;
    case 'E':
        return NearWhite;
    case 'F':
        return fill;
    case 'b':
        return Mix(fill, White, BlendWhiteParts, BlendWholeParts);
    }
    throw std::invalid_argument("unknown swatch code");
}

} // namespace

Picture PaintSwatch(int swatch)
{
    const Rgb fill = SwatchFills.at(static_cast<size_t>(swatch));
    Picture picture(SwatchSize, SwatchSize, Lime);
    for (int y = 0; y < SwatchSize; ++y) {
        const std::string_view codes = SwatchMap[static_cast<size_t>(y)];
        if (codes.size() != SwatchSize)
            throw std::logic_error("a swatch row must cover the swatch");
        for (int x = 0; x < SwatchSize; ++x)
            picture.Set(x, y, SwatchPixel(codes[static_cast<size_t>(x)], fill));
    }
    return picture;
}
