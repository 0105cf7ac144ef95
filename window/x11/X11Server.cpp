// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11Server.h"

#include <QGuiApplication>

#include <array>
#include <cstring>

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name)
{
    const auto length = static_cast<uint16_t>(std::strlen(name));
    const X11Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<QPoint> X11PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const X11Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr),
        &std::free);
    if (!at)
        return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

void X11MoveWindow(xcb_connection_t* connection, xcb_window_t window, QPoint place)
{
    const std::array<uint32_t, 2> values { static_cast<uint32_t>(place.x()),
        static_cast<uint32_t>(place.y()) };
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    xcb_flush(connection);
}
