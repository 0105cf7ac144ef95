// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

#include <functional>

class WaylandGlobals;
struct wl_pointer;
struct wl_seat;
struct zwp_relative_pointer_v1;

// How far the compositor moves its pointer while the left button is held,
// from the pointer's own motion (the relative pointer protocol) rather than
// from places on a surface, which compositors give relative to different
// places while the surface itself moves. Its events come in on the GUI thread
// as the toolkit reads them, before the toolkit delivers its own pointer
// events; a pointer of its own gives the button's press and release in their
// order among the motions, however late the toolkit delivers them.
class PointerTravel {
public:
    // Takes the seat and the relative pointer manager once the globals are
    // listed; Moved is called after each motion and each left press or
    // release.
    PointerTravel(WaylandGlobals& globals, std::function<void()> moved);
    ~PointerTravel();
    PointerTravel(const PointerTravel&) = delete;
    PointerTravel& operator=(const PointerTravel&) = delete;

    bool Offered() const;
    // A drag starts at the toolkit's left press: the path is measured from
    // the compositor's press, or from now if that came before this pointer
    // was made.
    void Start();
    // The pointer's path from the press to its release, or to now while the
    // button is held, in the compositor's units.
    QPointF SinceStart() const;
    // Whether the left button is held, as far as the compositor has said.
    bool Held() const { return ButtonHeld; }

private:
    void Listen();
    static void Capabilities(void* data, wl_seat* seat, uint32_t capabilities);
    // The compositor's pointer moved by dx, dy as its cursor moves.
    static void Motion(void* data, zwp_relative_pointer_v1* pointer, uint32_t, uint32_t, int32_t dx,
        int32_t dy, int32_t, int32_t);
    static void Button(
        void* data, wl_pointer* pointer, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
    void ReleasePointer();

    WaylandGlobals& Globals;
    std::function<void()> Moved;
    // Made while the seat has a pointer; a pointer device may come and go.
    wl_pointer* Pointer = nullptr;
    zwp_relative_pointer_v1* Relative = nullptr;
    // The whole path since the pointer was made, and where it stood at the
    // last left press and release.
    QPointF Path;
    QPointF AtPress;
    QPointF AtRelease;
    bool ButtonHeld = false;
    // Whether a left press came since the last start.
    bool PressSeen = false;
};
