// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaylandWindow.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

WaylandWindow::WaylandWindow(QWidget& window)
    : Window(window)
{
}

void WaylandWindow::DragStart(const QMouseEvent&)
{
    // A tap sends the press and the release together; asked for after the release, a move would
    // follow the bare pointer. So the move is asked for only once the toolkit has delivered the
    // events it has already read, and only while the button is still down.
    Held = true;
    QTimer::singleShot(0, &Window, [this] { MoveIfHeld(); });
}

void WaylandWindow::DragEnd(const QMouseEvent&) { Held = false; }

void WaylandWindow::MoveIfHeld()
{
    const bool held = Held && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    Held = false;
    if (held && Window.windowHandle())
        Window.windowHandle()->startSystemMove();
}

void WaylandWindow::Minimise() { Window.showMinimized(); }
