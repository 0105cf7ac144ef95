// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaylandGlobals.h"

#include "LayerShellProtocol.h"
#include "relative-pointer-client-protocol.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t LayerShellVersion = 3;
// Version 3 gives the pointer's release request.
constexpr uint32_t SeatVersion = 3;

bool Is(const char* interface, const wl_interface& wanted)
{
    return std::strcmp(interface, wanted.name) == 0;
}

} // namespace

WaylandGlobals::WaylandGlobals(wl_display* display)
    : TheDisplay(display)
{
    if (!TheDisplay)
        return;
    Registry = wl_display_get_registry(TheDisplay);
    static const wl_registry_listener listener { &WaylandGlobals::Global, &WaylandGlobals::GlobalRemove };
    wl_registry_add_listener(Registry, &listener, this);
    // The compositor announces every global before it answers a request made
    // after the registry's.
    Listing = wl_display_sync(TheDisplay);
    static const wl_callback_listener done { [](void* data, wl_callback* callback, uint32_t) {
        wl_callback_destroy(callback);
        auto* self = static_cast<WaylandGlobals*>(data);
        self->Listing = nullptr;
        self->ListedAll = true;
        self->Announce(self->Listeners);
    } };
    wl_callback_add_listener(Listing, &done, this);
    wl_display_flush(TheDisplay);
}

WaylandGlobals::~WaylandGlobals()
{
    if (Listing)
        wl_callback_destroy(Listing);
    if (Relative)
        zwp_relative_pointer_manager_v1_destroy(Relative);
    if (TheSeat)
        wl_seat_destroy(TheSeat);
    if (Shell)
        zwlr_layer_shell_v1_destroy(Shell);
    if (TheCompositor)
        wl_compositor_destroy(TheCompositor);
    if (Registry)
        wl_registry_destroy(Registry);
}

void WaylandGlobals::Global(
    void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* self = static_cast<WaylandGlobals*>(data);
    if (Is(interface, wl_output_interface)) {
        self->OutputNames.insert(name);
        if (self->ListedAll)
            self->Announce(self->OutputListeners);
    } else if (Is(interface, zwlr_layer_shell_v1_interface) && !self->Shell) {
        self->Shell = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
            registry, name, &zwlr_layer_shell_v1_interface, std::min(version, LayerShellVersion)));
    } else if (Is(interface, wl_compositor_interface) && !self->TheCompositor) {
        self->TheCompositor
            = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (Is(interface, wl_seat_interface) && !self->TheSeat && version >= SeatVersion) {
        self->TheSeat
            = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, SeatVersion));
    } else if (Is(interface, zwp_relative_pointer_manager_v1_interface) && !self->Relative) {
        self->Relative = static_cast<zwp_relative_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_relative_pointer_manager_v1_interface, 1));
    }
}

void WaylandGlobals::GlobalRemove(void* data, wl_registry*, uint32_t name)
{
    auto* self = static_cast<WaylandGlobals*>(data);
    if (self->OutputNames.erase(name) > 0 && self->ListedAll)
        self->Announce(self->OutputListeners);
}

void WaylandGlobals::Announce(const std::vector<std::function<void()>>& listeners) const
{
    for (const auto& listener : listeners)
        listener();
}
