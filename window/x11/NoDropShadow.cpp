// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoDropShadow.h"

#include "X11Server.h"

#include <array>

void DeclineDropShadow(QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // Frame extents the window draws itself, none on every side: what a
    // toolkit drawing its own decorations announces, which window managers
    // without a compositor ignore.
    const xcb_atom_t extents = X11Atom(connection, "_GTK_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return;
    constexpr std::array<uint32_t, 4> none { 0, 0, 0, 0 };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), extents,
        XCB_ATOM_CARDINAL, 32, none.size(), none.data());
    xcb_flush(connection);
}
