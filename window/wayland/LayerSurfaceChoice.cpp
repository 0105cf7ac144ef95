// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayerSurfaceChoice.h"

#include <algorithm>

namespace {

bool Offers(const std::vector<std::string>& globals, const char* name)
{
    return std::find(globals.begin(), globals.end(), name) != globals.end();
}

} // namespace

NamedPlatform PlatformNamed(std::string_view platforms)
{
    // The first platform the toolkit tries, without its options; it skips
    // empty entries.
    platforms.remove_prefix(std::min(platforms.find_first_not_of(';'), platforms.size()));
    if (platforms.empty())
        return NamedPlatform::None;
    const std::string_view first = platforms.substr(0, platforms.find_first_of(";:"));
    const std::string_view wayland = "wayland";
    const bool named = first == wayland
        || (first.size() > wayland.size() && first.substr(0, wayland.size()) == wayland
            && first[wayland.size()] == '-');
    return named ? NamedPlatform::Wayland : NamedPlatform::Other;
}

bool LayerSurfaceChosen(const std::vector<std::string>& compositorGlobals, bool xServer, NamedPlatform named)
{
    if (named == NamedPlatform::Other || !Offers(compositorGlobals, "zwlr_layer_shell_v1"))
        return false;
    // KWin, told by its Plasma shell interface, which it offers every client.
    const bool kwin = Offers(compositorGlobals, "org_kde_plasma_shell");
    return named == NamedPlatform::Wayland || !(kwin && xServer);
}
