// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Finds where sounds begin in 16-bit PCM audio: the bursts of sound between silences (a whole
// play of a clip), the strikes within them (each struck tone's sharp rise), and which part of a
// known clip is heard when. Times are in seconds from the first frame.

struct SoundFormat {
    int SampleRate = 44100;
    int Channels = 2;
};

struct Burst {
    double Start;
    double End; // the end of the last sound before the silence that closes the burst
};

struct OnsetSettings {
    double Window = 0.005; // seconds of audio per level measurement
    double SilenceDb = -50; // below this peak level (dBFS) is silence
    double MinGap = 0.15; // a silence this long, in seconds, separates two bursts
    double StrikeRiseDb = 6; // a strike raises the level by this much ...
    double StrikeRiseTime = 0.02; // ... within this many seconds
    double MinStrikeGap = 0.08; // two strikes are at least this far apart
};

// Peak level in dBFS of each window of the audio, over all channels.
std::vector<double> PeakLevels(std::span<const int16_t> interleaved, SoundFormat format, double window);

std::vector<Burst> FindBursts(
    std::span<const int16_t> interleaved, SoundFormat format, const OnsetSettings& settings = {});

std::vector<double> FindStrikes(
    std::span<const int16_t> interleaved, SoundFormat format, const OnsetSettings& settings = {});

// A moment of a recording, and where in a clip the sound heard then comes from (seconds from the
// clip's first frame), or nothing where no part of the clip sounds like it.
struct ClipPlace {
    double Time;
    std::optional<double> At;
};

// Places the recording's sound in CLIP every STEP seconds, wherever it is loud enough to tell
// one part of the clip from another (its peak at -30 dBFS or more) and unbroken (no frame of
// silence, as where a busy server dropped a cycle). Both are in FORMAT.
std::vector<ClipPlace> PlaceInClip(std::span<const int16_t> recording, std::span<const int16_t> clip,
    SoundFormat format, double step = 0.01);
