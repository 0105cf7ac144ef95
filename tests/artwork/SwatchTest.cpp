// SPDX-License-Identifier: GPL-3.0-or-later
// The swatches checked by what they are drawn to be, not against a copy of
// their pixel map: each a round disc of its own skin's colour, with a white
// rim, softened between the two, on lime, the same under every turn and
// mirroring of the square.
#include "ResourcePicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Size = 9;
constexpr int Middle = Size / 2;

struct SwatchCase {
    const char* Path;
    const char* Skin;
    // The dark swatch shows its skin's darkest row; the others their skin's lightest.
    bool Darkest;
};

void PrintTo(const SwatchCase& c, std::ostream* out) { *out << c.Path; }

int Brightness(Colour colour) { return colour.Red + colour.Green + colour.Blue; }

// The darkest or lightest colour of the skin's gradient, the highlight of its
// two bottom rows aside, read at its right edge where no corner is cut.
Colour SkinColour(const char* path, bool darkest)
{
    const QImage skin(path);
    Colour chosen = PixelAt(skin, skin.width() - 1, 0);
    for (int y = 1; y < skin.height() - 2; ++y) {
        const Colour row = PixelAt(skin, skin.width() - 1, y);
        if (darkest ? Brightness(row) < Brightness(chosen) : Brightness(row) > Brightness(chosen))
            chosen = row;
    }
    return chosen;
}

bool Between(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }

// A mix of white and the fill that is neither.
bool IsRimBlend(Colour pixel, Colour fill)
{
    return pixel != fill && pixel != White && Between(pixel.Red, fill.Red, 255)
        && Between(pixel.Green, fill.Green, 255) && Between(pixel.Blue, fill.Blue, 255);
}

// White, or so near it that the eye takes it for white.
bool IsRim(Colour pixel) { return pixel.Red >= 240 && pixel.Green >= 240 && pixel.Blue >= 240; }

class SwatchTest : public testing::TestWithParam<SwatchCase> {
protected:
    void SetUp() override
    {
        Picture = QImage(GetParam().Path);
        ASSERT_EQ(Picture.size(), QSize(Size, Size));
    }
    QImage Picture;
};

// By the distance of each pixel's middle from the disc's: the fill inside
// 2.3 pixels, the blend out to 3.3, the rim out to 4.8, lime beyond.
TEST_P(SwatchTest, IsADiscOfItsSkinsColourWithAWhiteRim)
{
    const Colour fill = SkinColour(GetParam().Skin, GetParam().Darkest);
    EXPECT_EQ(PixelAt(Picture, Middle, Middle), fill) << "not its skin's colour";
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const Colour pixel = PixelAt(Picture, x, y);
            const double distance = std::hypot(x - Middle, y - Middle);
            if (distance < 2.3)
                EXPECT_EQ(pixel, fill) << "x " << x << ", y " << y << ": the fill";
            else if (distance < 3.3)
                EXPECT_TRUE(IsRimBlend(pixel, fill))
                    << "x " << x << ", y " << y << ": a blend towards the rim";
            else if (distance < 4.8)
                EXPECT_TRUE(IsRim(pixel)) << "x " << x << ", y " << y << ": the white rim";
            else
                EXPECT_EQ(pixel, Lime) << "x " << x << ", y " << y << ": outside the disc";
        }
}

TEST_P(SwatchTest, IsTheSameUnderEveryTurnAndMirroring)
{
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const Colour pixel = PixelAt(Picture, x, y);
            EXPECT_EQ(PixelAt(Picture, Size - 1 - x, y), pixel) << "x " << x << ", y " << y;
            EXPECT_EQ(PixelAt(Picture, x, Size - 1 - y), pixel) << "x " << x << ", y " << y;
            EXPECT_EQ(PixelAt(Picture, y, x), pixel) << "x " << x << ", y " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Swatches, SwatchTest,
    testing::Values(SwatchCase { ":/artwork/swatch0.bmp", ":/artwork/skin0.bmp", true },
        SwatchCase { ":/artwork/swatch1.bmp", ":/artwork/skin1.bmp", false },
        SwatchCase { ":/artwork/swatch2.bmp", ":/artwork/skin2.bmp", false }));

} // namespace
