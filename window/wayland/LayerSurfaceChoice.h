#pragma once

#include <string>
#include <vector>

// Whether the window is best a layer surface, from the interfaces the
// session's Wayland compositor offers and whether an X server is there too.
// An X window is placed where it asks and stays on top where the window
// manager honours that, as KWin does on its XWayland; a window on Qt's
// Wayland platform can do neither, except as a layer surface.
bool LayerSurfaceChosen(const std::vector<std::string>& compositorGlobals, bool xServer);
