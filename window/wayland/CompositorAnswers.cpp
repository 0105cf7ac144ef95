// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompositorAnswers.h"

#include <cstdlib>
#include <string_view>
#include <wayland-client.h>

namespace {

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool CompositorAnswers()
{
    // libwayland finds a relative socket name only under XDG_RUNTIME_DIR, and without it prints
    // an error of its own: a session that has neither has no compositor to reach.
    if (Variable("WAYLAND_SOCKET").empty() && Variable("XDG_RUNTIME_DIR").empty()
        && !Variable("WAYLAND_DISPLAY").starts_with('/'))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}
