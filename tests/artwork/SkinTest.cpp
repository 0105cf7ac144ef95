// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcePicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 176;
constexpr int Height = 41;
constexpr int CornerRows = 8;

// The rows the design names: the gradient's turning points and the ends of
// its runs, between which every row changes smoothly.
struct RowRange {
    int First;
    int Last;
};
constexpr std::array<RowRange, 12> TellingRows = { {
    { 0, 0 },
    { 6, 6 },
    { 12, 12 },
    { 16, 16 },
    { 19, 19 },
    { 20, 20 },
    { 24, 24 },
    { 28, 28 },
    { 32, 32 },
    { 36, 38 },
    { 39, 39 },
    { 40, 40 },
} };
constexpr int BandFirst = 19, BandLast = 20;
constexpr int DarkLast = 38;

struct SkinCase {
    const char* Path;
    // The first row back at the dark colour of the top row.
    int SettleRow;
    // The last lime column of rows 0-5.
    std::array<int, 6> CornerLastLime;
};

void PrintTo(const SkinCase& c, std::ostream* out) { *out << c.Path; }

const SkinCase Skins[] = {
    { ":/artwork/skin0.bmp", 34, { 5, 3, 2, 1, 0, 0 } },
    { ":/artwork/skin1.bmp", 36, { 5, 3, 2, 1, 0, 0 } },
    { ":/artwork/skin2.bmp", 35, { 5, 2, 2, 1, 0, 0 } },
};

int Brightness(Colour colour) { return colour.Red + colour.Green + colour.Blue; }

int LastLime(const SkinCase& c, int row)
{
    return row < int(c.CornerLastLime.size()) ? c.CornerLastLime[size_t(row)] : -1;
}

bool Between(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }

// A mix of the row's colour and lime that is neither of them.
bool IsBlend(Colour pixel, Colour row)
{
    return pixel != row && pixel != Lime && Between(pixel.Red, row.Red, Lime.Red)
        && Between(pixel.Green, row.Green, Lime.Green) && Between(pixel.Blue, row.Blue, Lime.Blue);
}

class SkinTest : public testing::TestWithParam<SkinCase> {
protected:
    void SetUp() override
    {
        Picture = QImage(GetParam().Path);
        ASSERT_EQ(Picture.size(), QSize(Width, Height));
    }

    // Every row is one colour away from the top-left corner; the right edge shows it.
    Colour RowColour(int row) const { return PixelAt(Picture, Width - 1, row); }

    QImage Picture;
};

// The design's shape, whatever the exact colours: from the dark top row the
// colour rises to the light band at rows 19-20, the gradient's lightest,
// falls back to the top row's colour and stays there to row 38; rows 39 and
// 40 are each lighter than the one above, a highlight along the bottom edge.
// One hue throughout: every gradient row lies, channel by channel, between
// the dark colour and the band's, the highlight between the dark colour and
// white.
TEST_P(SkinTest, RisesToTheBandFallsBackAndEndsInAHighlight)
{
    const SkinCase& c = GetParam();
    const Colour dark = RowColour(0);
    const Colour band = RowColour(BandFirst);
    const int bandLeast = std::min(Brightness(band), Brightness(RowColour(BandLast)));
    EXPECT_GT(bandLeast, Brightness(dark)) << "no light band";
    for (int row = 1; row <= DarkLast; ++row) {
        const int change = Brightness(RowColour(row)) - Brightness(RowColour(row - 1));
        if (row <= BandFirst) {
            EXPECT_GE(change, 0) << "row " << row << " darker on the way up to the band";
        } else if (row > BandLast) {
            EXPECT_LE(change, 0) << "row " << row << " lighter on the way down from the band";
        }
        if (row < BandFirst || row > BandLast) {
            EXPECT_LE(Brightness(RowColour(row)), bandLeast) << "row " << row << " lighter than the band";
        }
        if (row >= c.SettleRow) {
            EXPECT_EQ(RowColour(row), dark) << "row " << row << " not back at the dark colour";
        }
        const Colour colour = RowColour(row);
        EXPECT_TRUE(Between(colour.Red, dark.Red, band.Red) && Between(colour.Green, dark.Green, band.Green)
            && Between(colour.Blue, dark.Blue, band.Blue))
            << "row " << row << " leaves the skin's hue";
    }
    EXPECT_GT(Brightness(RowColour(DarkLast + 1)), Brightness(RowColour(DarkLast)))
        << "no highlight at row 39";
    EXPECT_GT(Brightness(RowColour(DarkLast + 2)), Brightness(RowColour(DarkLast + 1)))
        << "no highlight at row 40";
    for (int row = DarkLast + 1; row < Height; ++row) {
        const Colour colour = RowColour(row);
        EXPECT_TRUE(Between(colour.Red, dark.Red, 255) && Between(colour.Green, dark.Green, 255)
            && Between(colour.Blue, dark.Blue, 255))
            << "row " << row << " is no lighter shade of the skin's dark colour";
    }
}

TEST_P(SkinTest, ReachesTheEndColourOnItsRow)
{
    const SkinCase& c = GetParam();
    EXPECT_EQ(RowColour(c.SettleRow), RowColour(0));
    EXPECT_NE(RowColour(c.SettleRow - 1), RowColour(0));
}

// Each channel moves only from one given row's value towards the next, without
// a jump: no step is more than three times the average step, plus rounding.
TEST_P(SkinTest, RowsBetweenChangeSmoothlyAndMonotonically)
{
    const SkinCase& c = GetParam();
    std::vector<int> knots { c.SettleRow };
    for (const RowRange& range : TellingRows) {
        knots.push_back(range.First);
        knots.push_back(range.Last);
    }
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());

    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        const int from = knots[k];
        const int to = knots[k + 1];
        for (const auto channel : { &Colour::Red, &Colour::Green, &Colour::Blue }) {
            const int start = RowColour(from).*channel;
            const int change = RowColour(to).*channel - start;
            const int largestStep = 3 * std::abs(change) / (to - from) + 1;
            for (int row = from; row < to; ++row) {
                const int step = RowColour(row + 1).*channel - RowColour(row).*channel;
                EXPECT_GE(step * change, 0) << "rows " << row << "-" << row + 1 << " turn back between rows "
                                            << from << " and " << to;
                if (change == 0) {
                    EXPECT_EQ(step, 0) << "row " << row + 1 << " leaves a flat run";
                }
                EXPECT_LE(std::abs(step), largestStep) << "row " << row + 1 << " jumps";
            }
        }
    }
}

// Lime is exactly the top-left cut-out; the pixel beside it on rows 0-5 is a
// blend towards lime, the one after may be; every other pixel has its row's colour.
TEST_P(SkinTest, OnlyTheTopLeftCornerIsCutAndSoftened)
{
    const SkinCase& c = GetParam();
    for (int y = 0; y < Height; ++y) {
        const Colour row = RowColour(y);
        ASSERT_NE(row, Lime) << "row " << y;
        const int lastLime = LastLime(c, y);
        for (int x = 0; x < Width; ++x) {
            const Colour pixel = PixelAt(Picture, x, y);
            if (x <= lastLime)
                EXPECT_EQ(pixel, Lime) << "x " << x << ", y " << y;
            else if (y < CornerRows && x == lastLime + 1 && lastLime >= 0)
                EXPECT_TRUE(IsBlend(pixel, row)) << "x " << x << ", y " << y << " should blend";
            else if (y < CornerRows && x <= lastLime + 2)
                EXPECT_TRUE(pixel == row || IsBlend(pixel, row)) << "x " << x << ", y " << y;
            else
                EXPECT_EQ(pixel, row) << "x " << x << ", y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinTest, testing::ValuesIn(Skins));

} // namespace
