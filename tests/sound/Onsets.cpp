#include "Onsets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::size_t WindowFrames(SoundFormat format, double window)
{
    return std::max<std::size_t>(1, std::size_t(std::lround(window * format.SampleRate)));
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
