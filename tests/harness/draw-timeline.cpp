// SPDX-License-Identifier: GPL-3.0-or-later
// Records when a window is drawn on and when pointer buttons go down and up, in
// the X server's own timestamps: milliseconds of the steady clock
// (CLOCK_MONOTONIC), taken by the server as it handles each drawing and each
// button. How late this program reads them on a busy machine does not enter
// them, so that intervals between a program's drawings, and from a button to a
// drawing, can be measured to the millisecond.
//
//   draw-timeline WINDOW SECONDS [X Y WIDTH HEIGHT]
//
// Prints "watching MS" once in place, then one line per event:
//   press MS BUTTON, release MS BUTTON    a button of any pointer, XTEST's included
//   draw MS X Y WIDTH HEIGHT [RED WHITE]  one drawing on the window: the bounding
//       box, in window pixels, of what the server reported drawn; with a box given,
//       the counts of red and white pixels in it just after (TextColours.h)
// One repaint reaches the server as several requests; those within 2 ms of the
// first are one drawing. It ends after SECONDS, or earlier when the window is
// destroyed. Exit status: 0 done, 1 no display or a missing extension, 2 bad usage.

#include "TextColours.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <poll.h>

namespace {

[[noreturn]] void usage()
{
    std::fputs("usage: draw-timeline WINDOW SECONDS [X Y WIDTH HEIGHT]\n", stderr);
    std::exit(2);
}

long number(const char* text, long minimum)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || value < minimum)
        usage();
    return value;
}

// The window may be destroyed while it is watched; the requests on it that then fail are no fault.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

constexpr Time SameDrawing = 2;

struct Drawing {
    Time time;
    int left, top, right, bottom;
};

struct Box {
    int x, y;
    unsigned width, height;
};

// The server's time now: that of a property change on a window of our own.
Time serverTime(Display* display, Window own)
{
    const Atom atom = XInternAtom(display, "DRAW_TIMELINE", False);
    XChangeProperty(display, own, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

void print(Display* display, Window window, const Drawing& drawing, const std::optional<Box>& box)
{
    std::printf("draw %lu %d %d %d %d", drawing.time, drawing.left, drawing.top, drawing.right - drawing.left,
        drawing.bottom - drawing.top);
    if (box) {
        const std::unique_ptr<XImage, ImageDestroyer> image(
            XGetImage(display, window, box->x, box->y, box->width, box->height, AllPlanes, ZPixmap));
        if (image) {
            const TextColours counts = countTextColours(image.get());
            std::printf(" %d %d", counts.red, counts.white);
        } else {
            std::printf(" - -");
        }
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 7)
        usage();
    const auto window = static_cast<Window>(number(argv[1], 1));
    const long seconds = number(argv[2], 1);
    std::optional<Box> box;
    if (argc == 7)
        box = Box { static_cast<int>(number(argv[3], 0)), static_cast<int>(number(argv[4], 0)),
            static_cast<unsigned>(number(argv[5], 1)), static_cast<unsigned>(number(argv[6], 1)) };

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("draw-timeline: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0, xiOpcode = 0, xiEvent = 0, xiError = 0;
    int major = 2, minor = 2;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)
        || !XQueryExtension(display, "XInputExtension", &xiOpcode, &xiEvent, &xiError)
        || XIQueryVersion(display, &major, &minor) != Success) {
        std::fputs("draw-timeline: the X server lacks DAMAGE or XInput 2.2\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, own, PropertyChangeMask);

    // Raw button events come from every pointer, whoever holds a grab.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask { XIAllMasterDevices, sizeof bits, bits };
    XISelectEvents(display, root, &mask, 1);
    XSelectInput(display, window, StructureNotifyMask);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    std::printf("watching %lu\n", serverTime(display, own));
    std::fflush(stdout);

    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::optional<Drawing> pending;
    while (std::chrono::steady_clock::now() < stop) {
        if (XPending(display) == 0) {
            pollfd connection { ConnectionNumber(display), POLLIN, 0 };
            // A drawing is complete once the server has said nothing more for a while.
            if (poll(&connection, 1, pending ? 10 : 100) == 0 && pending) {
                print(display, window, *pending, box);
                pending.reset();
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == window)
            break;
        if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const XRectangle& area = damage.area;
            if (pending && damage.timestamp - pending->time > SameDrawing) {
                print(display, window, *pending, box);
                pending.reset();
            }
            if (!pending)
                pending
                    = Drawing { damage.timestamp, area.x, area.y, area.x + area.width, area.y + area.height };
            pending->left = std::min<int>(pending->left, area.x);
            pending->top = std::min<int>(pending->top, area.y);
            pending->right = std::max<int>(pending->right, area.x + area.width);
            pending->bottom = std::max<int>(pending->bottom, area.y + area.height);
            continue;
        }
        if (event.type == GenericEvent && event.xcookie.extension == xiOpcode
            && XGetEventData(display, &event.xcookie)) {
            const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
            if (raw->evtype == XI_RawButtonPress || raw->evtype == XI_RawButtonRelease)
                std::printf("%s %lu %d\n", raw->evtype == XI_RawButtonPress ? "press" : "release", raw->time,
                    raw->detail);
            std::fflush(stdout);
            XFreeEventData(display, &event.xcookie);
        }
    }
    if (pending)
        print(display, window, *pending, box);
    XCloseDisplay(display);
    return 0;
}
