// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11KeepSize.h"

#include "X11Server.h"

#include <QScreen>
#include <QWindow>
#include <QtMath>

X11KeepSize::X11KeepSize(QWidget& window)
    : Window(window)
{
}

void X11KeepSize::KeepSize()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !Window.windowHandle())
        return;
    const qreal ratio = Window.windowHandle()->devicePixelRatio();
    const QSize size(qRound(Window.minimumWidth() * ratio), qRound(Window.minimumHeight() * ratio));
    const auto window = static_cast<xcb_window_t>(Window.winId());
    const X11Reply<xcb_get_geometry_reply_t> now(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (!now || QSize(now->width, now->height) == size)
        return;
    const uint32_t values[] = { static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height()) };
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(connection);
}
