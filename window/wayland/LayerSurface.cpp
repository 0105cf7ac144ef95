// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayerSurface.h"

#include "LayerShellProtocol.h"
#include "WaylandGlobals.h"

namespace {

constexpr const char* SurfaceNamespace = "zantrel";

} // namespace

LayerSurface::LayerSurface(WaylandGlobals& globals, Events events)
    : Globals(globals)
    , Tell(std::move(events))
{
}

LayerSurface::~LayerSurface() { Detach(); }

void LayerSurface::Attach(wl_surface* surface, QSize size)
{
    zwlr_layer_shell_v1* shell = Globals.LayerShell();
    if (!shell || !surface || Role)
        return;
    Surface = surface;
    ConfiguredOnce = false;
    // The compositor chooses the output: the one the user works on.
    Role = zwlr_layer_shell_v1_get_layer_surface(
        shell, surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, SurfaceNamespace);
    static const zwlr_layer_surface_v1_listener listener { &LayerSurface::Configure, &LayerSurface::Close };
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
    wl_surface_commit(Surface);
    // Made just after the role, the probe goes to the same output.
    MakeProbe();
    wl_display_flush(Globals.Display());
}

void LayerSurface::Detach()
{
    DropProbe();
    if (!Role)
        return;
    zwlr_layer_surface_v1_destroy(Role);
    Role = nullptr;
    Surface = nullptr;
    ConfiguredOnce = false;
}

// The size is the one asked for: the surface keeps it.
void LayerSurface::Configure(void* data, zwlr_layer_surface_v1* role, uint32_t serial, uint32_t, uint32_t)
{
    auto* self = static_cast<LayerSurface*>(data);
    zwlr_layer_surface_v1_ack_configure(role, serial);
    if (self->ConfiguredOnce)
        return;
    self->ConfiguredOnce = true;
    self->Tell.Configured();
}

void LayerSurface::Close(void* data, zwlr_layer_surface_v1*)
{
    auto* self = static_cast<LayerSurface*>(data);
    self->Detach();
    self->Tell.Closed();
}

void LayerSurface::SetMargins(QPoint rightBottom)
{
    if (rightBottom == RightBottom)
        return;
    RightBottom = rightBottom;
    if (!Role)
        return;
    zwlr_layer_surface_v1_set_margin(Role, 0, RightBottom.x(), RightBottom.y(), 0);
    wl_surface_commit(Surface);
    wl_display_flush(Globals.Display());
}

// A surface that is never given a buffer and so never shows; the compositor
// keeps it sized to the free area for as long as it lives.
void LayerSurface::MakeProbe()
{
    if (!Globals.Compositor())
        return;
    Probe = wl_compositor_create_surface(Globals.Compositor());
    ProbeRole = zwlr_layer_shell_v1_get_layer_surface(
        Globals.LayerShell(), Probe, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, SurfaceNamespace);
    static const zwlr_layer_surface_v1_listener listener { &LayerSurface::ProbeConfigure,
        &LayerSurface::ProbeClosed };
    zwlr_layer_surface_v1_add_listener(ProbeRole, &listener, this);
    zwlr_layer_surface_v1_set_anchor(ProbeRole,
        ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
            | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(ProbeRole, 0, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        ProbeRole, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    wl_surface_commit(Probe);
}

void LayerSurface::DropProbe()
{
    if (ProbeRole)
        zwlr_layer_surface_v1_destroy(ProbeRole);
    if (Probe)
        wl_surface_destroy(Probe);
    ProbeRole = nullptr;
    Probe = nullptr;
    Free = {};
}

void LayerSurface::ProbeConfigure(
    void* data, zwlr_layer_surface_v1* role, uint32_t serial, uint32_t width, uint32_t height)
{
    zwlr_layer_surface_v1_ack_configure(role, serial);
    auto* self = static_cast<LayerSurface*>(data);
    const QSize free(static_cast<int>(width), static_cast<int>(height));
    if (free == self->Free)
        return;
    self->Free = free;
    self->Tell.FreeAreaChanged();
}

// Its output went, as the surface's did: a new one comes with the next role.
void LayerSurface::ProbeClosed(void* data, zwlr_layer_surface_v1*)
{
    static_cast<LayerSurface*>(data)->DropProbe();
}
