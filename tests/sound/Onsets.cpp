// SPDX-License-Identifier: GPL-3.0-or-later
#include "Onsets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::size_t WindowFrames(SoundFormat format, double window)
{
    return std::max<std::size_t>(1, std::size_t(std::lround(window * format.SampleRate)));
}

// Frames compared to place a sound in a clip: 1.5 ms, shorter than any piece of a play that a
// busy server delivers, and long enough that no other part of a clip matches by chance.
constexpr std::size_t PlaceFrames = 64;
// How far a sample may be off the clip's: what a server's conversions to and from its own
// format may round.
constexpr int PlaceTolerance = 2;
// The least peak of a sound placed: -30 dBFS.
constexpr int PlacePeak = 1036;

// Where in the clip (a frame) the frames of HEARD match, each sample within the tolerance, the
// closest match where there are several.
std::optional<std::size_t> MatchInClip(
    std::span<const int16_t> heard, std::span<const int16_t> clip, std::size_t channels)
{
    std::optional<std::size_t> best;
    long bestDistance = 0;
    for (std::size_t at = 0; (at + PlaceFrames) * channels <= clip.size(); ++at) {
        long distance = 0;
        for (std::size_t i = 0; i < heard.size() && distance >= 0; ++i) {
            const int difference = std::abs(int(heard[i]) - int(clip[at * channels + i]));
            distance = difference <= PlaceTolerance ? distance + difference : -1;
        }
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::vector<double> PeakLevels(std::span<const int16_t> interleaved, SoundFormat format, double window)
{
    const std::size_t step = WindowFrames(format, window) * std::size_t(format.Channels);
    std::vector<double> levels;
    for (std::size_t at = 0; at < interleaved.size(); at += step) {
        const auto chunk = interleaved.subspan(at, std::min(step, interleaved.size() - at));
        int peak = 0;
        for (int16_t sample : chunk)
            peak = std::max(peak, std::abs(int(sample)));
        levels.push_back(peak == 0 ? -200.0 : 20 * std::log10(peak / 32768.0));
    }
    return levels;
}

std::vector<Burst> FindBursts(
    std::span<const int16_t> interleaved, SoundFormat format, const OnsetSettings& settings)
{
    const std::vector<double> levels = PeakLevels(interleaved, format, settings.Window);
    const double window = double(WindowFrames(format, settings.Window)) / format.SampleRate;
    std::vector<Burst> bursts;
    bool inBurst = false;
    double lastSound = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double time = double(i) * window;
        if (levels[i] >= settings.SilenceDb) {
            if (!inBurst)
                bursts.push_back({ time, time + window });
            inBurst = true;
            lastSound = time + window;
            bursts.back().End = lastSound;
        } else if (inBurst && time - lastSound >= settings.MinGap) {
            inBurst = false;
        }
    }
    return bursts;
}

std::vector<double> FindStrikes(
    std::span<const int16_t> interleaved, SoundFormat format, const OnsetSettings& settings)
{
    const std::vector<double> levels = PeakLevels(interleaved, format, settings.Window);
    const double window = double(WindowFrames(format, settings.Window)) / format.SampleRate;
    const auto lookBack
        = std::max<std::size_t>(1, std::size_t(std::lround(settings.StrikeRiseTime / window)));
    std::vector<double> strikes;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] < settings.SilenceDb)
            continue;
        const std::size_t from = i >= lookBack ? i - lookBack : 0;
        const double before
            = i == 0 ? -200.0 : *std::min_element(levels.begin() + long(from), levels.begin() + long(i));
        const double time = double(i) * window;
        if (levels[i] - before >= settings.StrikeRiseDb
            && (strikes.empty() || time - strikes.back() >= settings.MinStrikeGap))
            strikes.push_back(time);
    }
    return strikes;
}

std::vector<ClipPlace> PlaceInClip(
    std::span<const int16_t> recording, std::span<const int16_t> clip, SoundFormat format, double step)
{
    const auto channels = std::size_t(format.Channels);
    const std::size_t stepFrames = WindowFrames(format, step);
    std::vector<ClipPlace> places;
    for (std::size_t frame = 0; (frame + PlaceFrames) * channels <= recording.size(); frame += stepFrames) {
        const auto heard = recording.subspan(frame * channels, PlaceFrames * channels);
        bool unbroken = true;
        int peak = 0;
        for (std::size_t i = 0; i < PlaceFrames; ++i) {
            const auto one = heard.subspan(i * channels, channels);
            unbroken = unbroken && std::any_of(one.begin(), one.end(), [](int16_t s) { return s != 0; });
            for (int16_t sample : one)
                peak = std::max(peak, std::abs(int(sample)));
        }
        if (!unbroken || peak < PlacePeak)
            continue;
        const std::optional<std::size_t> at = MatchInClip(heard, clip, channels);
        places.push_back({ double(frame) / format.SampleRate,
            at ? std::optional<double>(double(*at) / format.SampleRate) : std::nullopt });
    }
    return places;
}
