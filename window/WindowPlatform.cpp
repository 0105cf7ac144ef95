#include "WindowPlatform.h"

#include "WaylandWindow.h"
#include "X11Window.h"

#include <QGuiApplication>

void ChooseDisplayPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Wayland lets no client place itself or stay on top: run through XWayland where there is an X
    // server, and as an ordinary Wayland window where there is none.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

std::unique_ptr<WindowPlatform> MakeWindowPlatform(QWidget& window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandWindow>(window);
    return std::make_unique<X11Window>(window);
}
