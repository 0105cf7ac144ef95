// SPDX-License-Identifier: GPL-3.0-or-later
// Sends real pointer input on a KWin Wayland session, where no client can send
// input to another: through KWin's fake input protocol, as a pointer device
// KWin itself moves, so that it reaches Wayland clients, XWayland's clients and
// KWin (window moves) alike. KWin offers the protocol only to a program whose
// desktop file asks for it (kwin-wayland-session.sh --trust). Steps, in order,
// 50 ms apart, the same as wayland-pointer's:
//
//   X,Y     move the pointer to screen point X,Y: the first move there, the
//           later ones by the difference from the last point, as a mouse
//           moves it (KWin gives clients no relative motion for a move to a
//           point)
//   down    press the left button
//   up      release it
//   click   press and release it
//   +MS     wait MS milliseconds more
//   ready   print "ready": the device is there
//
// A run of "ready +MS" holds a pointer plugged in for MS milliseconds, as a
// user's mouse stays: KWin's seat then has a pointer throughout, and each
// later run's device comes and goes without the seat losing its pointer,
// which makes every client bind its pointer anew (a click sent meanwhile
// reaches none).
//
// Exits with 3, having said so, when KWin does not offer this program the
// protocol.
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr uint32_t LeftButton = 0x110; // BTN_LEFT
constexpr uint32_t Pressed = 1, Released = 0;
constexpr uint32_t AbsoluteMotionSince = 3;

org_kde_kwin_fake_input* FakeInput = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= AbsoluteMotionSince)
        FakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, AbsoluteMotionSince));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener { Global, GlobalRemove };

// Sends the steps; returns the program's status.
int SendSteps(wl_display* display, int count, char** steps)
{
    bool placed = false;
    double lastX = 0, lastY = 0;
    for (int i = 0; i < count; ++i) {
        const char* step = steps[i];
        double x = 0, y = 0;
        int wait = 0;
        if (std::sscanf(step, "+%d", &wait) == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        } else if (std::strcmp(step, "down") == 0 || std::strcmp(step, "up") == 0) {
            org_kde_kwin_fake_input_button(FakeInput, LeftButton, step[0] == 'd' ? Pressed : Released);
        } else if (std::strcmp(step, "ready") == 0) {
            std::puts("ready");
            std::fflush(stdout);
        } else if (std::strcmp(step, "click") == 0) {
            org_kde_kwin_fake_input_button(FakeInput, LeftButton, Pressed);
            org_kde_kwin_fake_input_button(FakeInput, LeftButton, Released);
        } else if (std::sscanf(step, "%lf,%lf", &x, &y) == 2) {
            if (placed)
                org_kde_kwin_fake_input_pointer_motion(
                    FakeInput, wl_fixed_from_double(x - lastX), wl_fixed_from_double(y - lastY));
            else
                org_kde_kwin_fake_input_pointer_motion_absolute(
                    FakeInput, wl_fixed_from_double(x), wl_fixed_from_double(y));
            placed = true;
            lastX = x;
            lastY = y;
        } else {
            std::fprintf(stderr, "kwin-pointer: unknown step %s\n", step);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "kwin-pointer: the compositor ended the connection\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kwin-pointer X,Y|down|up|click|+MS|ready...\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin-pointer: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, nullptr);
    wl_display_roundtrip(display);
    int status = 3;
    if (FakeInput) {
        // KWin grants every device that asks; it drops input from one that has not.
        org_kde_kwin_fake_input_authenticate(FakeInput, "kwin-pointer", "end-to-end tests");
        wl_display_roundtrip(display);
        status = SendSteps(display, argc - 1, argv + 1);
        org_kde_kwin_fake_input_destroy(FakeInput);
    } else {
        std::fprintf(stderr, "kwin-pointer: the compositor offers this program no org_kde_kwin_fake_input\n");
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
