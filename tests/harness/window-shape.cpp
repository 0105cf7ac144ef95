// SPDX-License-Identifier: GPL-3.0-or-later
// Tells which points of an X window lie inside its bounding shape (SHAPE
// extension), that is which pixels the window really covers.
//
//   window-shape WINDOW X,Y...
//
// WINDOW is an X window id (decimal or 0x hex); each point is in the window's
// own pixels. Prints one line per point: "X,Y in" or "X,Y out". A window with
// no shape of its own covers its whole rectangle.

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

bool parsePoint(const char* text, int& x, int& y)
{
    char* end = nullptr;
    x = static_cast<int>(std::strtol(text, &end, 10));
    if (end == text || *end != ',')
        return false;
    const char* rest = end + 1;
    y = static_cast<int>(std::strtol(rest, &end, 10));
    return end != rest && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: window-shape WINDOW X,Y...\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (*end != '\0' || window == 0) {
        std::fputs("window-shape: bad window id\n", stderr);
        return 2;
    }
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fputs("window-shape: cannot open the display\n", stderr);
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display.get(), &eventBase, &errorBase)) {
        std::fputs("window-shape: the X server has no SHAPE extension\n", stderr);
        return 1;
    }
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display.get(), window, ShapeBounding, &count, &ordering);
    XSync(display.get(), False);
    const std::unique_ptr<XRectangle, int (*)(void*)> owned(rects, XFree);
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0;
        if (!parsePoint(argv[i], x, y)) {
            std::fprintf(stderr, "window-shape: bad point %s\n", argv[i]);
            return 2;
        }
        bool inside = false;
        for (int r = 0; r < count && !inside; ++r)
            inside = x >= rects[r].x && x < rects[r].x + rects[r].width && y >= rects[r].y
                && y < rects[r].y + rects[r].height;
        std::printf("%d,%d %s\n", x, y, inside ? "in" : "out");
    }
    return 0;
}
