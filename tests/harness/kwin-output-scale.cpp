// SPDX-License-Identifier: GPL-3.0-or-later
// Sets the scale of a KWin Wayland session's first output, as its display
// settings do: through KWin's output management protocol, one configuration
// that changes the scale alone, applied. Exits 0 once KWin has applied it,
// 1 when it refuses.
//
//   kwin-output-scale SCALE
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Globals {
    kde_output_management_v2* Management = nullptr;
    kde_output_device_v2* Device = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0)
        globals->Management = static_cast<kde_output_management_v2*>(
            wl_registry_bind(registry, name, &kde_output_management_v2_interface, 1));
    else if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0 && !globals->Device)
        globals->Device = static_cast<kde_output_device_v2*>(
            wl_registry_bind(registry, name, &kde_output_device_v2_interface, 1));
}

// 0 while waiting, 1 applied, -1 refused.
int Outcome = 0;

} // namespace

int main(int argc, char** argv)
{
    const double scale = argc == 2 ? std::atof(argv[1]) : 0;
    if (scale <= 0) {
        std::fprintf(stderr, "usage: kwin-output-scale SCALE\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin-output-scale: no Wayland display\n");
        return 2;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener { &Global, [](void*, wl_registry*, uint32_t) {} };
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.Management || !globals.Device) {
        std::fprintf(stderr, "kwin-output-scale: the compositor offers no output management\n");
        return 2;
    }
    kde_output_configuration_v2* configuration
        = kde_output_management_v2_create_configuration(globals.Management);
    // Zeroed, its members named: later protocol descriptions add events
    // (failure_reason) of versions later than the one bound, which never come.
    static const kde_output_configuration_v2_listener answers = [] {
        kde_output_configuration_v2_listener listener {};
        listener.applied = [](void*, kde_output_configuration_v2*) { Outcome = 1; };
        listener.failed = [](void*, kde_output_configuration_v2*) { Outcome = -1; };
        return listener;
    }();
    kde_output_configuration_v2_add_listener(configuration, &answers, nullptr);
    kde_output_configuration_v2_scale(configuration, globals.Device, wl_fixed_from_double(scale));
    kde_output_configuration_v2_apply(configuration);
    while (Outcome == 0 && wl_display_dispatch(display) >= 0) {}
    if (Outcome != 1)
        std::fprintf(stderr, "kwin-output-scale: KWin did not apply scale %g\n", scale);
    kde_output_configuration_v2_destroy(configuration);
    wl_display_disconnect(display);
    return Outcome == 1 ? 0 : 1;
}
