// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmClip.h"
#include "Onsets.h"
#include "WaveImage.h"

#include <QByteArray>
#include <QResource>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The clip's recipe: 2.287 s of 16-bit stereo PCM at 44,100 frames a second, so
// that one play has ended before the next, 2.5 s later.
constexpr uint32_t Rate = 44100;
constexpr uint16_t ChannelCount = 2;
constexpr uint16_t Bits = 16;
constexpr double Seconds = 2.287;
constexpr double RingingPeriod = 2.5;

uint32_t Le32(QByteArrayView image, qsizetype at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(image[at + i]);
    return value;
}

uint16_t Le16(QByteArrayView image, qsizetype at)
{
    return uint16_t(uint8_t(image[at]) | uint8_t(image[at + 1]) << 8);
}

// The sound's bytes in the held clip, whose header is the plain 44 bytes.
uint32_t DataBytes() { return uint32_t(FindAlarmClip().size() - 44); }
double Duration() { return double(DataBytes()) / (ChannelCount * Bits / 8) / Rate; }

std::vector<int16_t> Samples(QByteArrayView pcm)
{
    std::vector<int16_t> samples(std::size_t(pcm.size() / 2));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i]
            = int16_t(uint16_t(uint8_t(pcm[qsizetype(2 * i)]) | uint8_t(pcm[qsizetype(2 * i + 1)]) << 8));
    return samples;
}

void PutLe32(QByteArray& image, qsizetype at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[at + i] = char((value >> (8 * i)) & 0xFF);
}

void PutLe16(QByteArray& image, qsizetype at, uint16_t value)
{
    image[at] = char(value & 0xFF);
    image[at + 1] = char(value >> 8);
}

} // namespace

// A RIFF/WAVE image of the recipe's format, each size in it following from
// the others and from the clip's length: the bytes after the RIFF size, the
// rate of bytes, the frame's size, the sound's bytes to the image's end, and
// whole frames lasting 2.287 s to the millisecond.
TEST(AlarmClip, IsAWaveOfItsFormatWhoseSizesFollowFromItsLength)
{
    const QByteArrayView clip = FindAlarmClip();
    ASSERT_GE(clip.size(), 44);
    EXPECT_EQ(clip.sliced(0, 4), "RIFF");
    EXPECT_EQ(clip.sliced(8, 4), "WAVE");
    EXPECT_EQ(clip.sliced(12, 4), "fmt ");
    EXPECT_EQ(clip.sliced(36, 4), "data");
    EXPECT_EQ(Le32(clip, 4), uint32_t(clip.size() - 8));
    EXPECT_EQ(Le32(clip, 16), 16u) << "a plain PCM format chunk";
    EXPECT_EQ(Le16(clip, 20), 1) << "uncompressed PCM";
    EXPECT_EQ(Le16(clip, 22), ChannelCount);
    EXPECT_EQ(Le32(clip, 24), Rate);
    EXPECT_EQ(Le16(clip, 34), Bits);
    const uint16_t frameBytes = ChannelCount * Bits / 8;
    EXPECT_EQ(Le16(clip, 32), frameBytes);
    EXPECT_EQ(Le32(clip, 28), Rate * frameBytes);
    EXPECT_EQ(Le32(clip, 40), DataBytes());
    EXPECT_EQ(DataBytes() % frameBytes, 0u) << "whole frames";
    EXPECT_EQ(std::lround(Duration() * 1000), std::lround(Seconds * 1000));
    EXPECT_LT(Duration(), RingingPeriod);

    const std::optional<WaveImage> wave = ParseWaveImage(clip);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Channels, ChannelCount);
    EXPECT_EQ(wave->SampleRate, Rate);
    EXPECT_EQ(wave->BitsPerSample, Bits);
    EXPECT_EQ(wave->Samples.data(), clip.data() + 44);
    EXPECT_EQ(wave->Samples.size(), qsizetype(DataBytes()));
}

// The clip's bytes are the resource's own, in the program's image: not a copy
// on the heap.
TEST(AlarmClip, IsViewedInPlaceInTheProgramImage)
{
    const QResource resource(QStringLiteral(":/alarm/alarm.wav"));
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    const QByteArrayView clip = FindAlarmClip();
    EXPECT_EQ(clip.data(), reinterpret_cast<const char*>(resource.data()));
    Dl_info held {}, code {};
    ASSERT_NE(dladdr(clip.data(), &held), 0) << "the clip lies in no loaded image";
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(&FindAlarmClip), &code), 0);
    EXPECT_EQ(held.dli_fbase, code.dli_fbase) << "the clip is not in the program's own image";
}

TEST(AlarmClip, PeaksBelowFullScale)
{
    const std::vector<int16_t> samples = Samples(ParseWaveImage(FindAlarmClip())->Samples);
    int peak = 0;
    for (int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    EXPECT_LE(peakDb, -1.0);
    EXPECT_GE(peakDb, -6.0) << "the alarm must be clearly audible";
}

TEST(AlarmClip, IsARunOfStrikesAboutAThirdOfASecondApart)
{
    const std::vector<int16_t> samples = Samples(ParseWaveImage(FindAlarmClip())->Samples);
    const std::vector<double> strikes = FindStrikes(samples, { 44100, 2 });
    ASSERT_GE(strikes.size(), 5u);
    EXPECT_LT(strikes.front(), 0.01);
    for (std::size_t i = 1; i < strikes.size(); ++i)
        EXPECT_NEAR(strikes[i] - strikes[i - 1], 0.3, 0.03) << "between strikes " << i - 1 << " and " << i;
}

TEST(AlarmClip, IsOneSoundEndingInSilence)
{
    const std::vector<int16_t> samples = Samples(ParseWaveImage(FindAlarmClip())->Samples);
    const std::vector<Burst> bursts = FindBursts(samples, { 44100, 2 });
    ASSERT_EQ(bursts.size(), 1u) << "no silence inside the clip";
    EXPECT_LT(bursts[0].Start, 0.01);
    EXPECT_GT(bursts[0].End, 1.8);
    EXPECT_LT(bursts[0].End, Duration() - 0.05);
    const auto tail = std::size_t(std::lround(2.25 * 44100)) * 2;
    EXPECT_TRUE(std::all_of(samples.begin() + long(tail), samples.end(), [](int16_t s) { return s == 0; }));
}

// A recording of a play from any moment of it on, with gaps where a busy server dropped cycles
// and rounded as its conversions may round, is placed in the clip where it belongs, moment by
// moment: no part of the clip passes for another.
TEST(AlarmClip, EachPartIsPlacedWhereItBelongs)
{
    const std::vector<int16_t> clip = Samples(ParseWaveImage(FindAlarmClip())->Samples);
    const SoundFormat format { 44100, 2 };
    for (double from = 0; from < 2.1; from += 0.05) {
        std::vector<int16_t> recording(4410 * 2, 0); // 0.1 s of silence first
        const auto at = std::size_t(std::lround(from * 44100)) * 2;
        for (std::size_t i = at; i < clip.size(); ++i) {
            const bool dropped = (i - at) / 2 % 1323 >= 1100; // 5 ms of every 30 ms lost
            recording.push_back(dropped ? 0 : int16_t(std::clamp(clip[i] + int(i % 3 == 0), -32768, 32767)));
        }
        const std::vector<ClipPlace> places = PlaceInClip(recording, clip, format);
        ASSERT_FALSE(places.empty()) << "from " << from << " s";
        EXPECT_LT(places.front().Time, 0.1 + 0.015) << "from " << from << " s: its first moment placed";
        for (const ClipPlace& place : places) {
            ASSERT_TRUE(place.At.has_value()) << "from " << from << " s, at " << place.Time << " s";
            EXPECT_NEAR(*place.At, from + place.Time - 0.1, 0.0001) << "from " << from << " s";
        }
    }
}

TEST(AlarmClip, OtherSoundIsPlacedNowhereInItAndSilenceNotAtAll)
{
    const std::vector<int16_t> clip = Samples(ParseWaveImage(FindAlarmClip())->Samples);
    const SoundFormat format { 44100, 2 };
    std::vector<int16_t> quieter(clip);
    for (int16_t& sample : quieter)
        sample = int16_t(sample / 2);
    const std::vector<ClipPlace> places = PlaceInClip(quieter, clip, format);
    EXPECT_GE(places.size(), 100u);
    EXPECT_TRUE(std::none_of(places.begin(), places.end(), [](const ClipPlace& place) { return place.At; }))
        << "the clip at half its volume";
    EXPECT_TRUE(PlaceInClip(std::vector<int16_t>(44100 * 2, 0), clip, format).empty());
}

struct Malformed {
    const char* Name;
    std::function<void(QByteArray&)> Spoil;
};

void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.Name; }

class MalformedWave : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedWave, IsRejected)
{
    QByteArray image = FindAlarmClip().toByteArray();
    GetParam().Spoil(image);
    EXPECT_FALSE(ParseWaveImage(image));
}

INSTANTIATE_TEST_SUITE_P(WaveImage, MalformedWave,
    testing::Values(Malformed { "Empty", [](QByteArray& w) { w.clear(); } },
        Malformed { "HeaderOnly", [](QByteArray& w) { w.truncate(43); } },
        Malformed { "TruncatedByOneByte", [](QByteArray& w) { w.chop(1); } },
        Malformed { "TruncatedWithRiffSizeFixed",
            [](QByteArray& w) {
                w.chop(4);
                PutLe32(w, 4, uint32_t(w.size() - 8));
            } },
        Malformed { "NotRiff", [](QByteArray& w) { w[3] = 'X'; } },
        Malformed { "NotWave", [](QByteArray& w) { w[11] = 'X'; } },
        Malformed { "NotPcm", [](QByteArray& w) { PutLe16(w, 20, 3); } },
        Malformed { "NoChannels", [](QByteArray& w) { PutLe16(w, 22, 0); } },
        Malformed { "NoSampleRate", [](QByteArray& w) { PutLe32(w, 24, 0); } },
        Malformed { "WrongByteRate", [](QByteArray& w) { PutLe32(w, 28, 176401); } },
        Malformed { "WrongBlockAlign", [](QByteArray& w) { PutLe16(w, 32, 3); } },
        Malformed { "OddBitsPerSample", [](QByteArray& w) { PutLe16(w, 34, 12); } },
        Malformed { "ShortFormatChunk", [](QByteArray& w) { PutLe32(w, 16, 14); } },
        Malformed { "HugeFormatChunk", [](QByteArray& w) { PutLe32(w, 16, 0xFFFFFFF0); } },
        Malformed { "DataPastTheEnd", [](QByteArray& w) { PutLe32(w, 40, DataBytes() + 4); } },
        Malformed { "HugeData", [](QByteArray& w) { PutLe32(w, 40, 0xFFFFFFFC); } },
        Malformed { "PartialFrame", [](QByteArray& w) { PutLe32(w, 40, DataBytes() - 2); } },
        Malformed { "EmptyData", [](QByteArray& w) { PutLe32(w, 40, 0); } },
        Malformed { "NoDataChunk", [](QByteArray& w) { w[36] = 'x'; } },
        Malformed { "NoFormatChunk", [](QByteArray& w) { w.replace(12, 4, "junk"); } },
        Malformed { "HugeRiffSize", [](QByteArray& w) { PutLe32(w, 4, 0xFFFFFFFF); } }),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.Name; });

TEST(WaveImage, SkipsOtherChunksWithTheirPadding)
{
    const QByteArray clip = FindAlarmClip().toByteArray();
    // A three-byte "LIST" chunk, padded to four, between the format and the sound.
    QByteArray image = clip.first(36) + QByteArray("LIST\x03\0\0\0abc\0", 12) + clip.sliced(36);
    PutLe32(image, 4, uint32_t(image.size() - 8));
    const std::optional<WaveImage> wave = ParseWaveImage(image);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Samples.data(), image.constData() + 44 + 12);
    EXPECT_EQ(wave->Samples.size(), qsizetype(DataBytes()));
}

TEST(WaveResource, IsEmptyWhenMissingMalformedOrCompressed)
{
    EXPECT_TRUE(FindWaveResource(QStringLiteral(":/no/such/clip.wav")).isEmpty());
    EXPECT_TRUE(FindWaveResource(QStringLiteral(":/test/not-a-wave.wav")).isEmpty());
    ASSERT_NE(
        QResource(QStringLiteral(":/test/compressed.wav")).compressionAlgorithm(), QResource::NoCompression);
    EXPECT_TRUE(FindWaveResource(QStringLiteral(":/test/compressed.wav")).isEmpty());
}
