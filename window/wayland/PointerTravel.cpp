#include "PointerTravel.h"

#include "relative-pointer-client-protocol.h"

#include <wayland-client.h>

#include <cstring>

namespace {

// Version 3 gives the pointer's release request.
constexpr uint32_t SeatVersion = 3;
constexpr uint32_t LeftButton = 0x110; // BTN_LEFT

} // namespace

PointerTravel::PointerTravel(wl_display* display)
    : Globals(display)
{
    static const wl_registry_listener listener { &PointerTravel::Global,
        [](void*, wl_registry*, uint32_t) {} };
    Globals.ListGlobals(listener, this);
    // The seat's capabilities, and with them its pointer.
    if (Offered())
        Globals.Roundtrip();
}

PointerTravel::~PointerTravel()
{
    ReleasePointer();
    if (Manager)
        zwp_relative_pointer_manager_v1_destroy(Manager);
    if (Seat)
        wl_seat_destroy(Seat);
}

void PointerTravel::Global(
    void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* self = static_cast<PointerTravel*>(data);
    if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0 && !self->Manager) {
        self->Manager = static_cast<zwp_relative_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_relative_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->Seat && version >= SeatVersion) {
        // The first seat, which is the one the toolkit takes its pointer from.
        self->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, SeatVersion));
        static const wl_seat_listener listener { &PointerTravel::Capabilities,
            [](void*, wl_seat*, const char*) {} };
        wl_seat_add_listener(self->Seat, &listener, self);
    }
}

void PointerTravel::Capabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    auto* self = static_cast<PointerTravel*>(data);
    const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (!hasPointer) {
        self->ReleasePointer();
        return;
    }
    if (self->Pointer || !self->Manager)
        return;
    self->Pointer = wl_seat_get_pointer(seat);
    // Of the pointer's own events only the buttons matter.
    static const wl_pointer_listener buttons {
        [](void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_pointer*, uint32_t, wl_surface*) {},
        [](void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {},
        &PointerTravel::Button,
        [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
        // Events of later versions than the one bound, which never come.
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    wl_pointer_add_listener(self->Pointer, &buttons, self);
    self->AtPress = self->AtRelease = self->Path;
    self->Relative = zwp_relative_pointer_manager_v1_get_relative_pointer(self->Manager, self->Pointer);
    static const zwp_relative_pointer_v1_listener listener { &PointerTravel::Motion };
    zwp_relative_pointer_v1_add_listener(self->Relative, &listener, self);
}

void PointerTravel::Motion(
    void* data, zwp_relative_pointer_v1*, uint32_t, uint32_t, int32_t dx, int32_t dy, int32_t, int32_t)
{
    auto* self = static_cast<PointerTravel*>(data);
    self->Path += QPointF(wl_fixed_to_double(dx), wl_fixed_to_double(dy));
}

void PointerTravel::Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state)
{
    auto* self = static_cast<PointerTravel*>(data);
    if (button != LeftButton)
        return;
    self->ButtonHeld = state == WL_POINTER_BUTTON_STATE_PRESSED;
    (self->ButtonHeld ? self->AtPress : self->AtRelease) = self->Path;
    self->PressSeen = self->PressSeen || self->ButtonHeld;
}

void PointerTravel::ReleasePointer()
{
    if (Relative)
        zwp_relative_pointer_v1_destroy(Relative);
    if (Pointer)
        wl_pointer_release(Pointer);
    Relative = nullptr;
    Pointer = nullptr;
}

void PointerTravel::Follow() { Globals.DispatchPending(); }

void PointerTravel::Start()
{
    Follow();
    if (!PressSeen) {
        AtPress = Path;
        ButtonHeld = true;
    }
    PressSeen = false;
}

QPointF PointerTravel::SinceStart()
{
    Follow();
    return (ButtonHeld ? Path : AtRelease) - AtPress;
}
