// SPDX-License-Identifier: GPL-3.0-or-later
#include "PointerTravel.h"

#include "WaylandGlobals.h"
#include "relative-pointer-client-protocol.h"

#include <wayland-client.h>

namespace {

constexpr uint32_t LeftButton = 0x110; // BTN_LEFT

} // namespace

PointerTravel::PointerTravel(WaylandGlobals& globals, std::function<void()> moved)
    : Globals(globals)
    , Moved(std::move(moved))
{
    if (Globals.Listed())
        Listen();
    else
        Globals.OnListed([this] { Listen(); });
}

PointerTravel::~PointerTravel() { ReleasePointer(); }

bool PointerTravel::Offered() const { return Globals.RelativePointers() && Globals.Seat(); }

// The seat's capabilities, and with them its pointer.
void PointerTravel::Listen()
{
    if (!Offered())
        return;
    static const wl_seat_listener listener { &PointerTravel::Capabilities,
        [](void*, wl_seat*, const char*) {} };
    wl_seat_add_listener(Globals.Seat(), &listener, this);
}

void PointerTravel::Capabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    auto* self = static_cast<PointerTravel*>(data);
    const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (!hasPointer) {
        self->ReleasePointer();
        return;
    }
    if (self->Pointer)
        return;
    self->Pointer = wl_seat_get_pointer(seat);
    // Of the pointer's own events only the buttons matter. The listener starts
    // out zeroed and its members are named, since each libwayland release may
    // add members, for events of later versions than the one bound: those
    // never come.
    static const wl_pointer_listener buttons = [] {
        wl_pointer_listener listener {};
        listener.enter = [](void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {};
        listener.leave = [](void*, wl_pointer*, uint32_t, wl_surface*) {};
        listener.motion = [](void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {};
        listener.button = &PointerTravel::Button;
        listener.axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {};
        return listener;
    }();
    wl_pointer_add_listener(self->Pointer, &buttons, self);
    self->AtPress = self->AtRelease = self->Path;
    self->Relative = zwp_relative_pointer_manager_v1_get_relative_pointer(
        self->Globals.RelativePointers(), self->Pointer);
    static const zwp_relative_pointer_v1_listener listener { &PointerTravel::Motion };
    zwp_relative_pointer_v1_add_listener(self->Relative, &listener, self);
}

void PointerTravel::Motion(
    void* data, zwp_relative_pointer_v1*, uint32_t, uint32_t, int32_t dx, int32_t dy, int32_t, int32_t)
{
    auto* self = static_cast<PointerTravel*>(data);
    self->Path += QPointF(wl_fixed_to_double(dx), wl_fixed_to_double(dy));
    self->Moved();
}

void PointerTravel::Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state)
{
    auto* self = static_cast<PointerTravel*>(data);
    if (button != LeftButton)
        return;
    self->ButtonHeld = state == WL_POINTER_BUTTON_STATE_PRESSED;
    (self->ButtonHeld ? self->AtPress : self->AtRelease) = self->Path;
    self->PressSeen = self->PressSeen || self->ButtonHeld;
    self->Moved();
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

void PointerTravel::Start()
{
    if (!PressSeen) {
        AtPress = Path;
        ButtonHeld = true;
    }
    PressSeen = false;
}

QPointF PointerTravel::SinceStart() const { return (ButtonHeld ? Path : AtRelease) - AtPress; }
