// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayReach.h"

#include "CompositorAnswers.h"
#include "X11ServerAnswers.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool PlatformReachable(std::string_view name)
{
    if (name == "xcb")
        return X11ServerAnswers();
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
    // Unset, the platform choice lets the toolkit try the X server and then the compositor.
    if (platforms.empty())
        return X11ServerAnswers() || CompositorAnswers();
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
