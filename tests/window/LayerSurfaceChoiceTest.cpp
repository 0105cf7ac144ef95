// SPDX-License-Identifier: GPL-3.0-or-later
// Which sessions give the window a layer surface: parts of the compositors'
// globals as measured on each (sway 1.7, which also offers KWin's decoration
// interface; KWin 5.27 kwin_wayland; mutter 43; weston 10 headless), with an
// X server and without, and with the platform the session names; and how a
// QT_QPA_PLATFORM names one.
#include "LayerSurfaceChoice.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

const std::vector<std::string> Sway { "wl_compositor", "zwlr_layer_shell_v1", "xdg_wm_base",
    "org_kde_kwin_server_decoration_manager", "zwlr_virtual_pointer_manager_v1", "wl_seat", "wl_output" };
const std::vector<std::string> KWin { "wl_compositor", "xdg_wm_base", "zwlr_layer_shell_v1",
    "org_kde_plasma_shell", "org_kde_kwin_server_decoration_manager", "wl_seat", "wl_output" };
const std::vector<std::string> Mutter { "wl_compositor", "xdg_wm_base", "gtk_shell1", "wl_seat",
    "wl_output" };
const std::vector<std::string> Weston { "wl_compositor", "wl_output", "xdg_wm_base", "weston_desktop_shell" };

struct Session {
    const char* Name;
    const std::vector<std::string>* Globals;
    bool XServer;
    NamedPlatform Named;
    bool LayerSurface;
};

void PrintTo(const Session& session, std::ostream* out) { *out << session.Name; }

class LayerSurfaceChoiceTest : public testing::TestWithParam<Session> {};

TEST_P(LayerSurfaceChoiceTest, FollowsTheCompositorAndTheXServer)
{
    const Session& session = GetParam();
    EXPECT_EQ(LayerSurfaceChosen(*session.Globals, session.XServer, session.Named), session.LayerSurface)
        << session.Name;
}

const std::vector<std::string> NoCompositor;

INSTANTIATE_TEST_SUITE_P(Sessions, LayerSurfaceChoiceTest,
    testing::Values(Session { "sway", &Sway, false, NamedPlatform::None, true },
        Session { "sway with XWayland", &Sway, true, NamedPlatform::None, true },
        // KWin keeps an X window's place, its keep-above and its taskbar button.
        Session { "KWin with XWayland", &KWin, true, NamedPlatform::None, false },
        Session { "KWin without X", &KWin, false, NamedPlatform::None, true },
        Session { "mutter with XWayland", &Mutter, true, NamedPlatform::None, false },
        Session { "mutter --no-x11", &Mutter, false, NamedPlatform::None, false },
        Session { "weston", &Weston, false, NamedPlatform::None, false },
        Session { "X11 alone", &NoCompositor, true, NamedPlatform::None, false },
        // A session that names Wayland has no X window: the layer surface wherever it is offered.
        Session { "sway naming Wayland", &Sway, false, NamedPlatform::Wayland, true },
        Session { "sway with XWayland naming Wayland", &Sway, true, NamedPlatform::Wayland, true },
        Session { "KWin with XWayland naming Wayland", &KWin, true, NamedPlatform::Wayland, true },
        Session { "mutter naming Wayland", &Mutter, false, NamedPlatform::Wayland, false },
        Session { "sway naming X", &Sway, true, NamedPlatform::Other, false },
        Session { "KWin without X naming another platform", &KWin, false, NamedPlatform::Other, false }),
    [](const testing::TestParamInfo<Session>& info) {
        std::string name = info.param.Name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

struct Naming {
    const char* Variable;
    NamedPlatform Named;
};

void PrintTo(const Naming& naming, std::ostream* out) { *out << '"' << naming.Variable << '"'; }

class PlatformNamedTest : public testing::TestWithParam<Naming> {};

TEST_P(PlatformNamedTest, TakesTheFirstPlatformWithoutItsOptions)
{
    EXPECT_EQ(PlatformNamed(GetParam().Variable), GetParam().Named) << GetParam().Variable;
}

INSTANTIATE_TEST_SUITE_P(Variables, PlatformNamedTest,
    testing::Values(Naming { "", NamedPlatform::None }, Naming { "wayland", NamedPlatform::Wayland },
        Naming { "wayland-egl", NamedPlatform::Wayland }, Naming { "wayland;xcb", NamedPlatform::Wayland },
        Naming { "wayland-egl;xcb", NamedPlatform::Wayland },
        Naming { "wayland:nodecoration", NamedPlatform::Wayland }, Naming { "xcb", NamedPlatform::Other },
        Naming { "xcb;wayland", NamedPlatform::Other }, Naming { "waylandx", NamedPlatform::Other },
        Naming { "offscreen", NamedPlatform::Other }, Naming { ";wayland", NamedPlatform::Wayland }));

} // namespace
