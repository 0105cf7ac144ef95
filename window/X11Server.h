#pragma once

#include <xcb/xcb.h>

// The X server's atom for a name, created when missing; XCB_ATOM_NONE when the
// server does not answer.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);
