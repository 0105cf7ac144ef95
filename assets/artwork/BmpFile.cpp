// SPDX-License-Identifier: GPL-3.0-or-later
#include "BmpFile.h"

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
// 96 pixels per inch.
constexpr uint32_t PixelsPerMetre = 3780;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture)
{
    const uint32_t width = static_cast<uint32_t>(picture.Width());
    const uint32_t height = static_cast<uint32_t>(picture.Height());
    const uint32_t stride = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = stride * height;
    const uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize;

    std::vector<uint8_t> out;
    out.reserve(pixelOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, pixelOffset + pixelBytes, 4);
    PutLittleEndian(out, 0, 4); // reserved
    PutLittleEndian(out, pixelOffset, 4);

    PutLittleEndian(out, InfoHeaderSize, 4);
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4); // positive: bottom-up
    PutLittleEndian(out, 1, 2); // planes
    PutLittleEndian(out, 24, 2); // bits a pixel
    PutLittleEndian(out, 0, 4); // BI_RGB, no compression
    PutLittleEndian(out, pixelBytes, 4);
    PutLittleEndian(out, PixelsPerMetre, 4);
    PutLittleEndian(out, PixelsPerMetre, 4);
    PutLittleEndian(out, 0, 4); // colours used: no palette
    PutLittleEndian(out, 0, 4); // important colours

    for (int y = picture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.At(x, y);
            out.push_back(pixel.Blue);
            out.push_back(pixel.Green);
            out.push_back(pixel.Red);
        }
        out.resize(out.size() + (stride - width * 3), 0);
    }
    return out;
}
