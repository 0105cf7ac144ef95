#include "X11Placement.h"

#include "FreeArea.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

X11Placement::X11Placement(QWidget& window)
    : Window(window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Connection = x11 ? x11->connection() : nullptr;
}

X11Placement::~X11Placement()
{
    if (Watching)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11Placement::Place()
{
    // Bottom right of the primary screen's free area: just above a taskbar at
    // the bottom, and fully on screen wherever the panels are.
    const QRect free = FreeArea(*QGuiApplication::primaryScreen());
    Window.move(free.x() + free.width() - Window.width(), free.y() + free.height() - Window.height());
    if (!Connection)
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    Watching = true;
}

bool X11Placement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!Watching || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY
        || reinterpret_cast<const xcb_map_notify_event_t*>(event)->window != Window.winId())
        return false;
    // The window manager maps the window once it has put it in its place.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Watching = false;
    CheckPlace();
    return false;
}

void X11Placement::CheckPlace()
{
    // Where the toolkit asked the window manager to put the window, in the X
    // server's pixels: the position in its size hints, which it sets when it
    // shows the window.
    const auto window = static_cast<xcb_window_t>(Window.winId());
    const Reply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(Connection,
            xcb_get_property(Connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 3),
            nullptr),
        &std::free);
    constexpr uint32_t UserPosition = 1;
    constexpr uint32_t ProgramPosition = 4;
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 12)
        return;
    const auto* values = static_cast<const int32_t*>(xcb_get_property_value(hints.get()));
    if ((static_cast<uint32_t>(values[0]) & (UserPosition | ProgramPosition)) == 0)
        return;
    const QPoint asked(values[1], values[2]);
    // Where the window really is: the X server's own answer, since the
    // toolkit's idea of the window's place may lag behind the window
    // manager's moves.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(
            Connection, xcb_translate_coordinates(Connection, window, screen->root, 0, 0), nullptr),
        &std::free);
    if (!at || QPoint(at->dst_x, at->dst_y) == asked)
        return;
    const std::array<uint32_t, 2> place { static_cast<uint32_t>(asked.x()),
        static_cast<uint32_t>(asked.y()) };
    xcb_configure_window(Connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(Connection);
}
