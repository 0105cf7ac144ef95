// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompositorGlobals.h"

#include <wayland-client.h>

std::vector<std::string> CompositorGlobals()
{
    std::vector<std::string> names;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return names;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(registry, &listener, &names);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return names;
}
