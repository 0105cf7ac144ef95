// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>

// The pointer as the X server has it at this moment, in the server's own
// pixels: where it is on the screen and in a window, and whether the left
// button is down.
struct X11Pointer {
    xcb_window_t Root;
    int RootX, RootY;
    int WindowX, WindowY;
    bool LeftHeld;
};

// The pointer relative to the window; none when the server does not answer
// or the pointer is on another screen.
std::optional<X11Pointer> QueryX11Pointer(xcb_connection_t* connection, xcb_window_t window);

// Whether the running window manager moves a window on the client's request
// (_NET_WM_MOVERESIZE among what it announces it supports).
bool WindowManagerMoves(xcb_connection_t* connection, xcb_window_t root);

// Whether the X server is XWayland, whose window manager is the Wayland
// compositor itself (it offers the XWAYLAND extension).
bool ServerIsXWayland(xcb_connection_t* connection);

// The name the running window manager gives itself on its check window
// (_NET_SUPPORTING_WM_CHECK's _NET_WM_NAME); empty when none is running.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root);

// Hands the window to the window manager to move with the pointer while the
// left button stays down, as if its caption had been pressed at the screen
// point X, Y; releases this client's pointer grab first, so that the window
// manager can take the pointer.
void RequestWindowManagerMove(
    xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, int x, int y);

// Takes back a move asked for whose button went up before the window manager
// could see it go up.
void CancelWindowManagerMove(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);
