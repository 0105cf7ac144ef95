#pragma once

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_registry_listener;

// The compositor's globals, bound on an event queue of the program's own
// beside the toolkit's: the objects made from them answer on that queue, so
// that a piece's handshakes wait for the compositor's answers to it alone.
// Empty without a display.
class WaylandQueue {
public:
    explicit WaylandQueue(wl_display* display);
    // The registry goes last, after the owner has destroyed what it bound.
    ~WaylandQueue();
    WaylandQueue(const WaylandQueue&) = delete;
    WaylandQueue& operator=(const WaylandQueue&) = delete;

    // Announces every global to the listener, and returns once all are.
    void ListGlobals(const wl_registry_listener& listener, void* data);
    // Sends what is asked and handles the answers that come before the
    // compositor's reply; negative once the connection is lost or absent.
    int Roundtrip();
    // Handles the events that the toolkit has read for this queue so far.
    void DispatchPending();

private:
    wl_display* Display = nullptr;
    wl_event_queue* Queue = nullptr;
    wl_display* Wrapper = nullptr;
    wl_registry* Registry = nullptr;
};
