#include "WaylandWindow.h"

#include <QWindow>

WaylandWindow::WaylandWindow(QWidget& window)
    : Window(window)
{
}

void WaylandWindow::DragStart(const QMouseEvent&)
{
    if (Window.windowHandle())
        Window.windowHandle()->startSystemMove();
}

void WaylandWindow::Minimise() { Window.showMinimized(); }
