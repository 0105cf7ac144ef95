#include "X11Window.h"

#include "FreeArea.h"
#include "NoDropShadow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

X11Window::X11Window(QWidget& window)
    : Window(window)
{
    DeclineDropShadow(Window);
}

void X11Window::Place()
{
    // Bottom right of the primary screen's free area: just above a taskbar at
    // the bottom, and fully on screen wherever the panels are.
    const QRect free = FreeArea(*QGuiApplication::primaryScreen());
    Window.move(free.x() + free.width() - Window.width(), free.y() + free.height() - Window.height());
}

void X11Window::DragStart(const QMouseEvent& press)
{
    // The window manager moves the window as if its caption bar were dragged;
    // without one that can, the window follows the pointer itself.
    if (Window.windowHandle() && Window.windowHandle()->startSystemMove())
        return;
    Dragging = true;
    DragOffset = press.globalPosition().toPoint() - Window.pos();
}

void X11Window::DragMove(const QMouseEvent& move)
{
    if (Dragging)
        Window.move(move.globalPosition().toPoint() - DragOffset);
}

void X11Window::DragEnd(const QMouseEvent&) { Dragging = false; }

void X11Window::Minimise() { Window.showMinimized(); }
