// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11KeepOnScreen.h"

#include "FreeArea.h"
#include "NearestPlace.h"
#include "X11Server.h"

#include <QGuiApplication>

#include <optional>
#include <vector>

namespace {

// A screen's free area in the X server's pixels. The toolkit scales a
// screen's size, not its place, and so a place on it by its offset from the
// screen's top left.
QRect NativeFreeArea(const QScreen& screen)
{
    const qreal ratio = screen.devicePixelRatio();
    const QRect free = FreeArea(screen);
    const QPoint origin = screen.geometry().topLeft();
    const QRect whole(origin, screen.geometry().size() * ratio);
    return QRect(origin + (free.topLeft() - origin) * ratio, free.size() * ratio) & whole;
}

// The window's place and size on the X screen, as the server has them now.
std::optional<QRect> NativeGeometry(xcb_connection_t* connection, xcb_window_t window)
{
    const X11Reply<xcb_get_geometry_reply_t> sized(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    const std::optional<QPoint> placed = X11PlaceOnScreen(connection, window);
    if (!sized || !placed)
        return std::nullopt;
    return QRect(*placed, QSize(sized->width, sized->height));
}

} // namespace

X11KeepOnScreen::X11KeepOnScreen(QWidget& window)
    : Window(window)
{
    Settle.setSingleShot(true);
    Settle.setInterval(250);
    // The timer, which goes with this object, is the connections' context.
    QObject::connect(&Settle, &QTimer::timeout, &Settle, [this] { KeepOnScreen(); });
    const auto changed = [this] { Settle.start(); };
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &Settle, [this, changed](QScreen* screen) {
        Watch(screen);
        changed();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &Settle, changed);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &Settle, changed);
    for (QScreen* screen : QGuiApplication::screens())
        Watch(screen);
}

void X11KeepOnScreen::Watch(QScreen* screen)
{
    const auto changed = [this] { Settle.start(); };
    QObject::connect(screen, &QScreen::geometryChanged, &Settle, changed);
    QObject::connect(screen, &QScreen::availableGeometryChanged, &Settle, changed);
}

void X11KeepOnScreen::KeepOnScreen()
{
    xcb_connection_t* connection = X11Connection();
    // A window not yet made is placed when it is first shown.
    if (!connection || !Window.testAttribute(Qt::WA_WState_Created))
        return;
    const auto window = static_cast<xcb_window_t>(Window.winId());
    const std::optional<QRect> geometry = NativeGeometry(connection, window);
    if (!geometry)
        return;
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(NativeFreeArea(*screen));
    const QPoint place = NearestPlace(*geometry, areas);
    if (place == geometry->topLeft())
        return;
    // Asked of the X server directly, in its own pixels, as the toolkit asks
    // for a move.
    X11MoveWindow(connection, window, place);
}
