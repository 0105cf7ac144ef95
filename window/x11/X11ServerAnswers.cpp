// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11ServerAnswers.h"

#include <cstdlib>
#include <xcb/xcb.h>

bool X11ServerAnswers()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}
