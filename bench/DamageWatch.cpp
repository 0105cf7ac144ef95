// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the moments at which a window is drawn on: one line "damage SECONDS" for each time its
// contents change after a quiet spell, on the steady clock (CLOCK_MONOTONIC), as the X server
// reports it through the DAMAGE extension. The widget redraws in the tick handler that changes
// what it shows (a second off the clock, a blink), so these are its ticks as seen from outside.
// Prints "watching SECONDS" once the watch is in place; the server may report a drawing made just
// before, so drawings that matter should come a moment after it.
//
//   damage-watch WINDOW SECONDS
//
// It ends after SECONDS, or earlier when the window is destroyed.
// Exit status: 0 done, 1 no display or no DAMAGE extension, 2 bad usage.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The window may be destroyed while it is watched; the requests on it that then fail are no fault.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// One repaint reaches the server as several requests; those that follow each other this closely
// are one drawing.
constexpr double SameDrawing = 0.005;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: damage-watch WINDOW SECONDS\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    const double seconds = std::strtod(argv[2], nullptr);
    if (*end != '\0' || window == 0 || seconds <= 0) {
        std::fputs("usage: damage-watch WINDOW SECONDS\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("damage-watch: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fputs("damage-watch: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    XSelectInput(display, window, StructureNotifyMask);
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    std::printf("watching %.6f\n", steadySeconds());
    std::fflush(stdout);

    const double stop = steadySeconds() + seconds;
    double last = -1;
    while (steadySeconds() < stop) {
        if (XPending(display) == 0) {
            pollfd connection { ConnectionNumber(display), POLLIN, 0 };
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == window)
            break;
        if (event.type != eventBase + XDamageNotify)
            continue;
        const double now = steadySeconds();
        // Cleared at once, so that the next drawing is reported again.
        XDamageSubtract(display, damage, None, None);
        XFlush(display);
        if (last < 0 || now - last > SameDrawing) {
            std::printf("damage %.6f\n", now);
            std::fflush(stdout);
        }
        last = now;
    }
    XCloseDisplay(display);
    return 0;
}
