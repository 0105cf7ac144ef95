#include "WaylandQueue.h"

#include <wayland-client.h>

WaylandQueue::WaylandQueue(wl_display* display)
    : Display(display)
{
    if (!Display)
        return;
    Queue = wl_display_create_queue(Display);
    Wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(Display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Wrapper), Queue);
    Registry = wl_display_get_registry(Wrapper);
}

WaylandQueue::~WaylandQueue()
{
    if (Registry)
        wl_registry_destroy(Registry);
    if (Wrapper)
        wl_proxy_wrapper_destroy(Wrapper);
    if (Queue)
        wl_event_queue_destroy(Queue);
}

void WaylandQueue::ListGlobals(const wl_registry_listener& listener, void* data)
{
    if (!Registry)
        return;
    wl_registry_add_listener(Registry, &listener, data);
    Roundtrip();
}

int WaylandQueue::Roundtrip() { return Queue ? wl_display_roundtrip_queue(Display, Queue) : -1; }

void WaylandQueue::DispatchPending()
{
    if (Queue)
        wl_display_dispatch_queue_pending(Display, Queue);
}
