// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a rectangle of the screen for a while and counts, in each sample,
// the pixels that are red and those that are white: the two colours the
// widget's texts take. Screenshot tools that start afresh for every picture
// take a good part of a second each; this one samples many times a second,
// fast enough to follow a blink.
//
//   colour-watch [--steady] X Y WIDTH HEIGHT [SECONDS [INTERVAL_MS]]
//
// Prints one line per sample: "MILLISECONDS RED WHITE", the time since the
// first sample and the two counts. With --steady the time is that of the
// steady clock (CLOCK_MONOTONIC), to be set beside other programs' times. The
// colours are told as TextColours.h says. Without SECONDS it takes one sample.
// Exit status: 0 done, 1 no display, 2 bad usage.

#include "TextColours.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

[[noreturn]] void usage()
{
    std::fputs("usage: colour-watch [--steady] X Y WIDTH HEIGHT [SECONDS [INTERVAL_MS]]\n", stderr);
    std::exit(2);
}

long number(const char* text, long minimum)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < minimum)
        usage();
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    const bool steady = argc > 1 && std::string_view(argv[1]) == "--steady";
    if (steady) {
        --argc;
        ++argv;
    }
    if (argc != 5 && argc != 6 && argc != 7)
        usage();
    const int x = static_cast<int>(number(argv[1], -100000));
    const int y = static_cast<int>(number(argv[2], -100000));
    const auto width = static_cast<unsigned>(number(argv[3], 1));
    const auto height = static_cast<unsigned>(number(argv[4], 1));
    const long seconds = argc >= 6 ? number(argv[5], 0) : 0;
    const long interval = argc >= 7 ? number(argv[6], 0) : 50;

    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fputs("colour-watch: cannot open the display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display.get());
    const auto start = std::chrono::steady_clock::now();
    const auto origin = steady ? std::chrono::steady_clock::time_point() : start;
    const auto end = start + std::chrono::seconds(seconds);
    do {
        const auto taken = std::chrono::steady_clock::now();
        const std::unique_ptr<XImage, ImageDestroyer> image(
            XGetImage(display.get(), root, x, y, width, height, AllPlanes, ZPixmap));
        if (!image) {
            std::fputs("colour-watch: cannot read the screen there\n", stderr);
            return 1;
        }
        const TextColours counts = countTextColours(image.get());
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(taken - origin).count();
        std::printf("%lld %d %d\n", static_cast<long long>(elapsed), counts.red, counts.white);
        std::fflush(stdout);
        std::this_thread::sleep_until(taken + std::chrono::milliseconds(interval));
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}
