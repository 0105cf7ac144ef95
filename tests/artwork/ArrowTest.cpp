#include "ResourcePicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int Width = 20;
constexpr int Height = 15;

// Columns `First` to `Last` of one row, which is `UpRow` in the up pictures and
// `DownRow` in the down ones.
struct Span {
    int UpRow;
    int First;
    int Last;
    int DownRow;
};

constexpr std::array<Span, 6> Triangle = { {
    { 1, 9, 10, 13 },
    { 2, 8, 11, 12 },
    { 3, 6, 13, 11 },
    { 4, 5, 14, 10 },
    { 5, 3, 16, 9 },
    { 6, 1, 18, 8 },
} };

constexpr std::array<Span, 14> Rim = { {
    { 0, 8, 11, 14 },
    { 1, 7, 8, 13 },
    { 1, 11, 12, 13 },
    { 2, 5, 7, 12 },
    { 2, 12, 14, 12 },
    { 3, 4, 5, 11 },
    { 3, 14, 15, 11 },
    { 4, 2, 4, 10 },
    { 4, 15, 17, 10 },
    { 5, 0, 2, 9 },
    { 5, 17, 19, 9 },
    { 6, 0, 0, 8 },
    { 6, 19, 19, 8 },
    { 7, 0, 19, 7 },
} };

struct ArrowCase {
    const char* Path;
    bool Up;
    bool Pressed;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.Path; }

// One letter a pixel: '.' lime, 'W' white, 'R' red, '?' anything else.
char Letter(Colour pixel) { return pixel == Lime ? '.' : pixel == White ? 'W' : pixel == Red ? 'R' : '?'; }

template <size_t Count>
void Paint(std::vector<std::string>& rows, const std::array<Span, Count>& spans, bool up, char letter)
{
    for (const Span& span : spans) {
        for (int x = span.First; x <= span.Last; ++x)
            rows[size_t(up ? span.UpRow : span.DownRow)][size_t(x)] = letter;
    }
}

class ArrowTest : public testing::TestWithParam<ArrowCase> {};

// Compared as pictures of letters, so a failure shows the whole arrow.
TEST_P(ArrowTest, FollowsItsRowTables)
{
    const ArrowCase& c = GetParam();
    const QImage picture(c.Path);
    ASSERT_EQ(picture.size(), QSize(Width, Height));

    std::vector<std::string> expected(Height, std::string(Width, '.'));
    Paint(expected, Triangle, c.Up, 'W');
    if (c.Pressed)
        Paint(expected, Rim, c.Up, 'R');

    std::vector<std::string> actual(Height, std::string(Width, '.'));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            actual[size_t(y)][size_t(x)] = Letter(PixelAt(picture, x, y));
    }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTest,
    testing::Values(ArrowCase { ":/artwork/arrow-up.bmp", true, false },
        ArrowCase { ":/artwork/arrow-down.bmp", false, false },
        ArrowCase { ":/artwork/arrow-up-pressed.bmp", true, true },
        ArrowCase { ":/artwork/arrow-down-pressed.bmp", false, true }));

} // namespace
