#include "LayerShellWindow.h"

#include "DragPlaces.h"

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
    , Travel(QtDisplay())
{
    if (!Surface.Offered())
        return;
    // Qt's Wayland platform, told so when the layer surface was chosen, gives
    // a window that bypasses the window manager no shell role of its own,
    // which leaves its surface free for this one.
    Window.setWindowFlag(Qt::BypassWindowManagerHint);
    Window.installEventFilter(this);
    // The toolkit delivers no move that leaves the pointer where it was on
    // the surface, which is where a compositor that gives places relative to
    // the surface's last place keeps it during a steady drag: the motion is
    // taken in on a clock too.
    Poll.setInterval(10);
    connect(&Poll, &QTimer::timeout, this, &LayerShellWindow::FollowTravel);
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
    if (watched == handle
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::Enter))
        Travel.Follow();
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
    const QPoint margins = Surface.Margins();
    return { inSurface.x() - size.width() - margins.x(), inSurface.y() - size.height() - margins.y() };
}

void LayerShellWindow::DragStart(const QMouseEvent& press)
{
    const QSize free = Surface.FreeArea();
    if (!Surface.Attached() || free.isEmpty())
        return;
    PressFromCorner = FromCorner(press);
    Travel.Start();
    PressMargins = Surface.Margins();
    Dragging = true;
    const QSize size = SurfaceSize();
    MostMargins = MostMarginsWithin(free, size);
    if (Travel.Offered())
        Poll.start();
}

// Compositors give a held button's places on a moving surface relative to
// different places: sway to where the surface was at the press, KWin to where
// it was before it took the last margins. The pointer's own motion is the same
// on each; the places serve only where the compositor does not give it.
void LayerShellWindow::DragMove(const QMouseEvent& move)
{
    if (!Dragging)
        return;
    // Only while the button that went down on the skin is held.
    if (!(move.buttons() & Qt::LeftButton))
        StopDrag();
    else if (Travel.Offered())
        FollowTravel();
    else
        MoveBy(FromCorner(move) - PressFromCorner);
}

// The last motions before the release may come after the last move.
void LayerShellWindow::DragEnd(const QMouseEvent&)
{
    if (Dragging && Travel.Offered())
        MoveBy(Travel.SinceStart().toPoint());
    StopDrag();
}

void LayerShellWindow::FollowTravel()
{
    if (!Dragging)
        return;
    MoveBy(Travel.SinceStart().toPoint());
    // The compositor's release ends the drag, however late the toolkit's comes.
    if (!Travel.Held())
        StopDrag();
}

void LayerShellWindow::StopDrag()
{
    Dragging = false;
    Poll.stop();
}

void LayerShellWindow::MoveBy(QPoint path)
{
    // The window goes by the pointer's path; margins grow towards the top left.
    Surface.SetMargins(DraggedMargins(PressMargins, path, MostMargins));
}
