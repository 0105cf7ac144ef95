// SPDX-License-Identifier: GPL-3.0-or-later
// Records a PulseAudio source (for instance a null sink's monitor) to a raw file: signed 16-bit
// little-endian, 2 channels, 44,100 Hz. The server is the one PULSE_SERVER names. Prints, on
// standard output, "recording" once the first audio has arrived and, when it ends,
//     start SECONDS
// the steady-clock time (CLOCK_MONOTONIC) at which the file's first frame was captured, so that
// times in the recording can be compared with times logged by other programs, then each read:
//     read FRAMES SECONDS
// the number of frames recorded by then, and the steady-clock time of the read. Records until
// SIGINT or SIGTERM, or until the server goes away; exits 0 once it has recorded anything.
//
// The start is found from the reads themselves: no frame can be read before it was captured, so
// each read bounds the first frame's time from above, and the lowest bound is kept. (The server's
// own latency figure is not used: it is stale for the first half second of a recording.) The
// reads bound every later frame's time in the same way, which holds where the recording is not
// one even run of frames: a server whose graph, on a busy machine, skips cycles (PipeWire's null
// sink does) records fewer frames than the time that passed.
//
// Usage: record_sound SOURCE OUTPUT.raw

#include <pulse/error.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace {

volatile std::sig_atomic_t Stop = 0;

void OnSignal(int) { Stop = 1; }

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUTPUT.raw\n", argv[0]);
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const pa_sample_spec format { PA_SAMPLE_S16LE, 44100, 2 };
    const uint32_t fragment = uint32_t(pa_usec_to_bytes(10 * PA_USEC_PER_MSEC, &format));
    const pa_buffer_attr buffer { uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1), fragment };
    int error = 0;
    pa_simple* source = pa_simple_new(
        nullptr, "record_sound", PA_STREAM_RECORD, argv[1], "recording", &format, nullptr, &buffer, &error);
    if (source == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[0], pa_strerror(error));
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        pa_simple_free(source);
        return 1;
    }
    std::vector<char> block(fragment);
    std::vector<std::pair<std::size_t, double>> reads; // frames recorded, when
    std::size_t recorded = 0;
    double start = std::numeric_limits<double>::infinity();
    while (!Stop) {
        if (pa_simple_read(source, block.data(), block.size(), &error) < 0)
            break;
        const double now = SteadySeconds();
        if (recorded == 0) {
            std::printf("recording\n");
            std::fflush(stdout);
        }
        std::fwrite(block.data(), 1, block.size(), out);
        recorded += block.size();
        start = std::min(start, now - double(pa_bytes_to_usec(recorded, &format)) / 1e6);
        reads.emplace_back(recorded / pa_frame_size(&format), now);
    }
    std::fclose(out);
    pa_simple_free(source);
    if (recorded == 0)
        return 1;
    std::printf("start %.6f\n", start);
    for (const auto& [frames, at] : reads)
        std::printf("read %zu %.6f\n", frames, at);
    return 0;
}
