// SPDX-License-Identifier: GPL-3.0-or-later
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct IconCase {
    const char* Path;
    int Size;
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.Path; }

class IconTest : public testing::TestWithParam<IconCase> {};

// Stored as an 8-bit RGBA PNG: the IHDR chunk right after the signature gives
// size, bit depth 8 and colour type 6.
TEST_P(IconTest, IsAnRgbaPngOfItsSize)
{
    const IconCase& c = GetParam();
    QFile file(c.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "not linked into the program";
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 33);
    EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    const QByteArray size = QByteArray::fromHex(QByteArray::number(c.Size, 16).rightJustified(8, '0'));
    EXPECT_EQ(bytes.mid(16, 4), size) << "width";
    EXPECT_EQ(bytes.mid(20, 4), size) << "height";
    EXPECT_EQ(int(bytes.at(24)), 8) << "bit depth";
    EXPECT_EQ(int(bytes.at(25)), 6) << "colour type: truecolour with alpha";
}

// A tile on a transparent ground, opaque in the middle, with the red accent the
// widget uses for a ringing alarm.
TEST_P(IconTest, IsAnOpaqueTileWithTransparentCornersAndARedAccent)
{
    const IconCase& c = GetParam();
    const QImage icon = QImage(c.Path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(c.Size, c.Size));
    ASSERT_TRUE(icon.hasAlphaChannel());

    const int last = c.Size - 1;
    for (const QPoint corner : { QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last) })
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << ", " << corner.y();
    EXPECT_EQ(qAlpha(icon.pixel(c.Size / 2, c.Size / 2)), 255);

    int opaque = 0;
    int red = 0;
    for (int y = 0; y < c.Size; ++y) {
        for (int x = 0; x < c.Size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            opaque += qAlpha(pixel) == 255;
            red += qAlpha(pixel) == 255 && qRed(pixel) >= 200 && qGreen(pixel) <= 40 && qBlue(pixel) <= 40;
        }
    }
    EXPECT_GT(opaque, c.Size * c.Size / 2);
    EXPECT_GT(red, c.Size * c.Size / 50);
}

INSTANTIATE_TEST_SUITE_P(Icons, IconTest,
    testing::Values(IconCase { ":/icon/zantrel.png", 128 }, IconCase { ":/icon/zantrel-48.png", 48 }));

} // namespace
