#include "X11KeepOnScreen.h"

#include "FreeArea.h"
#include "NearestPlace.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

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
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto size = xcb_get_geometry(connection, window);
    const auto place = xcb_translate_coordinates(connection, window, root->root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> sized(
        xcb_get_geometry_reply(connection, size, nullptr), &std::free);
    const Reply<xcb_translate_coordinates_reply_t> placed(
        xcb_translate_coordinates_reply(connection, place, nullptr), &std::free);
    if (!sized || !placed)
        return std::nullopt;
    return QRect(placed->dst_x, placed->dst_y, sized->width, sized->height);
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
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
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
    // for a move: the window manager, where there is one, moves the window.
    const uint32_t values[] = { static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y()) };
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
}
