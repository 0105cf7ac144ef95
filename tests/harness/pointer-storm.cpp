// SPDX-License-Identifier: GPL-3.0-or-later
// Sends a storm of real pointer input to one X window through the XTEST
// extension: presses, releases, clicks, double clicks, hovers and drags of
// buttons 1, 2 and 3, several of them held at once, at up to a few hundred
// events a second, all of it drawn from a seeded random generator.
//
//   pointer-storm WINDOW SECONDS SEED [X,Y,WIDTH,HEIGHT...]
//
// WINDOW is an X window id (decimal or 0x hex). No press, click or hover is
// aimed at a point in one of the rectangles, given in the window's own
// pixels, nor outside the window's bounding shape; a button goes down only
// where the X server itself finds the window under the pointer, so that
// nothing lands on the desktop or on another window. The pointer keeps to the
// desktop's work area, so it never reaches a taskbar. The window may move (a
// drag on it may move it, the window manager may too): its place is read
// afresh before each action, and a drag moves the pointer by small steps that
// would keep the window in the work area if it followed. Once the left button
// has gone up the pointer keeps still until every button is up: a move the
// window manager took over too late may still be running. At the end every
// button is released. Prints a summary: "events N presses P releases R moves
// M clicks C most-held H skipped S window-moved W seconds T answers A": H is
// the most buttons held at once, S the presses left out for want of the
// window under the pointer, W how often the window was found moved, A the
// question the window manager answers (frame-extents, selection or none).
//
// The storm stops at the first fault it sees, says what it saw and exits with
// status 3: the window manager still holding the pointer two seconds after
// the last button went up (a move of its would drag the window along with the
// bare pointer, and no other window gets a click), or any part of the window
// off the screen. Nothing is put right: the fault is the result.
// A window manager held up by a busy machine has not yet read the release:
// where it answers a request (frame extents, or its WM_S0 selection), the two
// seconds also count from its answer to one sent after the release.
// Exit status: 0 done, 1 no display, no XTEST or the window went away, 2 bad
// usage, 3 a fault seen.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct Rect {
    int x, y, width, height;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

[[noreturn]] void usage()
{
    std::fputs("usage: pointer-storm WINDOW SECONDS SEED [X,Y,WIDTH,HEIGHT...]\n", stderr);
    std::exit(2);
}

long number(const char* text, int base = 10)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    if (end == text || *end != '\0' || value < 0)
        usage();
    return value;
}

std::optional<Rect> parseRect(const char* text)
{
    Rect rect {};
    int* fields[] = { &rect.x, &rect.y, &rect.width, &rect.height };
    const char* at = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        *fields[i] = static_cast<int>(std::strtol(at, &end, 10));
        if (end == at || *end != (i < 3 ? ',' : '\0'))
            return std::nullopt;
        at = end + 1;
    }
    return rect;
}

// Set by the error handler: a request on the window failed, so it is gone.
bool windowGone = false;
int onError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        windowGone = true;
    return 0;
}

// Asks the window manager a question it answers at once: once it has
// answered one asked after a release, it has read that release too. Window
// managers answer different questions: openbox, mutter, xfwm4 and i3 set the
// frame extents of a window they have not yet managed; KWin and mutter give
// their WM_S0 selection's targets.
class WindowManagerPing {
public:
    explicit WindowManagerPing(Display* display)
        : display_(display)
        , window_(XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0))
        , frameExtents_(XInternAtom(display, "_NET_FRAME_EXTENTS", False))
        , requestFrameExtents_(XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False))
        , selection_(XInternAtom(display, "WM_S0", False))
        , targets_(XInternAtom(display, "TARGETS", False))
        , answer_(XInternAtom(display, "POINTER_STORM_ANSWER", False))
    {
        XSelectInput(display, window_, PropertyChangeMask);
        // Both questions at once; the first answered is the one asked from then on.
        askFrameExtents();
        askSelection();
        XFlush(display);
        const auto asked = std::chrono::steady_clock::now();
        while (way_ == Way::Nothing && std::chrono::steady_clock::now() - asked < std::chrono::seconds(10)) {
            XEvent event;
            if (XCheckTypedWindowEvent(display, window_, SelectionNotify, &event))
                way_ = Way::Selection;
            else if (XCheckTypedWindowEvent(display, window_, PropertyNotify, &event)
                && event.xproperty.atom == frameExtents_)
                way_ = Way::FrameExtents;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~WindowManagerPing() { XDestroyWindow(display_, window_); }
    WindowManagerPing(const WindowManagerPing&) = delete;
    WindowManagerPing& operator=(const WindowManagerPing&) = delete;

    bool available() const { return way_ != Way::Nothing; }
    const char* way() const
    {
        return way_ == Way::FrameExtents ? "frame-extents" : way_ == Way::Selection ? "selection" : "none";
    }

    void send()
    {
        if (way_ == Way::FrameExtents)
            askFrameExtents();
        else if (way_ == Way::Selection)
            askSelection();
        XFlush(display_);
        ++sent_;
    }

    // Whether every question sent so far has been answered.
    bool answered()
    {
        XEvent event;
        while (XCheckTypedWindowEvent(display_, window_, PropertyNotify, &event))
            if (way_ == Way::FrameExtents && event.xproperty.atom == frameExtents_)
                ++answers_;
        while (XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event))
            if (way_ == Way::Selection)
                ++answers_;
        return answers_ >= sent_;
    }

private:
    void askFrameExtents()
    {
        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = window_;
        request.xclient.message_type = requestFrameExtents_;
        request.xclient.format = 32;
        XSendEvent(display_, DefaultRootWindow(display_), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &request);
    }
    void askSelection() { XConvertSelection(display_, selection_, targets_, answer_, window_, CurrentTime); }

    enum class Way { Nothing, FrameExtents, Selection };
    Display* display_;
    Window window_;
    Atom frameExtents_, requestFrameExtents_, selection_, targets_, answer_;
    Way way_ = Way::Nothing;
    long sent_ = 0, answers_ = 0;
};

class Storm {
public:
    Storm(Display* display, Window window, std::vector<Rect> avoid, unsigned seed)
        : display_(display)
        , window_(window)
        , root_(DefaultRootWindow(display))
        , avoid_(std::move(avoid))
        , random_(seed)
        , ping_(display)
    {
        area_ = workArea();
    }

    // One random action; false once the window is gone or a fault is seen.
    bool step()
    {
        if (!locate())
            return !windowGone && fault_.empty();
        const int held = heldCount();
        const int choice = pick(0, 99);
        if (held == 0 && !noMoveOutlivesRelease())
            return false;
        if (held == 0) {
            leftWentUp_ = false;
            if (choice < 30)
                hover();
            else if (choice < 70) {
                lastAction_ = "a press";
                press(pick(1, 3), true);
            } else if (choice < 95)
                click(pick(1, 3), 1);
            else
                click(pick(1, 3), 2);
        } else {
            if (choice < 40 && !leftWentUp_)
                drag();
            else if (choice < 55 && held < 3) {
                lastAction_ = "a further press";
                press(freeButton(), false);
            } else {
                lastAction_ = "a release";
                release(heldButton());
            }
        }
        // Now and then a pause long enough for a held arrow to repeat and
        // for the timer to tick; otherwise a few milliseconds.
        pause(pick(0, 39) == 0 ? pick(50, 300) : pick(0, 3));
        return !windowGone && fault_.empty();
    }

    // Releases every button held, and looks once more for a move left
    // running and for the window's place.
    void releaseAll()
    {
        for (unsigned button = 1; button <= 3; ++button)
            if (held_[button])
                release(button);
        XSync(display_, False);
        if (noMoveOutlivesRelease())
            locate();
    }

    void report(double seconds) const
    {
        std::printf("events %ld presses %ld releases %ld moves %ld clicks %ld most-held %d skipped %ld "
                    "window-moved %ld seconds %.1f answers %s\n",
            presses_ + releases_ + moves_, presses_, releases_, moves_, clicks_, mostHeld_, skipped_,
            windowMoves_, seconds, ping_.way());
    }

    // What went wrong, or nothing.
    const std::string& fault() const { return fault_; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void pause(int milliseconds)
    {
        XFlush(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    // Reads the window's place on the screen, its size and its shape, and
    // where the pointer is. False when it cannot be found or is not shown.
    bool locate()
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window_, &attributes) || windowGone
            || attributes.map_state != IsViewable) {
            pause(50);
            return false;
        }
        Window child = 0;
        const int wasX = originX_, wasY = originY_;
        XTranslateCoordinates(display_, window_, root_, 0, 0, &originX_, &originY_, &child);
        if (located_ && (originX_ != wasX || originY_ != wasY))
            ++windowMoves_;
        located_ = true;
        width_ = attributes.width;
        height_ = attributes.height;
        const int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
        const int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
        if (originX_ < 0 || originY_ < 0 || originX_ + width_ > screenWidth
            || originY_ + height_ > screenHeight) {
            fault_ = describe("the window left the screen: at %d,%d, %dx%d, on a %dx%d screen, after %s",
                originX_, originY_, width_, height_, screenWidth, screenHeight, lastAction());
            return false;
        }
        shape_.clear();
        int count = 0, ordering = 0;
        if (XRectangle* rects = XShapeGetRectangles(display_, window_, ShapeBounding, &count, &ordering)) {
            for (int i = 0; i < count; ++i)
                shape_.push_back({ rects[i].x, rects[i].y, rects[i].width, rects[i].height });
            XFree(rects);
        }
        if (shape_.empty())
            shape_.push_back({ 0, 0, width_, height_ });
        Window rootReturn = 0, childReturn = 0;
        int windowX = 0, windowY = 0;
        unsigned mask = 0;
        XQueryPointer(
            display_, root_, &rootReturn, &childReturn, &pointerX_, &pointerY_, &windowX, &windowY, &mask);
        return !windowGone;
    }

    // With no button held, a pointer grab by another client is a window
    // manager's move: one that began only after the button that asked for it
    // had gone up, or one the widget failed to take back. Either drags the
    // window along with every motion of the bare pointer. A window manager
    // slow to handle the release ends its own move soon; one still running
    // after two seconds without input never will. Where the window manager
    // answers a question, the two seconds count from its answer to one asked
    // once the move was seen, too: a busy machine may hold it up before it
    // reads the release. One that neither ends its move nor answers for half
    // a minute has stopped.
    bool noMoveOutlivesRelease()
    {
        if (!pointerGrabbedElsewhere())
            return true;
        using Clock = std::chrono::steady_clock;
        const auto since = Clock::now();
        const auto millisecondsSince = [](Clock::time_point then) {
            return static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - then).count());
        };
        std::optional<Clock::time_point> answeredAt;
        ping_.send();
        do {
            if (!answeredAt && (!ping_.available() || ping_.answered()))
                answeredAt = Clock::now();
            const bool past
                = millisecondsSince(since) > 2000 && answeredAt && millisecondsSince(*answeredAt) > 2000;
            if (past || millisecondsSince(since) > 30000) {
                std::string answer = "the window manager answering no question for 30 s";
                if (answeredAt)
                    answer
                        = describe("%ld ms after the window manager answered a question asked after it (%s)",
                            millisecondsSince(*answeredAt), ping_.way());
                fault_ = describe(
                    "the window manager still held the pointer %ld ms after the release of button %u "
                    "at %d,%d, %s (after %s, %ld presses and %ld releases into the storm): its move "
                    "would drag the window at %d,%d along with the bare pointer, and no other "
                    "window gets a click",
                    millisecondsSince(releasedAt_), releasedButton_, releasedX_, releasedY_, answer.c_str(),
                    lastAction(), presses_, releases_, originX_, originY_);
                return false;
            }
            pause(20);
        } while (pointerGrabbedElsewhere());
        return true;
    }

    template <typename... Values> static std::string describe(const char* format, Values... values)
    {
        std::array<char, 512> text {};
        std::snprintf(text.data(), text.size(), format, values...);
        return text.data();
    }

    const char* lastAction() const { return lastAction_; }

    bool pointerGrabbedElsewhere()
    {
        const int result
            = XGrabPointer(display_, root_, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (result == GrabSuccess)
            XUngrabPointer(display_, CurrentTime);
        return result == AlreadyGrabbed;
    }

    // Whether a point of the window may be pointed at.
    bool allowed(int x, int y) const
    {
        const auto in = [x, y](const Rect& rect) { return rect.contains(x, y); };
        const int screenX = originX_ + x, screenY = originY_ + y;
        return std::any_of(shape_.begin(), shape_.end(), in) && std::none_of(avoid_.begin(), avoid_.end(), in)
            && area_.contains(screenX, screenY);
    }

    // A random allowed point of the window, on the screen; none if a
    // hundred tries find none (the window is off the screen, say).
    std::optional<std::array<int, 2>> target()
    {
        for (int i = 0; i < 100; ++i) {
            const int x = pick(0, width_ - 1), y = pick(0, height_ - 1);
            if (allowed(x, y))
                return std::array { originX_ + x, originY_ + y };
        }
        return std::nullopt;
    }

    // Whether the X server finds this window under the pointer now, on an
    // allowed point: the test for putting a button down.
    bool pointerOnWindow()
    {
        Window rootReturn = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(display_, window_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        if (windowGone || !allowed(x, y))
            return false;
        // The top-level window under the pointer must hold this window.
        XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        return child != None && child == topLevel();
    }

    Window topLevel()
    {
        Window at = window_;
        for (;;) {
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, at, &rootReturn, &parent, &children, &count))
                return None;
            if (children)
                XFree(children);
            if (parent == rootReturn || parent == None)
                return at;
            at = parent;
        }
    }

    // Moves the pointer to X, Y in a few steps, as a hand would.
    void moveTo(int x, int y)
    {
        const int steps = pick(1, 4);
        const int fromX = pointerX_, fromY = pointerY_;
        for (int i = 1; i <= steps; ++i) {
            pointerX_ = fromX + (x - fromX) * i / steps;
            pointerY_ = fromY + (y - fromY) * i / steps;
            XTestFakeMotionEvent(display_, -1, pointerX_, pointerY_, CurrentTime);
            ++moves_;
            if (i < steps)
                pause(pick(0, 2));
        }
    }

    void hover()
    {
        lastAction_ = "a hover";
        if (const auto point = target())
            moveTo((*point)[0], (*point)[1]);
    }

    // Puts a button down, at a fresh point of the window or where the
    // pointer is.
    bool press(unsigned button, bool somewhereNew)
    {
        if (somewhereNew) {
            const auto point = target();
            if (!point) {
                ++skipped_;
                return false;
            }
            moveTo((*point)[0], (*point)[1]);
        }
        XSync(display_, False);
        if (!pointerOnWindow()) {
            ++skipped_;
            return false;
        }
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        held_[button] = true;
        // A move the left button starts keeps the pressed point under the
        // pointer, wherever the window is while it catches up.
        if (button == 1) {
            leftOffsetX_ = pointerX_ - originX_;
            leftOffsetY_ = pointerY_ - originY_;
        }
        ++presses_;
        mostHeld_ = std::max(mostHeld_, heldCount());
        return true;
    }

    void release(unsigned button)
    {
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        held_[button] = false;
        ++releases_;
        releasedAt_ = std::chrono::steady_clock::now();
        releasedButton_ = button;
        releasedX_ = pointerX_;
        releasedY_ = pointerY_;
        // A left release may end a move by the window manager, which then
        // still has to catch up with the pointer: let it, before the window
        // is looked for again.
        if (button == 1) {
            leftWentUp_ = true;
            XSync(display_, False);
            pause(10);
        }
    }

    void click(unsigned button, int times)
    {
        lastAction_ = times == 1 ? "a click" : "a double click";
        for (int i = 0; i < times; ++i) {
            if (!press(button, i == 0))
                return;
            pause(pick(0, 30));
            release(button);
            ++clicks_;
        }
    }

    // A small move with buttons held, by at most 30 pixels each way, that
    // keeps the pointer in the work area and the window too if it follows:
    // with the left button held, from where the window goes once it has
    // caught up with the pointer, not from where it is seen now.
    void drag()
    {
        lastAction_ = "a drag";
        const auto range = [this](int origin, int size, int areaStart, int areaSize) {
            const int low = std::max(-30, std::min(0, areaStart - origin));
            const int high = std::min(30, std::max(0, areaStart + areaSize - size - origin));
            return pick(low, high);
        };
        const int goingX = held_[1] ? pointerX_ - leftOffsetX_ : originX_;
        const int goingY = held_[1] ? pointerY_ - leftOffsetY_ : originY_;
        const int x = std::clamp(
            pointerX_ + range(goingX, width_, area_.x, area_.width), area_.x, area_.x + area_.width - 1);
        const int y = std::clamp(
            pointerY_ + range(goingY, height_, area_.y, area_.height), area_.y, area_.y + area_.height - 1);
        moveTo(x, y);
    }

    // The desktop's work area, which leaves the taskbars out, or the whole
    // screen without one. Kept to, the pointer never reaches a taskbar, whose
    // buttons act on a release too.
    Rect workArea() const
    {
        const Rect screen { 0, 0, DisplayWidth(display_, DefaultScreen(display_)),
            DisplayHeight(display_, DefaultScreen(display_)) };
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, root_, XInternAtom(display_, "_NET_WORKAREA", False), 0, 4, False,
                XA_CARDINAL, &type, &format, &count, &after, &data)
                != Success
            || !data)
            return screen;
        Rect area = screen;
        if (type == XA_CARDINAL && format == 32 && count == 4) {
            const auto* values = reinterpret_cast<const long*>(data);
            area = { static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                static_cast<int>(values[3]) };
        }
        XFree(data);
        return area;
    }

    int heldCount() const { return static_cast<int>(std::count(held_.begin(), held_.end(), true)); }
    unsigned freeButton()
    {
        std::vector<unsigned> free;
        for (unsigned button = 1; button <= 3; ++button)
            if (!held_[button])
                free.push_back(button);
        return free[static_cast<size_t>(pick(0, static_cast<int>(free.size()) - 1))];
    }
    unsigned heldButton()
    {
        std::vector<unsigned> held;
        for (unsigned button = 1; button <= 3; ++button)
            if (held_[button])
                held.push_back(button);
        return held[static_cast<size_t>(pick(0, static_cast<int>(held.size()) - 1))];
    }

    Display* display_;
    Window window_;
    Window root_;
    std::vector<Rect> avoid_;
    std::mt19937 random_;
    WindowManagerPing ping_;
    Rect area_ {};
    int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
    int pointerX_ = 0, pointerY_ = 0;
    int leftOffsetX_ = 0, leftOffsetY_ = 0;
    std::vector<Rect> shape_;
    std::array<bool, 4> held_ {};
    long presses_ = 0, releases_ = 0, moves_ = 0, clicks_ = 0, skipped_ = 0, windowMoves_ = 0;
    const char* lastAction_ = "the start";
    std::chrono::steady_clock::time_point releasedAt_ = std::chrono::steady_clock::now();
    unsigned releasedButton_ = 0;
    int releasedX_ = 0, releasedY_ = 0;
    std::string fault_;
    // Whether the left button went up while others stay held: the pointer
    // then keeps still until every button is up. A window manager that took
    // the pointer only after that release keeps its move running, the window
    // following the pointer, until the widget takes the move back (which a
    // loaded widget does late), or until a later left release ends it. The
    // window's place is unknown until then; with no button held, that move
    // has at most two seconds to end.
    bool leftWentUp_ = false;
    bool located_ = false;
    int mostHeld_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        usage();
    const auto window = static_cast<Window>(number(argv[1], 0));
    const long seconds = number(argv[2]);
    const auto seed = static_cast<unsigned>(number(argv[3]));
    std::vector<Rect> avoid;
    for (int i = 4; i < argc; ++i) {
        const auto rect = parseRect(argv[i]);
        if (!rect)
            usage();
        avoid.push_back(*rect);
    }
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fputs("pointer-storm: cannot open the display\n", stderr);
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor)) {
        std::fputs("pointer-storm: the X server has no XTEST extension\n", stderr);
        return 1;
    }
    XSetErrorHandler(onError);

    Storm storm(display.get(), window, std::move(avoid), seed);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    bool going = true;
    while (going && std::chrono::steady_clock::now() < end)
        going = storm.step();
    if (going)
        storm.releaseAll();
    storm.report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!storm.fault().empty()) {
        std::fprintf(stderr, "pointer-storm: %s\n", storm.fault().c_str());
        return 3;
    }
    if (windowGone) {
        std::fputs("pointer-storm: the window went away\n", stderr);
        return 1;
    }
    return 0;
}
