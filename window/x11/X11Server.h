// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

// What the X11 pieces ask of the X server, through the toolkit's connection.

// The toolkit's connection to the X server; null on another platform.
xcb_connection_t* X11Connection();

// A reply from the X server, freed with its owner.
template <typename T> using X11Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X server's atom for a name, created when missing; XCB_ATOM_NONE when the
// server does not answer.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

// Where the X server has the window's top left on the screen, in its own
// pixels: the toolkit's idea of the place may lag behind the window
// manager's moves. None when the server does not answer.
std::optional<QPoint> X11PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window);

// Asks for the window's top left at that point of the screen, in the X
// server's pixels; the window manager, where there is one, moves it.
void X11MoveWindow(xcb_connection_t* connection, xcb_window_t window, QPoint place);
