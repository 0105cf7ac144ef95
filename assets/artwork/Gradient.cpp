// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gradient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Channel = uint8_t Rgb::*;

// The slope of the curve at each knot: zero where the neighbouring secants
// disagree in sign or one is flat, else their weighted harmonic mean, which keeps
// every piece monotone. The end knots take their one secant.
std::vector<double> KnotSlopes(std::span<const SkinKnot> knots, Channel channel)
{
    const size_t count = knots.size();
    std::vector<double> secants(count - 1);
    for (size_t k = 0; k + 1 < count; ++k)
        secants[k] = double(knots[k + 1].Colour.*channel - knots[k].Colour.*channel)
            / double(knots[k + 1].Row - knots[k].Row);

    std::vector<double> slopes(count);
    slopes.front() = secants.front();
    slopes.back() = secants.back();
    for (size_t k = 1; k + 1 < count; ++k) {
        const double before = secants[k - 1];
        const double after = secants[k];
        if (before * after <= 0) {
            slopes[k] = 0;
            continue;
        }
        const double spanBefore = knots[k].Row - knots[k - 1].Row;
        const double spanAfter = knots[k + 1].Row - knots[k].Row;
        const double weightBefore = 2 * spanAfter + spanBefore;
        const double weightAfter = spanAfter + 2 * spanBefore;
        slopes[k] = (weightBefore + weightAfter) / (weightBefore / before + weightAfter / after);
    }
    return slopes;
}

uint8_t Hermite(double from, double to, double slopeFrom, double slopeTo, double span, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double value = (2 * t3 - 3 * t2 + 1) * from + (t3 - 2 * t2 + t) * span * slopeFrom
        + (-2 * t3 + 3 * t2) * to + (t3 - t2) * span * slopeTo;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

std::vector<Rgb> InterpolateRows(std::span<const SkinKnot> knots)
{
    if (knots.size() < 2)
        throw std::invalid_argument("a gradient needs two knots");
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        if (knots[k + 1].Row <= knots[k].Row)
            throw std::invalid_argument("gradient knots must go down the picture");
    }

    const Channel channels[] = { &Rgb::Red, &Rgb::Green, &Rgb::Blue };
    std::vector<Rgb> rows(static_cast<size_t>(knots.back().Row - knots.front().Row + 1));
    for (Channel channel : channels) {
        const std::vector<double> slopes = KnotSlopes(knots, channel);
        for (size_t k = 0; k + 1 < knots.size(); ++k) {
            const double span = knots[k + 1].Row - knots[k].Row;
            for (int row = knots[k].Row; row <= knots[k + 1].Row; ++row) {
                const double t = (row - knots[k].Row) / span;
                rows[static_cast<size_t>(row - knots.front().Row)].*channel
                    = Hermite(knots[k].Colour.*channel, knots[k + 1].Colour.*channel, slopes[k],
                        slopes[k + 1], span, t);
            }
        }
    }
    return rows;
}
