#pragma once

#include "WaylandQueue.h"

#include <QPoint>
#include <QSize>

struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

// A surface on the compositor's "top" layer, above every ordinary window,
// anchored to the bottom right of its output's free area (beside the bars'
// reserved zones) and moved by its margins from there. It speaks to the
// compositor on an event queue of its own, so that each handshake waits for
// the compositor's answer alone.
class LayerSurface {
public:
    // Binds the layer shell of the display's compositor.
    explicit LayerSurface(wl_display* display);
    // Gives the role up first: it goes before the surface, which outlives it.
    ~LayerSurface();
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    bool Offered() const { return Shell != nullptr; }
    // Gives a surface that has no role and no buffer yet the layer role at
    // this size and the current margins, and returns once the compositor's
    // first configure is acknowledged: only then may a buffer be attached.
    void Attach(wl_surface* surface, QSize size);
    // Gives the role up; the surface itself stays its owner's.
    void Detach();
    bool Attached() const { return Role != nullptr; }

    // The distances from the free area's right and bottom edges; applied at
    // once when attached, and returns after the compositor has taken them.
    void SetMargins(QPoint rightBottom);
    QPoint Margins() const { return RightBottom; }
    // The size of the output's area that the bars leave free, as the
    // compositor gives it to a surface anchored to all four edges.
    QSize FreeArea();

private:
    static void Global(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void GlobalRemove(void*, wl_registry*, uint32_t) { }
    static void Configure(
        void* data, zwlr_layer_surface_v1* role, uint32_t serial, uint32_t width, uint32_t height);
    static void Closed(void*, zwlr_layer_surface_v1*) { }
    // Commits the surface's layer state and waits until the compositor has
    // handled it, or, for a new role, until it has configured the role.
    void CommitAndWait(bool untilConfigured);

    WaylandQueue Globals;
    zwlr_layer_shell_v1* Shell = nullptr;
    wl_compositor* Compositor = nullptr;
    wl_surface* Surface = nullptr;
    zwlr_layer_surface_v1* Role = nullptr;
    QPoint RightBottom;
    // Whether a configure came since the last commit.
    bool ConfigureSeen = false;
};
