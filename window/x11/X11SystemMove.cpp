// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11SystemMove.h"

#include "X11Server.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// The directions of a _NET_WM_MOVERESIZE request, and where it comes from.
constexpr uint32_t MoveDirection = 8;
constexpr uint32_t CancelDirection = 11;
constexpr uint32_t FromApplication = 1;

void SendMoveResize(
    xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, int x, int y, uint32_t direction)
{
    const xcb_atom_t moveResize = X11Atom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    message.data.data32[0] = static_cast<uint32_t>(x);
    message.data.data32[1] = static_cast<uint32_t>(y);
    message.data.data32[2] = direction;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = FromApplication;
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

std::optional<X11Pointer> QueryX11Pointer(xcb_connection_t* connection, xcb_window_t window)
{
    const X11Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr), &std::free);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return X11Pointer { reply->root, reply->root_x, reply->root_y, reply->win_x, reply->win_y,
        (reply->mask & XCB_BUTTON_MASK_1) != 0 };
}

bool WindowManagerMoves(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t supported = X11Atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t moveResize = X11Atom(connection, "_NET_WM_MOVERESIZE");
    if (supported == XCB_ATOM_NONE || moveResize == XCB_ATOM_NONE)
        return false;
    const X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto* end = atoms + xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, end, moveResize) != end;
}

bool ServerIsXWayland(xcb_connection_t* connection)
{
    constexpr std::string_view name = "XWAYLAND";
    const X11Reply<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(
            connection, xcb_query_extension(connection, uint16_t(name.size()), name.data()), nullptr),
        &std::free);
    return reply && reply->present;
}

namespace {

// The reply of a property of a window, or none.
X11Reply<xcb_get_property_reply_t> Property(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return X11Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr),
        &std::free);
}

} // namespace

std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = X11Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t name = X11Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = X11Atom(connection, "UTF8_STRING");
    if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    const auto checkWindow = Property(connection, root, check, XCB_ATOM_WINDOW);
    if (!checkWindow || checkWindow->format != 32 || xcb_get_property_value_length(checkWindow.get()) < 4)
        return {};
    const auto window = *static_cast<const xcb_window_t*>(xcb_get_property_value(checkWindow.get()));
    const auto named = Property(connection, window, name, utf8);
    if (!named || named->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(named.get())),
        std::size_t(xcb_get_property_value_length(named.get())));
}

void RequestWindowManagerMove(
    xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, int x, int y)
{
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    SendMoveResize(connection, root, window, x, y, MoveDirection);
}

void CancelWindowManagerMove(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    SendMoveResize(connection, root, window, 0, 0, CancelDirection);
}
