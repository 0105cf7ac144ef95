// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the windows of a KWin session as KWin itself sees them, Wayland and X
// ones alike, where no client can learn another's place: through a KWin script,
// loaded over KWin's D-Bus scripting service, that calls back with one line per
// window. Each line:
//
//   X Y WIDTH HEIGHT PID LAYER STACKING KEEP_ABOVE SKIP_TASKBAR MINIMIZED HIDDEN CLASS CAPTION
//
// the frame's geometry on the screen, the owner's process, KWin's layer
// (2 normal, 4 above, ...), the place in the stacking order (higher is above),
// four flags (1 or 0), the window class and the title.
//
// With --watch it lists nothing but stays, with the script loaded, until
// ended (SIGTERM, SIGINT): once KWin watches, it prints "watching", then
// "added LINE" for each window as KWin adds it and "painted LINE" as KWin
// starts painting one it added before that. KWin adds a Wayland window only
// once it can paint it (its first buffer is in), so that no "painted" follows;
// an X window as soon as it manages it, before the X server has drawn it.
// KWin sends pointer input only to windows it paints.
#include <gio/gio.h>
#include <glib-unix.h>
#include <glib/gstdio.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* Interface = "org.zantrel.test.WindowList";
constexpr const char* ReportXml = "<node><interface name='org.zantrel.test.WindowList'>"
                                  "<method name='Window'><arg type='s' direction='in'/></method>"
                                  "<method name='Done'/></interface></node>";

GMainLoop* Loop = nullptr;
bool Watch = false;
bool Done = false;

void HandleReport(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
    GVariant* arguments, GDBusMethodInvocation* invocation, gpointer)
{
    if (g_strcmp0(method, "Window") == 0) {
        const gchar* line = nullptr;
        g_variant_get(arguments, "(&s)", &line);
        std::printf("%s\n", line);
        std::fflush(stdout);
    } else {
        Done = true;
        if (Watch) {
            std::printf("watching\n");
            std::fflush(stdout);
        } else {
            g_main_loop_quit(Loop);
        }
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// The script reports its first call within 10 s, or the tool gives up.
gboolean TimedOut(gpointer)
{
    if (!Done)
        g_main_loop_quit(Loop);
    return G_SOURCE_REMOVE;
}

gboolean Ended(gpointer)
{
    g_main_loop_quit(Loop);
    return G_SOURCE_REMOVE;
}

// Calls a method of KWin's; on failure the error is set, for the caller to free.
GVariant* AskKWin(GDBusConnection* bus, const char* path, const char* interface, const char* method,
    GVariant* arguments, GError** error)
{
    return g_dbus_connection_call_sync(bus, "org.kde.KWin", path, interface, method, arguments, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, error);
}

GVariant* CallKWin(
    GDBusConnection* bus, const char* path, const char* interface, const char* method, GVariant* arguments)
{
    GError* error = nullptr;
    GVariant* reply = AskKWin(bus, path, interface, method, arguments, &error);
    if (!reply) {
        std::fprintf(stderr, "kwin-windows: %s: %s\n", method, error->message);
        g_error_free(error);
    }
    return reply;
}

// Runs the loaded script with the given id. KWin 6 puts a loaded script at
// /Scripting/Script<id>, KWin 5 at /<id>: whichever object is there.
bool RunScript(GDBusConnection* bus, gint32 id)
{
    const std::string paths[] = { "/Scripting/Script" + std::to_string(id), "/" + std::to_string(id) };
    for (const std::string& path : paths) {
        GError* error = nullptr;
        if (GVariant* reply = AskKWin(bus, path.c_str(), "org.kde.kwin.Script", "run", nullptr, &error)) {
            g_variant_unref(reply);
            return true;
        }
        const bool elsewhere = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT)
            || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
        if (!elsewhere)
            std::fprintf(stderr, "kwin-windows: run: %s\n", error->message);
        g_error_free(error);
        if (!elsewhere)
            return false;
    }
    std::fprintf(stderr, "kwin-windows: KWin shows no object for script %d\n", id);
    return false;
}

// The script: every window KWin manages, layer surfaces and X windows included,
// or with --watch each one KWin adds or starts painting from now on.
// KWin 6 has geometry in fractions of a unit at fractional scales: rounded.
std::string Script(const char* service)
{
    const std::string call = std::string("callDBus('") + service + "', '/', '" + Interface + "', ";
    const std::string line = "function line(w) {\n"
                             "    var g = w.frameGeometry;\n"
                             "    return [Math.round(g.x), Math.round(g.y),\n"
                             "        Math.round(g.width), Math.round(g.height),\n"
                             "        w.pid, w.layer, w.stackingOrder,\n"
                             "        w.keepAbove ? 1 : 0, w.skipTaskbar ? 1 : 0,\n"
                             "        w.minimized ? 1 : 0, w.hidden ? 1 : 0,\n"
                             "        w.resourceClass || '-', w.caption].join(' ');\n"
                             "}\n";
    if (Watch) {
        // KWin 6 names the signals windowAdded and readyForPaintingChanged,
        // KWin 5 clientAdded and windowShown.
        return line
            + "(workspace.windowAdded || workspace.clientAdded).connect(function (w) {\n"
              "    "
            + call
            + "'Window', 'added ' + line(w));\n"
              "    (w.readyForPaintingChanged || w.windowShown).connect(function () {\n"
              "        "
            + call
            + "'Window', 'painted ' + line(w));\n"
              "    });\n"
              "});\n"
            + call + "'Done');\n";
    }
    // KWin 6 names the list windowList(), KWin 5 clientList().
    return line
        + "var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
          "for (var i = 0; i < windows.length; ++i)\n"
          "    "
        + call + "'Window', line(windows[i]));\n" + call + "'Done');\n";
}

} // namespace

int main(int argc, char** argv)
{
    Watch = argc == 2 && std::strcmp(argv[1], "--watch") == 0;
    if (argc != 1 && !Watch) {
        std::fprintf(stderr, "usage: kwin-windows [--watch]\n");
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "kwin-windows: no session bus: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    // Ended, it unloads its script first: the signal waits for the main loop.
    g_unix_signal_add(SIGTERM, Ended, nullptr);
    g_unix_signal_add(SIGINT, Ended, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(ReportXml, nullptr);
    const GDBusInterfaceVTable table { HandleReport, nullptr, nullptr, {} };
    g_dbus_connection_register_object(bus, "/", node->interfaces[0], &table, nullptr, nullptr, nullptr);

    const std::string name = "kwin-windows-" + std::to_string(getpid());
    const char* folder = g_getenv("XDG_RUNTIME_DIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/" + name + ".js";
    const std::string script = Script(g_dbus_connection_get_unique_name(bus));
    if (!g_file_set_contents(path.c_str(), script.c_str(), -1, &error)) {
        std::fprintf(stderr, "kwin-windows: %s\n", error->message);
        g_error_free(error);
        g_dbus_node_info_unref(node);
        g_object_unref(bus);
        return 1;
    }
    int status = 1;
    if (GVariant* loaded = CallKWin(bus, "/Scripting", "org.kde.kwin.Scripting", "loadScript",
            g_variant_new("(ss)", path.c_str(), name.c_str()))) {
        gint32 id = -1;
        g_variant_get(loaded, "(i)", &id);
        g_variant_unref(loaded);
        if (id >= 0) {
            if (RunScript(bus, id)) {
                Loop = g_main_loop_new(nullptr, FALSE);
                g_timeout_add_seconds(10, TimedOut, nullptr);
                g_main_loop_run(Loop);
                g_main_loop_unref(Loop);
                if (Done)
                    status = 0;
                else
                    std::fprintf(stderr, "kwin-windows: the script did not report within 10 s\n");
            }
        } else {
            std::fprintf(stderr, "kwin-windows: KWin did not load the script\n");
        }
        if (GVariant* unloaded = CallKWin(bus, "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                g_variant_new("(s)", name.c_str())))
            g_variant_unref(unloaded);
    }
    g_unlink(path.c_str());
    g_dbus_node_info_unref(node);
    g_object_unref(bus);
    return status;
}
