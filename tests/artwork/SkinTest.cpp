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

// Rows whose colours are given, each a range of equal rows.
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
constexpr size_t EndColourIndex = 9;

struct SkinCase {
    const char* Path;
    std::array<Colour, TellingRows.size()> Telling;
    // The first row of the dark end colour.
    int SettleRow;
    // The last lime column of rows 0-5.
    std::array<int, 6> CornerLastLime;
};

void PrintTo(const SkinCase& c, std::ostream* out) { *out << c.Path; }

const SkinCase Skins[] = {
    { ":/artwork/skin0.bmp",
        { { { 0, 0, 0 }, { 27, 27, 27 }, { 64, 64, 64 }, { 82, 82, 82 }, { 88, 88, 88 }, { 87, 87, 87 },
            { 70, 70, 70 }, { 40, 40, 40 }, { 10, 10, 10 }, { 0, 0, 0 }, { 20, 20, 20 }, { 82, 82, 82 } } },
        34, { 5, 3, 2, 1, 0, 0 } },
    { ":/artwork/skin1.bmp",
        { { { 128, 0, 0 }, { 148, 0, 0 }, { 175, 0, 0 }, { 188, 0, 0 }, { 192, 0, 0 }, { 192, 0, 0 },
            { 181, 0, 0 }, { 160, 0, 0 }, { 140, 0, 0 }, { 128, 0, 0 }, { 137, 25, 25 }, { 167, 89, 89 } } },
        36, { 5, 3, 2, 1, 0, 0 } },
    { ":/artwork/skin2.bmp",
        { { { 115, 105, 255 }, { 133, 124, 255 }, { 158, 151, 255 }, { 170, 164, 255 }, { 174, 168, 255 },
            { 174, 168, 255 }, { 163, 156, 255 }, { 144, 136, 255 }, { 125, 115, 255 }, { 115, 105, 255 },
            { 126, 116, 255 }, { 160, 153, 255 } } },
        35, { 5, 2, 2, 1, 0, 0 } },
};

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

TEST_P(SkinTest, TellingRowsHaveTheirColours)
{
    const SkinCase& c = GetParam();
    for (size_t i = 0; i < TellingRows.size(); ++i) {
        for (int row = TellingRows[i].First; row <= TellingRows[i].Last; ++row)
            EXPECT_EQ(RowColour(row), c.Telling[i]) << "row " << row;
    }
}

TEST_P(SkinTest, ReachesTheEndColourOnItsRow)
{
    const SkinCase& c = GetParam();
    const Colour end = c.Telling[EndColourIndex];
    EXPECT_EQ(RowColour(c.SettleRow), end);
    EXPECT_NE(RowColour(c.SettleRow - 1), end);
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
