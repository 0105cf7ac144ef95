#include "WindowPlatform.h"

#include "CompositorGlobals.h"
#include "LayerShellWindow.h"
#include "WaylandWindow.h"
#include "X11Window.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// Set for a session whose compositor gives the window a layer surface.
constexpr const char* LayerShellChosen = "QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT";

bool Offers(const std::vector<std::string>& globals, const char* name)
{
    return std::find(globals.begin(), globals.end(), name) != globals.end();
}

} // namespace

void ChooseDisplayPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // An X window is placed where it asks and stays on top where the window
    // manager honours that, as KWin does on its XWayland; a window on Qt's
    // Wayland platform can do neither, except as a layer surface.
    const std::vector<std::string> globals
        = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? std::vector<std::string>() : CompositorGlobals();
    const bool kwin = Offers(globals, "org_kde_plasma_shell");
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (Offers(globals, "zwlr_layer_shell_v1") && !(kwin && x)) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        qputenv(LayerShellChosen, "1");
        return;
    }
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

std::unique_ptr<WindowPlatform> MakeWindowPlatform(QWidget& window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<X11Window>(window);
    if (qEnvironmentVariableIsSet(LayerShellChosen)) {
        auto layer = std::make_unique<LayerShellWindow>(window);
        if (layer->Offered())
            return layer;
    }
    return std::make_unique<WaylandWindow>(window);
}
