// SPDX-License-Identifier: GPL-3.0-or-later
// The arrows checked by what they are drawn to be, not against a copy of the
// tables that draw them: a white triangle on lime whose tip points the arrow's
// way, in its own half of the box and clear of the box's edges; the pressed
// picture the same triangle, shut in by a red rim one pixel from it.
#include "ResourcePicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Width = 20;
constexpr int Height = 15;

struct ArrowCase {
    const char* Path;
    bool Up;
    bool Pressed;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.Path; }

// One letter a pixel: '.' lime, 'W' white, 'R' red, '?' anything else; a
// failure prints the whole picture.
std::vector<std::string> Letters(const QImage& picture)
{
    std::vector<std::string> rows(Height, std::string(Width, '?'));
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Colour pixel = PixelAt(picture, x, y);
            rows[size_t(y)][size_t(x)] = pixel == Lime ? '.'
                : pixel == White                       ? 'W'
                : pixel == Red                         ? 'R'
                                                       : '?';
        }
    return rows;
}

std::string Shown(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

char At(const std::vector<std::string>& rows, int x, int y)
{
    return x < 0 || y < 0 || x >= Width || y >= Height ? ' ' : rows[size_t(y)][size_t(x)];
}

// The rows of the white triangle, from its tip on: where each row's run begins and ends.
struct RowRun {
    int Row, First, Last;
};

std::vector<RowRun> TriangleRuns(const std::vector<std::string>& rows, bool up)
{
    std::vector<RowRun> runs;
    for (int i = 0; i < Height; ++i) {
        const int y = up ? i : Height - 1 - i;
        const std::string& row = rows[size_t(y)];
        const size_t first = row.find('W');
        if (first != std::string::npos)
            runs.push_back({ y, int(first), int(row.rfind('W')) });
    }
    return runs;
}

class ArrowTest : public testing::TestWithParam<ArrowCase> {
protected:
    void SetUp() override
    {
        const QImage picture(GetParam().Path);
        ASSERT_EQ(picture.size(), QSize(Width, Height));
        Rows = Letters(picture);
        // Keyed by its bottom-left pixel, which must be the see-through lime.
        ASSERT_EQ(At(Rows, 0, Height - 1), '.') << Shown(Rows);
    }

    std::vector<std::string> Rows;
};

TEST_P(ArrowTest, IsOnlyWhiteOnLimeAndRedWherePressed)
{
    for (const std::string& row : Rows) {
        EXPECT_EQ(row.find('?'), std::string::npos) << Shown(Rows);
        if (!GetParam().Pressed) {
            EXPECT_EQ(row.find('R'), std::string::npos) << Shown(Rows);
        }
    }
}

// Each row of the triangle one unbroken run, centred in the box, wider than
// the one before from the tip on; the tip at most two pixels wide; all of it
// in the half of the box the arrow points to, clear of the box's edges.
TEST_P(ArrowTest, TriangleTipPointsItsWayInsideItsHalf)
{
    const bool up = GetParam().Up;
    const std::vector<RowRun> runs = TriangleRuns(Rows, up);
    ASSERT_GE(runs.size(), 4u) << Shown(Rows);
    EXPECT_LE(runs.front().Last - runs.front().First + 1, 2) << "the tip\n" << Shown(Rows);
    for (size_t i = 0; i < runs.size(); ++i) {
        const RowRun& run = runs[i];
        EXPECT_EQ(Rows[size_t(run.Row)].substr(size_t(run.First), size_t(run.Last - run.First + 1)),
            std::string(size_t(run.Last - run.First + 1), 'W'))
            << "row " << run.Row << " is broken\n"
            << Shown(Rows);
        EXPECT_EQ(run.First + run.Last, Width - 1) << "row " << run.Row << " is off centre\n" << Shown(Rows);
        EXPECT_GE(run.First, 1) << "row " << run.Row << " touches the box's edge\n" << Shown(Rows);
        if (up) {
            EXPECT_LT(run.Row, Height / 2) << "below the middle\n" << Shown(Rows);
        } else {
            EXPECT_GT(run.Row, Height / 2) << "above the middle\n" << Shown(Rows);
        }
        EXPECT_NE(run.Row, up ? 0 : Height - 1) << "the tip on the box's edge\n" << Shown(Rows);
        if (i > 0) {
            EXPECT_EQ(std::abs(run.Row - runs[i - 1].Row), 1) << "a gap in the triangle\n" << Shown(Rows);
            EXPECT_LT(run.First, runs[i - 1].First) << "row " << run.Row << " no wider\n" << Shown(Rows);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTest,
    testing::Values(ArrowCase { ":/artwork/arrow-up.bmp", true, false },
        ArrowCase { ":/artwork/arrow-down.bmp", false, false },
        ArrowCase { ":/artwork/arrow-up-pressed.bmp", true, true },
        ArrowCase { ":/artwork/arrow-down-pressed.bmp", false, true }));

// The pressed picture's red pixels hold the triangle in: none of its white
// pixels has lime beside it, and every red pixel touches the triangle.
class PressedArrowTest : public ArrowTest {};

TEST_P(PressedArrowTest, RimShutsTheTriangleIn)
{
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const char pixel = At(Rows, x, y);
            if (pixel == 'W') {
                for (auto [dx, dy] : { std::pair { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } })
                    EXPECT_NE(At(Rows, x + dx, y + dy), '.')
                        << "white at " << x << "," << y << " meets lime\n"
                        << Shown(Rows);
            } else if (pixel == 'R') {
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || At(Rows, x + dx, y + dy) == 'W';
                EXPECT_TRUE(touches) << "red at " << x << "," << y << " is off the triangle\n" << Shown(Rows);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(PressedArrows, PressedArrowTest,
    testing::Values(ArrowCase { ":/artwork/arrow-up-pressed.bmp", true, true },
        ArrowCase { ":/artwork/arrow-down-pressed.bmp", false, true }));

// Each pressed arrow draws its plain arrow's triangle at the same pixels, and
// the down arrows are the up ones mirrored top to bottom.
TEST(Arrows, PressedKeepTheTriangleAndDownMirrorsUp)
{
    const auto rows = [](const char* path) { return Letters(QImage(path)); };
    const auto white = [](std::vector<std::string> letters) {
        for (std::string& row : letters)
            for (char& pixel : row)
                pixel = pixel == 'W' ? 'W' : '.';
        return letters;
    };
    const auto mirrored = [](std::vector<std::string> letters) {
        return std::vector<std::string>(letters.rbegin(), letters.rend());
    };
    const auto up = rows(":/artwork/arrow-up.bmp"), down = rows(":/artwork/arrow-down.bmp");
    const auto upPressed = rows(":/artwork/arrow-up-pressed.bmp");
    const auto downPressed = rows(":/artwork/arrow-down-pressed.bmp");
    EXPECT_EQ(white(upPressed), up) << Shown(upPressed);
    EXPECT_EQ(white(downPressed), down) << Shown(downPressed);
    EXPECT_EQ(mirrored(up), down) << Shown(down);
    EXPECT_EQ(mirrored(upPressed), downPressed) << Shown(downPressed);
}

} // namespace
