#include "DisplayReach.h"

#include <cstdlib>
#include <string_view>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XServerAnswers()
{
    if (Variable("DISPLAY").empty())
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

bool CompositorAnswers()
{
    // libwayland finds a relative socket name only under XDG_RUNTIME_DIR, and without it prints
    // an error of its own: a session that has neither has no compositor to reach.
    const std::string_view socket = Variable("WAYLAND_DISPLAY");
    if (Variable("WAYLAND_SOCKET").empty() && Variable("XDG_RUNTIME_DIR").empty() && !socket.starts_with('/'))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

bool PlatformReachable(std::string_view name)
{
    if (name == "xcb")
        return XServerAnswers();
    if (name.starts_with("wayland"))
        return CompositorAnswers();
    return !name.empty();
}

std::string Described(const char* name)
{
    const std::string_view value = Variable(name);
    return value.empty() ? std::string(name) + " not set" : std::string(name) + "=" + std::string(value);
}

} // namespace

bool DisplayReachable()
{
    std::string_view platforms = Variable("QT_QPA_PLATFORM");
    // Unset, the widget itself lets the toolkit try the X server and then the compositor.
    if (platforms.empty())
        return XServerAnswers() || CompositorAnswers();
    // The toolkit's list: names separated by ";", each with its options after a ":".
    for (;;) {
        const std::size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        if (PlatformReachable(entry.substr(0, entry.find(':'))))
            return true;
        if (end == std::string_view::npos)
            return false;
        platforms.remove_prefix(end + 1);
    }
}

std::string NoDisplayMessage()
{
    return "zantrel: no display to show the widget on: no X server or Wayland compositor answers ("
        + Described("DISPLAY") + ", " + Described("WAYLAND_DISPLAY") + ", " + Described("QT_QPA_PLATFORM")
        + "); run it from a desktop session";
}
