// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlatform.h"

#include "CompositorGlobals.h"
#include "LayerShellWindow.h"
#include "LayerSurfaceChoice.h"
#include "WaylandWindow.h"
#include "X11Window.h"

#include <QGuiApplication>

DisplayPlatform ChooseDisplayPlatform()
{
    // With shared memory, Qt's X platform waits for the X server to answer before it paints again
    // where it drew last, a round trip and two wake-ups on every tick; a window this small costs
    // nothing to send in the request itself.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // A platform the session names is left as it is; one of Qt's Wayland
    // platforms named first still gets the layer surface.
    const NamedPlatform named = PlatformNamed(qgetenv("QT_QPA_PLATFORM").toStdString());
    if (named == NamedPlatform::Other)
        return DisplayPlatform::ToolkitWindow;
    const std::vector<std::string> globals
        = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? std::vector<std::string>() : CompositorGlobals();
    if (LayerSurfaceChosen(globals, !qEnvironmentVariableIsEmpty("DISPLAY"), named)) {
        if (named == NamedPlatform::None)
            qputenv("QT_QPA_PLATFORM", "wayland");
        // Qt's Wayland platform then gives a window that bypasses the window manager no shell
        // role of its own, leaving its surface free for the layer surface's.
        qputenv("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", "1");
        return DisplayPlatform::LayerSurface;
    }
    // XWayland where there is an X server, otherwise an ordinary Wayland window.
    if (named == NamedPlatform::None)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    return DisplayPlatform::ToolkitWindow;
}

std::unique_ptr<WindowPlatform> MakeWindowPlatform(QWidget& window, DisplayPlatform chosen)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<X11Window>(window);
    if (chosen == DisplayPlatform::LayerSurface)
        return std::make_unique<LayerShellWindow>(window);
    return std::make_unique<WaylandWindow>(window);
}
