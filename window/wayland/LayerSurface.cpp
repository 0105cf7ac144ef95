#include "LayerSurface.h"

#include "LayerShellProtocol.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t LayerShellVersion = 3;
constexpr const char* SurfaceNamespace = "zantrel";

} // namespace

LayerSurface::LayerSurface(wl_display* display)
    : Globals(display)
{
    static const wl_registry_listener listener { &LayerSurface::Global, &LayerSurface::GlobalRemove };
    Globals.ListGlobals(listener, this);
}

LayerSurface::~LayerSurface()
{
    Detach();
    if (Compositor)
        wl_compositor_destroy(Compositor);
    if (Shell)
        zwlr_layer_shell_v1_destroy(Shell);
}

void LayerSurface::Global(
    void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* self = static_cast<LayerSurface*>(data);
    if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !self->Shell)
        self->Shell = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
            registry, name, &zwlr_layer_shell_v1_interface, std::min(version, LayerShellVersion)));
    else if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !self->Compositor)
        self->Compositor
            = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
}

// The size is the one asked for: the surface keeps it.
void LayerSurface::Configure(void* data, zwlr_layer_surface_v1* role, uint32_t serial, uint32_t, uint32_t)
{
    zwlr_layer_surface_v1_ack_configure(role, serial);
    static_cast<LayerSurface*>(data)->ConfigureSeen = true;
}

void LayerSurface::CommitAndWait(bool untilConfigured)
{
    ConfigureSeen = false;
    wl_surface_commit(Surface);
    while (Globals.Roundtrip() >= 0 && untilConfigured && !ConfigureSeen) { }
}

void LayerSurface::Attach(wl_surface* surface, QSize size)
{
    if (!Shell || !surface || Role)
        return;
    Surface = surface;
    Role = zwlr_layer_shell_v1_get_layer_surface(
        Shell, surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, SurfaceNamespace);
    static const zwlr_layer_surface_v1_listener listener { &LayerSurface::Configure, &LayerSurface::Closed };
    zwlr_layer_surface_v1_add_listener(Role, &listener, this);
    zwlr_layer_surface_v1_set_size(
        Role, static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height()));
    zwlr_layer_surface_v1_set_anchor(
        Role, ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // No zone of its own: the compositor keeps it beside the bars' zones.
    zwlr_layer_surface_v1_set_exclusive_zone(Role, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(Role, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    zwlr_layer_surface_v1_set_margin(Role, 0, RightBottom.x(), RightBottom.y(), 0);
    // The compositor configures a new role in answer to its first commit.
    CommitAndWait(true);
}

void LayerSurface::Detach()
{
    if (!Role)
        return;
    zwlr_layer_surface_v1_destroy(Role);
    Role = nullptr;
    Surface = nullptr;
}

void LayerSurface::SetMargins(QPoint rightBottom)
{
    if (rightBottom == RightBottom)
        return;
    RightBottom = rightBottom;
    if (!Role)
        return;
    zwlr_layer_surface_v1_set_margin(Role, 0, RightBottom.x(), RightBottom.y(), 0);
    CommitAndWait(false);
}

QSize LayerSurface::FreeArea()
{
    if (!Shell || !Compositor)
        return {};
    // A surface that is never given a buffer and so never shows: the
    // compositor sizes it to the free area and it goes again.
    wl_surface* probe = wl_compositor_create_surface(Compositor);
    zwlr_layer_surface_v1* role = zwlr_layer_shell_v1_get_layer_surface(
        Shell, probe, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, SurfaceNamespace);
    struct Answer {
        QSize Size;
        bool Seen = false;
    } answer;
    static const zwlr_layer_surface_v1_listener listener {
        [](void* data, zwlr_layer_surface_v1* configured, uint32_t serial, uint32_t width, uint32_t height) {
            zwlr_layer_surface_v1_ack_configure(configured, serial);
            *static_cast<Answer*>(data) = { QSize(static_cast<int>(width), static_cast<int>(height)), true };
        },
        [](void*, zwlr_layer_surface_v1*) {},
    };
    zwlr_layer_surface_v1_add_listener(role, &listener, &answer);
    zwlr_layer_surface_v1_set_anchor(role,
        ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
            | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(role, 0, 0);
    wl_surface_commit(probe);
    while (!answer.Seen && Globals.Roundtrip() >= 0) { }
    zwlr_layer_surface_v1_destroy(role);
    wl_surface_destroy(probe);
    return answer.Size;
}
