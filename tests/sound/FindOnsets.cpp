// Prints the bursts of sound and the strikes in a raw recording (signed 16-bit little-endian,
// interleaved), one a line:
//     burst START END
//     strike TIME
// Times are in seconds from the recording's first frame, plus --offset (for instance the time of
// that frame on the steady clock, as record_sound prints it).
//
// Usage: find_onsets [--rate HZ] [--channels N] [--offset SECONDS] RECORDING.raw

#include "Onsets.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    SoundFormat format;
    double offset = 0;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 < argc && arg == "--rate")
            format.SampleRate = std::atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--channels")
            format.Channels = std::atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--offset")
            offset = std::strtod(argv[++i], nullptr);
        else if (path == nullptr && !arg.starts_with("--"))
            path = argv[i];
        else
            path = nullptr, i = argc;
    }
    if (path == nullptr || format.SampleRate <= 0 || format.Channels <= 0) {
        std::fprintf(
            stderr, "usage: %s [--rate HZ] [--channels N] [--offset SECONDS] RECORDING.raw\n", argv[0]);
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], path);
        return 1;
    }
    const std::string bytes { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));

    for (const Burst& burst : FindBursts(samples, format))
        std::printf("burst %.3f %.3f\n", offset + burst.Start, offset + burst.End);
    for (double strike : FindStrikes(samples, format))
        std::printf("strike %.3f\n", offset + strike);
    return 0;
}
