// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcePicture.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct BitmapCase {
    const char* Path;
    int Width;
    int Height;
};

void PrintTo(const BitmapCase& c, std::ostream* out) { *out << c.Path; }

uint32_t LittleEndian(const QByteArray& bytes, int offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    return value;
}

int32_t SignedLittleEndian32(const QByteArray& bytes, int offset)
{
    return static_cast<int32_t>(LittleEndian(bytes, offset, 4));
}

class BitmapFileTest : public testing::TestWithParam<BitmapCase> {
protected:
    void SetUp() override
    {
        QFile file(GetParam().Path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "not linked into the program";
        Bytes = file.readAll();
        ASSERT_GE(Bytes.size(), 54);
    }

    int Stride() const { return (GetParam().Width * 3 + 3) / 4 * 4; }

    QByteArray Bytes;
};

TEST_P(BitmapFileTest, HeadersDescribeUncompressedBottomUp24BitPixels)
{
    const BitmapCase& c = GetParam();
    const uint32_t pixelBytes = static_cast<uint32_t>(Stride() * c.Height);

    EXPECT_EQ(Bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(LittleEndian(Bytes, 2, 4), static_cast<uint32_t>(Bytes.size())) << "file size";
    EXPECT_EQ(LittleEndian(Bytes, 10, 4), 54u) << "pixels follow the two headers, no palette";
    EXPECT_EQ(LittleEndian(Bytes, 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(SignedLittleEndian32(Bytes, 18), c.Width);
    EXPECT_EQ(SignedLittleEndian32(Bytes, 22), c.Height) << "a positive height stores rows bottom-up";
    EXPECT_EQ(LittleEndian(Bytes, 26, 2), 1u) << "planes";
    EXPECT_EQ(LittleEndian(Bytes, 28, 2), 24u) << "bits a pixel";
    EXPECT_EQ(LittleEndian(Bytes, 30, 4), 0u) << "BI_RGB: no compression";
    EXPECT_EQ(LittleEndian(Bytes, 34, 4), pixelBytes);
    EXPECT_EQ(LittleEndian(Bytes, 46, 4), 0u) << "no palette colours";
    EXPECT_EQ(static_cast<uint32_t>(Bytes.size()), 54 + pixelBytes);
}

// The stored bytes, read bottom-up as blue, green, red with zero padding, are
// the same pixels the toolkit decodes.
TEST_P(BitmapFileTest, StoredRowsAreTheDecodedPictureBottomUp)
{
    const BitmapCase& c = GetParam();
    ASSERT_EQ(Bytes.size(), 54 + Stride() * c.Height);
    const QImage picture = QImage::fromData(Bytes);
    ASSERT_EQ(picture.size(), QSize(c.Width, c.Height));
    EXPECT_FALSE(picture.hasAlphaChannel());

    for (int y = 0; y < c.Height; ++y) {
        const int rowStart = 54 + (c.Height - 1 - y) * Stride();
        for (int x = 0; x < c.Width; ++x) {
            const int at = rowStart + 3 * x;
            const Colour stored { static_cast<uint8_t>(Bytes.at(at + 2)),
                static_cast<uint8_t>(Bytes.at(at + 1)), static_cast<uint8_t>(Bytes.at(at)) };
            ASSERT_EQ(stored, PixelAt(picture, x, y)) << "x " << x << ", y " << y;
        }
        for (int pad = rowStart + 3 * c.Width; pad < rowStart + Stride(); ++pad)
            ASSERT_EQ(Bytes.at(pad), 0) << "padding of row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPictures, BitmapFileTest,
    testing::Values(BitmapCase { ":/artwork/skin0.bmp", 176, 41 },
        BitmapCase { ":/artwork/skin1.bmp", 176, 41 }, BitmapCase { ":/artwork/skin2.bmp", 176, 41 },
        BitmapCase { ":/artwork/swatch0.bmp", 9, 9 }, BitmapCase { ":/artwork/swatch1.bmp", 9, 9 },
        BitmapCase { ":/artwork/swatch2.bmp", 9, 9 }, BitmapCase { ":/artwork/arrow-up.bmp", 20, 15 },
        BitmapCase { ":/artwork/arrow-down.bmp", 20, 15 },
        BitmapCase { ":/artwork/arrow-up-pressed.bmp", 20, 15 },
        BitmapCase { ":/artwork/arrow-down-pressed.bmp", 20, 15 }));

// A keyed picture's transparent colour is its bottom-left pixel.
class KeyedPictureTest : public testing::TestWithParam<const char*> {};

TEST_P(KeyedPictureTest, BottomLeftPixelIsLime)
{
    const QImage picture(GetParam());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(PixelAt(picture, 0, picture.height() - 1), Lime);
}

INSTANTIATE_TEST_SUITE_P(KeyedPictures, KeyedPictureTest,
    testing::Values(":/artwork/swatch0.bmp", ":/artwork/swatch1.bmp", ":/artwork/swatch2.bmp",
        ":/artwork/arrow-up.bmp", ":/artwork/arrow-down.bmp", ":/artwork/arrow-up-pressed.bmp",
        ":/artwork/arrow-down-pressed.bmp"));

} // namespace
