// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and times, from the X server's side, how long it takes to show its first
// window: from just before the fork to the moment one of its top-level windows (a window created
// on the root, not override-redirect, whose _NET_WM_PID names the child) becomes viewable, that is
// the window and the window manager's frame around it are both mapped. The root is watched for
// new windows (SubstructureNotify) and each new one for its own map (StructureNotify), so the
// time is that of the MapNotify event itself, not of a polling tool. It also times the first
// frame: the first drawing into that window once it is viewable (DAMAGE), which is when its
// contents can first be seen. A program may map its window before it has laid out its text, and
// draw only then.
//
// The CPU time that the program has used by the moment of the map (all its threads) is given too:
// on a busy machine it varies much less than the time on the clock.
//
// Then it waits HOLD seconds, reads the program's resident memory (VmRSS) and ends it (SIGTERM,
// SIGKILL after 5 s), so that a program that allows one instance only starts afresh next time.
//
//   first-map [--hold SECONDS] [--timeout SECONDS] -- PROGRAM [ARGS...]
//
// Prints "map MILLISECONDS", "frame MILLISECONDS", "cpu MILLISECONDS" and "rss KILOBYTES", or
// "map none" if no window came within the timeout (default 60 s).
// Exit status: 0 measured, 1 no window or no display, 2 bad usage.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void usage()
{
    std::fputs("usage: first-map [--hold SECONDS] [--timeout SECONDS] -- PROGRAM [ARGS...]\n", stderr);
    std::exit(2);
}

// Windows vanish while they are looked at; a request on a destroyed one is no fault here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* display, Window window, Atom netWmPid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(
            display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

// The first of the candidate windows that belongs to the child and can be seen, or None.
Window childWindowShown(
    Display* display, const std::map<Window, Damage>& candidates, pid_t child, Atom netWmPid)
{
    for (const auto& [window, damage] : candidates) {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable
            && windowPid(display, window, netWmPid) == child)
            return window;
    }
    return None;
}

long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Time on the CPU of all the process's threads, in milliseconds.
double cpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return -1;
    double nanoseconds = 0;
    while (const dirent* task = readdir(folder)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + task->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    closedir(folder);
    return nanoseconds / 1e6;
}

void endChild(pid_t child)
{
    kill(child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    double hold = 2, timeout = 60;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--")
            break;
        if (first + 1 >= argc)
            usage();
        if (arg == "--hold")
            hold = std::strtod(argv[++first], nullptr);
        else if (arg == "--timeout")
            timeout = std::strtod(argv[++first], nullptr);
        else
            usage();
    }
    if (first + 1 >= argc || hold < 0 || timeout <= 0)
        usage();
    char** program = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("first-map: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    int damageEvents = 0, damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fputs("first-map: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first-map: fork");
        return 1;
    }
    if (child == 0) {
        execvp(program[0], program);
        std::fprintf(stderr, "first-map: cannot run %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }

    // Each new top-level window, watched for its map and for drawing from its creation on.
    std::map<Window, Damage> candidates;
    Window shown = None;
    std::chrono::duration<double, std::milli> shownAfter { -1 }, drawnAfter { -1 };
    double cpuAtMap = -1;
    const auto deadline = started + std::chrono::duration<double>(timeout);
    while (drawnAfter.count() < 0 && Clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd connection { ConnectionNumber(display), POLLIN, 0 };
            poll(&connection, 1, 100);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "first-map: %s ended before it showed a window\n", program[0]);
                std::puts("map none");
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const auto at = Clock::now();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root
            && !event.xcreatewindow.override_redirect && shown == None) {
            const Window window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask);
            candidates[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
            // It may have been mapped before it was watched.
            shown = childWindowShown(display, { { window, candidates[window] } }, child, netWmPid);
            if (shown != None) {
                shownAfter = Clock::now() - started;
                cpuAtMap = cpuMilliseconds(child);
            }
        } else if (event.type == MapNotify && shown == None) {
            shown = childWindowShown(display, candidates, child, netWmPid);
            if (shown != None) {
                shownAfter = at - started;
                cpuAtMap = cpuMilliseconds(child);
            }
        } else if (event.type == damageEvents + XDamageNotify) {
            const auto* notify = reinterpret_cast<const XDamageNotifyEvent*>(&event);
            XDamageSubtract(display, notify->damage, None, None);
            if (shown != None && notify->drawable == shown)
                drawnAfter = at - started;
        } else if (event.type == DestroyNotify) {
            candidates.erase(event.xdestroywindow.window);
        }
    }
    if (shownAfter.count() < 0 || drawnAfter.count() < 0) {
        std::puts("map none");
        endChild(child);
        return 1;
    }
    std::printf("map %.1f\nframe %.1f\ncpu %.1f\n", shownAfter.count(), drawnAfter.count(), cpuAtMap);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double>(hold));
    std::printf("rss %ld\n", residentKilobytes(child));
    endChild(child);
    XCloseDisplay(display);
    return 0;
}
