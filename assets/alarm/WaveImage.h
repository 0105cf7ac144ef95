// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <optional>

// The parts of a RIFF/WAVE PCM file image that playing it needs. Samples is a view into the
// image itself: whole frames, interleaved, little-endian as the file holds them.
struct WaveImage {
    uint16_t Channels;
    uint32_t SampleRate;
    uint16_t BitsPerSample; // 8 (unsigned), 16, 24 or 32 (signed)
    QByteArrayView Samples;
};

// Reads the header of an uncompressed PCM RIFF/WAVE image and checks that every size in it
// stays within the image. Anything else, or anything inconsistent, gives nothing.
std::optional<WaveImage> ParseWaveImage(QByteArrayView image);
