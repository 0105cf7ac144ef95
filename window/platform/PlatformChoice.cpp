#include "WindowPlatform.h"

#include "CompositorGlobals.h"
#include "LayerShellWindow.h"
#include "LayerSurfaceChoice.h"
#include "WaylandWindow.h"
#include "X11Window.h"

#include <QGuiApplication>

namespace {

// Set for a session whose compositor gives the window a layer surface.
constexpr const char* LayerShellChosen = "QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT";

} // namespace

void ChooseDisplayPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const std::vector<std::string> globals
        = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? std::vector<std::string>() : CompositorGlobals();
    if (LayerSurfaceChosen(globals, !qEnvironmentVariableIsEmpty("DISPLAY"))) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        qputenv(LayerShellChosen, "1");
        return;
    }
    // XWayland where there is an X server, otherwise an ordinary Wayland window.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

std::unique_ptr<WindowPlatform> MakeWindowPlatform(QWidget& window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<X11Window>(window);
    if (qEnvironmentVariableIsSet(LayerShellChosen))
        return std::make_unique<LayerShellWindow>(window);
    return std::make_unique<WaylandWindow>(window);
}
