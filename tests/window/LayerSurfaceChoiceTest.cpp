// Which sessions give the window a layer surface: parts of the compositors'
// globals as measured on each (sway 1.7, which also offers KWin's decoration
// interface; KWin 5.27 kwin_wayland; mutter 43; weston 10 headless), with an
// X server and without.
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
    bool LayerSurface;
};

void PrintTo(const Session& session, std::ostream* out) { *out << session.Name; }

class LayerSurfaceChoiceTest : public testing::TestWithParam<Session> {};

TEST_P(LayerSurfaceChoiceTest, FollowsTheCompositorAndTheXServer)
{
    const Session& session = GetParam();
    EXPECT_EQ(LayerSurfaceChosen(*session.Globals, session.XServer), session.LayerSurface) << session.Name;
}

const std::vector<std::string> NoCompositor;

INSTANTIATE_TEST_SUITE_P(Sessions, LayerSurfaceChoiceTest,
    testing::Values(Session { "sway", &Sway, false, true },
        Session { "sway with XWayland", &Sway, true, true },
        // KWin keeps an X window's place, its keep-above and its taskbar button.
        Session { "KWin with XWayland", &KWin, true, false },
        Session { "KWin without X", &KWin, false, true },
        Session { "mutter with XWayland", &Mutter, true, false },
        Session { "mutter --no-x11", &Mutter, false, false }, Session { "weston", &Weston, false, false },
        Session { "X11 alone", &NoCompositor, true, false }),
    [](const testing::TestParamInfo<Session>& info) {
        std::string name = info.param.Name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
