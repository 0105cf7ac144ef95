// SPDX-License-Identifier: GPL-3.0-or-later
// Taps a point of the screen through the XTEST extension: the pointer goes
// there, then the button's press and release go out together in one request
// buffer, so that the X server handles both before any client sees the
// press. That is how a touchpad's tap-to-click arrives.
//
//   pointer-tap X Y [BUTTON]
//
// BUTTON is 1 unless given. Exit status: 0 sent, 1 no display or no XTEST,
// 2 bad usage.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

[[noreturn]] void usage()
{
    std::fputs("usage: pointer-tap X Y [BUTTON]\n", stderr);
    std::exit(2);
}

int number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 32767)
        usage();
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        usage();
    const int x = number(argv[1]), y = number(argv[2]);
    const auto button = static_cast<unsigned>(argc == 4 ? number(argv[3]) : 1);
    if (button < 1 || button > 5)
        usage();
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fputs("pointer-tap: cannot open the display\n", stderr);
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor)) {
        std::fputs("pointer-tap: the X server has no XTEST extension\n", stderr);
        return 1;
    }
    // The move first, on its own, so that the press lands where it is aimed.
    XTestFakeMotionEvent(display.get(), -1, x, y, CurrentTime);
    XSync(display.get(), False);
    XTestFakeButtonEvent(display.get(), button, True, CurrentTime);
    XTestFakeButtonEvent(display.get(), button, False, CurrentTime);
    XSync(display.get(), False);
    return 0;
}
