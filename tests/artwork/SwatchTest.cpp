#include "ResourcePicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr int Size = 9;

// L lime, W white, E near-white, F the fill, b a blend between white and the fill.
constexpr std::array<std::string_view, Size> Map = {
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

constexpr Colour NearWhite { 243, 255, 243 };

struct SwatchCase {
    const char* Path;
    Colour Fill;
};

void PrintTo(const SwatchCase& c, std::ostream* out) { *out << c.Path; }

bool StrictlyBetween(int value, int a, int b)
{
    return a == b ? value == a : value > std::min(a, b) && value < std::max(a, b);
}

// Lighter than the fill and darker than the rim, channel by channel.
bool IsRimBlend(Colour pixel, Colour fill)
{
    return pixel != fill && pixel != White && pixel != Lime && StrictlyBetween(pixel.Red, fill.Red, 255)
        && StrictlyBetween(pixel.Green, fill.Green, 255) && StrictlyBetween(pixel.Blue, fill.Blue, 255);
}

class SwatchTest : public testing::TestWithParam<SwatchCase> {};

TEST_P(SwatchTest, FollowsTheDiscMap)
{
    const SwatchCase& c = GetParam();
    const QImage picture(c.Path);
    ASSERT_EQ(picture.size(), QSize(Size, Size));

    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Colour pixel = PixelAt(picture, x, y);
            const char code = Map[size_t(y)][size_t(x)];
            if (code == 'b') {
                EXPECT_TRUE(IsRimBlend(pixel, c.Fill)) << "x " << x << ", y " << y;
                continue;
            }
            const Colour expected = code == 'L' ? Lime
                : code == 'W'                   ? White
                : code == 'E'                   ? NearWhite
                                                : c.Fill;
            EXPECT_EQ(pixel, expected) << "x " << x << ", y " << y << " (" << code << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Swatches, SwatchTest,
    testing::Values(SwatchCase { ":/artwork/swatch0.bmp", { 0, 0, 0 } },
        SwatchCase { ":/artwork/swatch1.bmp", { 192, 0, 0 } },
        SwatchCase { ":/artwork/swatch2.bmp", { 174, 168, 255 } }));

} // namespace
