#include "LayerShellWindow.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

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
    if (!Surface.Offered())
        return;
    // Qt's Wayland platform gives a window that bypasses the window manager
    // no shell role of its own, which leaves its surface free for this one.
    Window.setWindowFlag(Qt::BypassWindowManagerHint);
    Window.installEventFilter(this);
}

bool LayerShellWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* handle = Window.windowHandle();
    if (watched == &Window) {
        // The window's surface exists from its first showing on. Qt destroys
        // it when it hides the window, just after it has said so: the role
        // goes first, and is made again on the next showing.
        if (event->type() == QEvent::Show && handle && !Watched) {
            Watched = handle;
            handle->installEventFilter(this);
            connect(handle, &QWindow::visibleChanged, this, [this](bool visible) {
                if (!visible)
                    Surface.Detach();
            });
        }
        return false;
    }
    // The role, and the compositor's answer to it, before Qt draws the first
    // frame into the surface in answer to this event.
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed() && !Surface.Attached()) {
        // Qt 6.4 gives a new surface the window's mask in the window's pixels
        // rather than the surface's, which differ under a scale factor; set
        // again, the mask is scaled.
        const QRegion mask = handle->mask();
        if (!mask.isEmpty()) {
            handle->setMask(QRegion());
            handle->setMask(mask);
        }
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        Surface.Attach(
            static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle)), SurfaceSize());
    }
    return false;
}

void LayerShellWindow::Place() { Surface.SetMargins({ 0, 0 }); }

// The compositor's units: Qt's scale factor makes the window's pixels larger
// than the surface's.
QSize LayerShellWindow::SurfaceSize() const
{
    const QWindow* handle = Window.windowHandle();
    return handle && handle->handle() ? handle->handle()->geometry().size() : Window.size();
}

QPoint LayerShellWindow::FromCorner(const QMouseEvent& event) const
{
    const QSize size = SurfaceSize();
    // In the window, unrounded: the surface's own place divided by the scale.
    const QPointF inWindow = event.scenePosition();
    const QPoint inSurface(qRound(inWindow.x() * size.width() / Window.width()),
        qRound(inWindow.y() * size.height() / Window.height()));
    const QPoint margins = PlacedAtPress && Dragging ? PressMargins : Surface.Margins();
    return { inSurface.x() - size.width() - margins.x(), inSurface.y() - size.height() - margins.y() };
}

void LayerShellWindow::DragStart(const QMouseEvent& press)
{
    const QSize free = Surface.FreeArea();
    if (!Surface.Attached() || free.isEmpty())
        return;
    PressFromCorner = FromCorner(press);
    PressMargins = Surface.Margins();
    Dragging = true;
    const QSize size = SurfaceSize();
    MostMargins = { std::max(0, free.width() - size.width()), std::max(0, free.height() - size.height()) };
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
