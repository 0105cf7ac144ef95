// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_layer_shell_v1;
struct zwp_relative_pointer_manager_v1;

// The compositor's globals that the program's own Wayland pieces use, bound
// from one registry on the toolkit's connection and its default queue: the
// toolkit dispatches their events on the GUI thread as they come, so nothing
// here ever waits for the compositor. The globals are listed once the
// compositor has answered the registry's first request; the outputs are
// followed as they come and go. Empty without a display.
class WaylandGlobals {
public:
    explicit WaylandGlobals(wl_display* display);
    // Destroys what it bound; the pieces that made objects from them have
    // destroyed those first.
    ~WaylandGlobals();
    WaylandGlobals(const WaylandGlobals&) = delete;
    WaylandGlobals& operator=(const WaylandGlobals&) = delete;

    // Whether every global there was at the start has been announced.
    bool Listed() const { return ListedAll; }
    // Called once, when they are.
    void OnListed(std::function<void()> listed) { Listeners.push_back(std::move(listed)); }
    // Called whenever an output comes or goes, once the globals are listed.
    void OnOutputsChanged(std::function<void()> changed) { OutputListeners.push_back(std::move(changed)); }

    wl_display* Display() const { return TheDisplay; }
    wl_compositor* Compositor() const { return TheCompositor; }
    zwlr_layer_shell_v1* LayerShell() const { return Shell; }
    // The first seat, which is the one the toolkit takes its pointer from.
    wl_seat* Seat() const { return TheSeat; }
    zwp_relative_pointer_manager_v1* RelativePointers() const { return Relative; }
    std::size_t Outputs() const { return OutputNames.size(); }

private:
    static void Global(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);
    void Announce(const std::vector<std::function<void()>>& listeners) const;

    wl_display* TheDisplay = nullptr;
    wl_registry* Registry = nullptr;
    // The compositor's answer once it has announced every global.
    wl_callback* Listing = nullptr;
    wl_compositor* TheCompositor = nullptr;
    zwlr_layer_shell_v1* Shell = nullptr;
    wl_seat* TheSeat = nullptr;
    zwp_relative_pointer_manager_v1* Relative = nullptr;
    std::set<uint32_t> OutputNames;
    bool ListedAll = false;
    std::vector<std::function<void()>> Listeners;
    std::vector<std::function<void()>> OutputListeners;
};
