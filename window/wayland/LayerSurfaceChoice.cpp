#include "LayerSurfaceChoice.h"

#include <algorithm>

namespace {

bool Offers(const std::vector<std::string>& globals, const char* name)
{
    return std::find(globals.begin(), globals.end(), name) != globals.end();
}

} // namespace

bool LayerSurfaceChosen(const std::vector<std::string>& compositorGlobals, bool xServer)
{
    // KWin, told by its Plasma shell interface, which it offers every client.
    const bool kwin = Offers(compositorGlobals, "org_kde_plasma_shell");
    return Offers(compositorGlobals, "zwlr_layer_shell_v1") && !(kwin && xServer);
}
