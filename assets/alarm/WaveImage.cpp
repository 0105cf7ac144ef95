// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveImage.h"

namespace {

uint32_t Le32(QByteArrayView bytes, qsizetype at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8
        | uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

uint16_t Le16(QByteArrayView bytes, qsizetype at)
{
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t MaxChannels = 32;
constexpr uint32_t MaxSampleRate = 384000;

} // namespace

std::optional<WaveImage> ParseWaveImage(QByteArrayView image)
{
    if (image.size() < 12 || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE")
        return std::nullopt;
    // The RIFF size may not claim more than the image holds; chunks are read within it.
    const qint64 riffEnd = 8 + qint64(Le32(image, 4));
    if (riffEnd > image.size())
        return std::nullopt;

    std::optional<WaveImage> format;
    for (qint64 at = 12; at + 8 <= riffEnd;) {
        const QByteArrayView id = image.sliced(at, 4);
        const qint64 size = Le32(image, at + 4);
        const qint64 body = at + 8;
        if (size > riffEnd - body)
            return std::nullopt;
        if (id == "fmt ") {
            if (format || size < 16)
                return std::nullopt;
            const uint16_t tag = Le16(image, body);
            const uint16_t channels = Le16(image, body + 2);
            const uint32_t rate = Le32(image, body + 4);
            const uint32_t byteRate = Le32(image, body + 8);
            const uint16_t blockAlign = Le16(image, body + 12);
            const uint16_t bits = Le16(image, body + 14);
            const bool knownBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
            if (tag != FormatPcm || !knownBits || channels == 0 || channels > MaxChannels || rate == 0
                || rate > MaxSampleRate || blockAlign != channels * (bits / 8)
                || byteRate != uint64_t(rate) * blockAlign)
                return std::nullopt;
            format = WaveImage { channels, rate, bits, {} };
        } else if (id == "data") {
            if (!format)
                return std::nullopt;
            const qint64 blockAlign = format->Channels * (format->BitsPerSample / 8);
            if (size == 0 || size % blockAlign != 0)
                return std::nullopt;
            format->Samples = image.sliced(body, size);
            return format;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}
