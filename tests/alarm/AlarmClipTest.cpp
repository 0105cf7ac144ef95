#include "AlarmClip.h"
#include "Onsets.h"
#include "WaveImage.h"

#include <QByteArray>
#include <QResource>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr qsizetype ClipBytes = 403432;
constexpr qsizetype DataBytes = 403388;
constexpr qsizetype Frames = 100847;
constexpr double Duration = double(Frames) / 44100;

// The clip's 44-byte header, as the published RIFF/WAVE layout has it, little-endian.
constexpr std::array<unsigned char, 44> ExpectedHeader {
    'R', 'I', 'F', 'F', 0xE0, 0x27, 0x06, 0x00, // 403,424 bytes follow
    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, // format chunk of 16 bytes
    1, 0, 2, 0, // PCM, 2 channels
    0x44, 0xAC, 0, 0, // 44,100 samples per second
    0x10, 0xB1, 0x02, 0, // 176,400 bytes per second
    4, 0, 16, 0, // 4 bytes per frame, 16 bits per sample
    'd', 'a', 't', 'a', 0xBC, 0x27, 0x06, 0x00, // 403,388 bytes of sound
};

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

TEST(AlarmClip, IsHeldWithTheExactHeaderAndSizes)
{
    const QByteArrayView clip = FindAlarmClip();
    ASSERT_EQ(clip.size(), ClipBytes);
    const QByteArrayView expected(
        reinterpret_cast<const char*>(ExpectedHeader.data()), ExpectedHeader.size());
    EXPECT_EQ(clip.first(44), expected);

    const std::optional<WaveImage> wave = ParseWaveImage(clip);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Channels, 2);
    EXPECT_EQ(wave->SampleRate, 44100u);
    EXPECT_EQ(wave->BitsPerSample, 16);
    EXPECT_EQ(wave->Samples.data(), clip.data() + 44);
    EXPECT_EQ(wave->Samples.size(), DataBytes);
    EXPECT_EQ(wave->Samples.size() / 4, Frames);
}

TEST(AlarmClip, IsViewedInPlaceInTheProgramImage)
{
    const QResource resource(QStringLiteral(":/alarm/alarm.wav"));
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(FindAlarmClip().data(), reinterpret_cast<const char*>(resource.data()));
    EXPECT_EQ(FindAlarmClip().data(), FindAlarmClip().data());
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
    EXPECT_LT(bursts[0].End, Duration - 0.05);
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
        Malformed { "DataPastTheEnd", [](QByteArray& w) { PutLe32(w, 40, DataBytes + 4); } },
        Malformed { "HugeData", [](QByteArray& w) { PutLe32(w, 40, 0xFFFFFFFC); } },
        Malformed { "PartialFrame", [](QByteArray& w) { PutLe32(w, 40, DataBytes - 2); } },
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
    EXPECT_EQ(wave->Samples.size(), DataBytes);
}

TEST(WaveResource, IsEmptyWhenMissingMalformedOrCompressed)
{
    EXPECT_TRUE(FindWaveResource(QStringLiteral(":/no/such/clip.wav")).isEmpty());
    EXPECT_TRUE(FindWaveResource(QStringLiteral(":/test/not-a-wave.wav")).isEmpty());
    ASSERT_NE(
        QResource(QStringLiteral(":/test/compressed.wav")).compressionAlgorithm(), QResource::NoCompression);
    EXPECT_TRUE(FindWaveResource(QStringLiteral(":/test/compressed.wav")).isEmpty());
}
