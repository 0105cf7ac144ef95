// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Picture.h"

#include <cstdint>
#include <vector>

// The picture as a Windows bitmap file: BITMAPFILEHEADER and BITMAPINFOHEADER,
// 24 bits a pixel, no compression, no palette, rows bottom-up, each padded to a
// multiple of four bytes.
std::vector<uint8_t> EncodeBmp(const Picture& picture);
