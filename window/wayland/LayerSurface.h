// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class WaylandGlobals;
struct wl_surface;
struct zwlr_layer_surface_v1;

// A surface on the compositor's "top" layer, above every ordinary window,
// anchored to the bottom right of its output's free area (beside the bars'
// reserved zones) and moved by its margins from there. Beside it, on the same
// output, a probe that never shows: a layer surface anchored to all four
// edges, which the compositor sizes to the free area whenever that changes.
// Every handshake is driven by the compositor's events: nothing here waits.
class LayerSurface {
public:
    struct Events {
        // The compositor has configured the role: a buffer may be attached.
        std::function<void()> Configured;
        // The compositor will not show the surface again (its output went):
        // the role is given up, and only a new surface may take it again.
        std::function<void()> Closed;
        // The probe's size, the free area, has changed.
        std::function<void()> FreeAreaChanged;
    };
    LayerSurface(WaylandGlobals& globals, Events events);
    // Gives the role up first: it goes before the surface, which outlives it.
    ~LayerSurface();
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    // Gives a surface that has no role and no buffer yet the layer role at
    // this size and the current margins, and asks the compositor to
    // configure it.
    void Attach(wl_surface* surface, QSize size);
    // Gives the role up; the surface itself stays its owner's.
    void Detach();
    bool Attached() const { return Role != nullptr; }
    bool Configured() const { return ConfiguredOnce; }

    // The distances from the free area's right and bottom edges, applied
    // with the surface's next commit, which this makes when attached.
    void SetMargins(QPoint rightBottom);
    QPoint Margins() const { return RightBottom; }
    // The size of the output's area that the bars leave free, as the
    // compositor last gave it to the probe; empty until it has.
    QSize FreeArea() const { return Free; }

private:
    static void Configure(
        void* data, zwlr_layer_surface_v1* role, uint32_t serial, uint32_t width, uint32_t height);
    static void Close(void* data, zwlr_layer_surface_v1* role);
    static void ProbeConfigure(
        void* data, zwlr_layer_surface_v1* role, uint32_t serial, uint32_t width, uint32_t height);
    static void ProbeClosed(void* data, zwlr_layer_surface_v1* role);
    void MakeProbe();
    void DropProbe();

    WaylandGlobals& Globals;
    Events Tell;
    wl_surface* Surface = nullptr;
    zwlr_layer_surface_v1* Role = nullptr;
    bool ConfiguredOnce = false;
    wl_surface* Probe = nullptr;
    zwlr_layer_surface_v1* ProbeRole = nullptr;
    QSize Free;
    QPoint RightBottom;
};
