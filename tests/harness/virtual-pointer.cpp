// SPDX-License-Identifier: GPL-3.0-or-later
// Sends real pointer input on a compositor that lets a client make a pointer
// device of its own (the virtual pointer protocol, as sway offers it): the
// compositor treats its input as a mouse's, for its own window moves and for
// every client alike. Steps, in order, 50 ms apart:
//
//   X,Y     move the pointer to output point X,Y
//   down    press the left button
//   up      release it
//   click   press it, and release it in the next step
//   tap     press and release it in one frame, as a touchpad's tap does
//   +MS     wait MS milliseconds more
//   ready   print "ready": the compositor has the device
//
// A run of "ready +MS" holds a pointer plugged in for MS milliseconds, as a
// user's mouse stays: the seat then has a pointer throughout, and each later
// run's device comes and goes without the seat losing its pointer, which
// makes every client bind its pointer anew (a click sent meanwhile reaches
// none).
//
// Moves are absolute, within the output's size taken from XSESSION_SCREEN
// (WxH).
#include "virtual-pointer-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

constexpr uint32_t LeftButton = 0x110; // BTN_LEFT

struct Globals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* Manager = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->Seat)
        globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

uint32_t NowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void Button(zwlr_virtual_pointer_v1* pointer, wl_pointer_button_state state)
{
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), LeftButton, state);
}

} // namespace

int main(int argc, char** argv)
{
    unsigned width = 0, height = 0;
    const char* screen = std::getenv("XSESSION_SCREEN");
    if (argc < 2 || !screen || std::sscanf(screen, "%ux%u", &width, &height) != 2 || !width || !height) {
        std::fprintf(
            stderr, "usage: XSESSION_SCREEN=WxH virtual-pointer X,Y|down|up|click|tap|+MS|ready...\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual-pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener { &Global, [](void*, wl_registry*, uint32_t) {} };
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.Manager) {
        std::fprintf(stderr, "virtual-pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer
        = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Manager, globals.Seat);
    bool releaseNext = false;
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        unsigned x = 0, y = 0;
        int wait = 50;
        if (releaseNext) {
            Button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
            releaseNext = false;
        }
        if (step == "down" || step == "click") {
            Button(pointer, WL_POINTER_BUTTON_STATE_PRESSED);
            releaseNext = step == "click";
        } else if (step == "up") {
            Button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (step == "tap") {
            Button(pointer, WL_POINTER_BUTTON_STATE_PRESSED);
            Button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (step == "ready") {
            wl_display_roundtrip(display);
            std::puts("ready");
            std::fflush(stdout);
        } else if (step[0] == '+' && std::sscanf(step.c_str(), "+%d", &wait) == 1 && wait >= 0) {
        } else if (std::sscanf(step.c_str(), "%u,%u", &x, &y) == 2 && x < width && y < height) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, width, height);
        } else {
            std::fprintf(stderr, "virtual-pointer: not a step: %s\n", step.c_str());
            return 2;
        }
        if (step[0] != '+' && step != "ready")
            zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_flush(display) < 0) {
            std::fprintf(stderr, "virtual-pointer: the compositor ended the connection\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    if (releaseNext) {
        Button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    // Handled before the device goes.
    wl_display_roundtrip(display);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
