// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the bursts of sound and the strikes in a raw recording (signed 16-bit little-endian,
// interleaved), one a line:
//     burst START END
//     strike TIME
//     place TIME AT
// Times are in seconds from the recording's first frame, plus --offset (for instance the time of
// that frame on the steady clock, as record_sound prints it). The places come with --clip: every
// 10 ms of loud, unbroken sound, where in that clip (a 16-bit PCM RIFF/WAVE file in the
// recording's format) it comes from, in seconds from the clip's start, or "-" where from no part
// of it. They tell a play heard from its beginning from the rest of one.
//
// Usage: find_onsets [--rate HZ] [--channels N] [--offset SECONDS] [--clip CLIP.wav] RECORDING.raw

#include "Onsets.h"
#include "WaveImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::optional<std::string> ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::vector<int16_t> Samples(std::string_view bytes)
{
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
    return samples;
}

// The samples of a 16-bit PCM RIFF/WAVE image in FORMAT; empty if it is anything else.
std::vector<int16_t> WaveSamples(const std::string& image, SoundFormat format)
{
    const std::optional<WaveImage> wave
        = ParseWaveImage(QByteArrayView(image.data(), qsizetype(image.size())));
    if (!wave || wave->BitsPerSample != 16 || wave->Channels != format.Channels
        || int(wave->SampleRate) != format.SampleRate)
        return {};
    return Samples(std::string_view(wave->Samples.data(), std::size_t(wave->Samples.size())));
}

} // namespace

int main(int argc, char** argv)
{
    SoundFormat format;
    double offset = 0;
    const char* path = nullptr;
    const char* clipPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 < argc && arg == "--rate")
            format.SampleRate = std::atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--channels")
            format.Channels = std::atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--offset")
            offset = std::strtod(argv[++i], nullptr);
        else if (i + 1 < argc && arg == "--clip")
            clipPath = argv[++i];
        else if (path == nullptr && !arg.starts_with("--"))
            path = argv[i];
        else
            path = nullptr, i = argc;
    }
    if (path == nullptr || format.SampleRate <= 0 || format.Channels <= 0) {
        std::fprintf(stderr,
            "usage: %s [--rate HZ] [--channels N] [--offset SECONDS] [--clip CLIP.wav] RECORDING.raw\n",
            argv[0]);
        return 2;
    }
    const std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], path);
        return 1;
    }
    const std::vector<int16_t> samples = Samples(*bytes);
    std::vector<int16_t> clip;
    if (clipPath != nullptr) {
        const std::optional<std::string> image = ReadFile(clipPath);
        clip = image ? WaveSamples(*image, format) : std::vector<int16_t> {};
        if (clip.empty()) {
            std::fprintf(
                stderr, "%s: %s is no 16-bit PCM clip in the recording's format\n", argv[0], clipPath);
            return 1;
        }
    }

    for (const Burst& burst : FindBursts(samples, format))
        std::printf("burst %.3f %.3f\n", offset + burst.Start, offset + burst.End);
    for (double strike : FindStrikes(samples, format))
        std::printf("strike %.3f\n", offset + strike);
    if (clipPath != nullptr) {
        for (const ClipPlace& place : PlaceInClip(samples, clip, format)) {
            if (place.At)
                std::printf("place %.3f %.3f\n", offset + place.Time, *place.At);
            else
                std::printf("place %.3f -\n", offset + place.Time);
        }
    }
    return 0;
}
