// SPDX-License-Identifier: GPL-3.0-or-later
// Sends real pointer input on a GNOME Wayland session, where no client can send
// input to another: through mutter's remote desktop service, as a virtual
// pointer the compositor itself moves. Steps, in order, 50 ms apart:
//
//   X,Y     move the pointer to screen point X,Y
//   down    press the left button
//   up      release it
//   click   press and release it
//   +MS     wait MS milliseconds more
//   ready   print "ready": the session's virtual pointer is there
//   wait    print "waiting" and wait for a line on standard input: the
//           caller sees to it that the pointer has arrived where it looks
//
// A run of "ready +MS" holds a pointer plugged in for MS milliseconds, as a
// user's mouse stays: the seat then has a pointer throughout, and each later
// run's comes and goes without the seat losing its pointer, which makes every
// client bind its pointer anew (a click sent meanwhile reaches none).
//
// Only relative moves need no screen cast, so the first move goes to the
// screen's top-left corner by a move far beyond it, and each move after that
// goes by the difference from where the last one ended.
#include <gio/gio.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr const char* Service = "org.gnome.Mutter.RemoteDesktop";
constexpr int LeftButton = 0x110; // BTN_LEFT

GDBusConnection* Bus = nullptr;

// Calls a method; prints the error and returns null when it fails.
GVariant* Call(const char* path, const char* interface, const char* method, GVariant* arguments,
    const GVariantType* replyType)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(Bus, Service, path, interface, method, arguments, replyType,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (!reply) {
        std::fprintf(stderr, "wayland-pointer: %s: %s\n", method, error->message);
        g_error_free(error);
    }
    return reply;
}

bool SessionCall(const std::string& session, const char* method, GVariant* arguments)
{
    GVariant* reply
        = Call(session.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", method, arguments, nullptr);
    if (!reply)
        return false;
    g_variant_unref(reply);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wayland-pointer X,Y|down|up|click|+MS|ready|wait...\n");
        return 2;
    }
    GError* error = nullptr;
    Bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!Bus) {
        std::fprintf(stderr, "wayland-pointer: no session bus: %s\n", error->message);
        return 1;
    }
    GVariant* created
        = Call("/org/gnome/Mutter/RemoteDesktop", Service, "CreateSession", nullptr, G_VARIANT_TYPE("(o)"));
    if (!created)
        return 1;
    const gchar* path = nullptr;
    g_variant_get(created, "(&o)", &path);
    const std::string session = path;
    g_variant_unref(created);
    // The session lives as long as this connection; ending it ends the session.
    if (!SessionCall(session, "Start", nullptr))
        return 1;
    // The compositor makes the session's virtual pointer a moment after Start answers, and drops
    // what comes before it: a move that is lost sends every move after it astray.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    bool homed = false;
    double x = 0, y = 0;
    for (int i = 1; i < argc; ++i) {
        const char* step = argv[i];
        double toX = 0, toY = 0;
        int wait = 0;
        bool sent = false;
        if (std::sscanf(step, "+%d", &wait) == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            sent = true;
        } else if (std::strcmp(step, "down") == 0 || std::strcmp(step, "up") == 0) {
            sent = SessionCall(
                session, "NotifyPointerButton", g_variant_new("(ib)", LeftButton, step[0] == 'd'));
        } else if (std::strcmp(step, "ready") == 0) {
            // mutter makes the session's pointer device, and gives the seat
            // its pointer, only with the first input: a move by nothing.
            sent = SessionCall(session, "NotifyPointerMotionRelative", g_variant_new("(dd)", 0.0, 0.0));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::puts("ready");
            std::fflush(stdout);
        } else if (std::strcmp(step, "wait") == 0) {
            std::puts("waiting");
            std::fflush(stdout);
            char line[16];
            sent = std::fgets(line, sizeof line, stdin) != nullptr;
        } else if (std::strcmp(step, "click") == 0) {
            sent = SessionCall(session, "NotifyPointerButton", g_variant_new("(ib)", LeftButton, TRUE))
                && SessionCall(session, "NotifyPointerButton", g_variant_new("(ib)", LeftButton, FALSE));
        } else if (std::sscanf(step, "%lf,%lf", &toX, &toY) == 2) {
            if (!homed
                && !SessionCall(session, "NotifyPointerMotionRelative", g_variant_new("(dd)", -1e5, -1e5)))
                return 1;
            homed = true;
            sent = SessionCall(
                session, "NotifyPointerMotionRelative", g_variant_new("(dd)", toX - x, toY - y));
            x = toX;
            y = toY;
        } else {
            std::fprintf(stderr, "wayland-pointer: unknown step %s\n", step);
            return 2;
        }
        if (!sent)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    SessionCall(session, "Stop", nullptr);
    g_object_unref(Bus);
    return 0;
}
