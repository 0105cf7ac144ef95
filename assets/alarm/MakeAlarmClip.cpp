// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the alarm clip: a 2.287-second stereo RIFF/WAVE PCM image of a quick run of struck,
// decaying bell tones, one every 0.3 seconds, ending in silence. Run at build time; the output is
// the same bytes on every run.
//
// Usage: make_alarm_clip OUTPUT.wav

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr uint32_t SampleRate = 44100;
constexpr uint16_t Channels = 2;
constexpr uint16_t BitsPerSample = 16;
constexpr uint32_t FrameCount = 100847;
constexpr uint16_t BytesPerFrame = Channels * BitsPerSample / 8;

// One struck tone of the run: when it starts, its fundamental, and where it sits between the
// speakers (0 left, 1 right).
struct Strike {
    double Start;
    double Frequency;
    double Pan;
};

// An A major arpeggio up and back: A5 C#6 E6 A6 E6 A6.
constexpr std::array<Strike, 6> Run { {
    { 0.0, 880.00, 0.40 },
    { 0.3, 1108.73, 0.60 },
    { 0.6, 1318.51, 0.40 },
    { 0.9, 1760.00, 0.60 },
    { 1.2, 1318.51, 0.45 },
    { 1.5, 1760.00, 0.55 },
} };

// The partials of a small struck bar: ratio to the fundamental, relative amplitude, decay time
// constant in seconds. The inharmonic upper partials die out fast and give the strike.
struct Partial {
    double Ratio;
    double Amplitude;
    double Decay;
};

constexpr std::array<Partial, 4> Bell { {
    { 1.0, 1.00, 0.28 },
    { 2.0, 0.35, 0.12 },
    { 3.01, 0.18, 0.06 },
    { 4.17, 0.10, 0.025 },
} };

constexpr double Attack = 0.003; // rise time of each strike, so that it does not click
constexpr double FadeStart = 1.95; // the last tone's tail is faded out from here ...
constexpr double FadeEnd = 2.20; // ... to silence here; the rest of the clip is silent
constexpr double PeakLevel = 0.70; // peak of the whole clip, as a fraction of full scale (-3.1 dBFS)

double ToneAt(const Strike& strike, double time)
{
    const double t = time - strike.Start;
    if (t < 0)
        return 0;
    double sum = 0;
    for (const Partial& partial : Bell)
        sum += partial.Amplitude * std::exp(-t / partial.Decay)
            * std::sin(2 * std::numbers::pi * strike.Frequency * partial.Ratio * t);
    const double rise = t < Attack ? std::sin(std::numbers::pi / 2 * t / Attack) : 1.0;
    return rise * sum;
}

double FadeAt(double time)
{
    if (time <= FadeStart)
        return 1;
    if (time >= FadeEnd)
        return 0;
    return 0.5 * (1 + std::cos(std::numbers::pi * (time - FadeStart) / (FadeEnd - FadeStart)));
}

std::vector<double> Render()
{
    std::vector<double> samples(std::size_t { FrameCount } * Channels);
    for (uint32_t frame = 0; frame < FrameCount; ++frame) {
        const double time = double(frame) / SampleRate;
        double left = 0, right = 0;
        for (const Strike& strike : Run) {
            const double tone = ToneAt(strike, time);
            left += tone * std::sqrt(1 - strike.Pan);
            right += tone * std::sqrt(strike.Pan);
        }
        samples[std::size_t { frame } * 2] = left * FadeAt(time);
        samples[std::size_t { frame } * 2 + 1] = right * FadeAt(time);
    }
    return samples;
}

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

std::string WaveImage(const std::vector<double>& samples)
{
    double peak = 0;
    for (double sample : samples)
        peak = std::max(peak, std::abs(sample));
    const double gain = peak > 0 ? PeakLevel * 32767 / peak : 0;

    const uint32_t dataBytes = FrameCount * BytesPerFrame;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // uncompressed PCM
    PutLe(out, Channels, 2);
    PutLe(out, SampleRate, 4);
    PutLe(out, SampleRate * BytesPerFrame, 4);
    PutLe(out, BytesPerFrame, 2);
    PutLe(out, BitsPerSample, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (double sample : samples) {
        const auto value = int16_t(std::lround(std::clamp(sample * gain, -32767.0, 32767.0)));
        PutLe(out, uint16_t(value), 2);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const std::string image = WaveImage(Render());
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(image.data(), std::streamsize(image.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
