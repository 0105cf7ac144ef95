#include "LayerShellWindow.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>

namespace {

wl_display* QtDisplay()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

} // namespace

LayerShellWindow::LayerShellWindow(QWidget& window)
    : Window(window)
    , Surface(QtDisplay())
    // sway gives a held button's pointer moves relative to where the surface
    // was when the button went down, however it has moved since; other
    // compositors relative to where it is.
    , PlacedAtPress(qEnvironmentVariableIsSet("SWAYSOCK"))
{
    // Qt's Wayland platform gives a window that bypasses the window manager
    // no shell role of its own, which leaves its surface free for this one.
    Window.setWindowFlag(Qt::BypassWindowManagerHint);
    Window.installEventFilter(this);
}

// The role goes before the surface, which the window takes with it.
LayerShellWindow::~LayerShellWindow() { Surface.Detach(); }

bool LayerShellWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* handle = Window.windowHandle();
    if (watched == &Window) {
        // The window's surface exists from its first showing on.
        if (event->type() == QEvent::Show && handle)
            handle->installEventFilter(this);
        // Qt destroys the surface when it hides the window; the role is made
        // again on the next showing.
        if (event->type() == QEvent::Hide)
            Surface.Detach();
        return false;
    }
    // The role, and the compositor's answer to it, before Qt draws the first
    // frame into the surface in answer to this event.
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed() && !Surface.Attached()) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        Surface.Attach(
            static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle)), Window.size());
    }
    return false;
}

void LayerShellWindow::Place() { Surface.SetMargins({ 0, 0 }); }

QPoint LayerShellWindow::FromCorner(const QMouseEvent& event) const
{
    const QPoint inWindow = Window.mapFromGlobal(event.globalPosition()).toPoint();
    const QPoint margins = PlacedAtPress && Dragging ? PressMargins : Surface.Margins();
    return { inWindow.x() - Window.width() - margins.x(), inWindow.y() - Window.height() - margins.y() };
}

void LayerShellWindow::DragStart(const QMouseEvent& press)
{
    const QSize free = Surface.FreeArea();
    if (!Surface.Attached() || free.isEmpty())
        return;
    PressFromCorner = FromCorner(press);
    PressMargins = Surface.Margins();
    Dragging = true;
    MostMargins
        = { std::max(0, free.width() - Window.width()), std::max(0, free.height() - Window.height()) };
}

void LayerShellWindow::DragMove(const QMouseEvent& move)
{
    if (!Dragging)
        return;
    // Only while the button that went down on the skin is held.
    if (!(move.buttons() & Qt::LeftButton)) {
        Dragging = false;
        return;
    }
    // The window goes by the pointer's path; margins grow towards the top left.
    const QPoint path = FromCorner(move) - PressFromCorner;
    const QPoint margins = PressMargins - path;
    Surface.SetMargins(
        { std::clamp(margins.x(), 0, MostMargins.x()), std::clamp(margins.y(), 0, MostMargins.y()) });
}

void LayerShellWindow::DragEnd(const QMouseEvent&) { Dragging = false; }
