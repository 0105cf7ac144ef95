#include "X11Window.h"

#include "NoDropShadow.h"

#include <QWindow>

X11Window::X11Window(QWidget& window)
    : Window(window)
    , Placement(window)
{
    DeclineDropShadow(Window);
}

void X11Window::Place() { Placement.Place(); }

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
