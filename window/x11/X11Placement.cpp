// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11Placement.h"

#include "FreeArea.h"
#include "SlotOffset.h"
#include "X11Server.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

X11Placement::X11Placement(QWidget& window)
    : Window(window)
{
    Connection = X11Connection();
}

X11Placement::~X11Placement()
{
    if (Watching)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11Placement::Place(int slot)
{
    // From the bottom right of the primary screen's free area: just above a
    // taskbar at the bottom, and fully on screen wherever the panels are.
    const QRect free = FreeArea(*QGuiApplication::primaryScreen());
    const QPoint offset = SlotOffset(slot, free.size(), Window.size());
    Window.move(free.x() + free.width() - Window.width() - offset.x(),
        free.y() + free.height() - Window.height() - offset.y());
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
    const X11Reply<xcb_get_property_reply_t> hints(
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
    // Where the window really is, as the X server has it.
    const std::optional<QPoint> at = X11PlaceOnScreen(Connection, window);
    if (at && *at != asked)
        X11MoveWindow(Connection, window, asked);
}
