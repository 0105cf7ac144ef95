// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayerShellWindow.h"

#include "DragPlaces.h"
#include "SlotOffset.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cstdio>

namespace {

// How long the compositor may take to configure a new role before it is
// asked again; far longer than any answer takes on a loaded machine.
constexpr int ConfigureBoundMs = 5000;

wl_display* QtDisplay()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

} // namespace

LayerShellWindow::LayerShellWindow(QWidget& window)
    : Window(window)
    , Globals(QtDisplay())
    , Surface(Globals,
          {
              [this] { ShowConfigured(); },
              [this] {
                  ConfigureBound.stop();
                  StopDrag();
                  // Out of the compositor's event, which may be one of several.
                  QTimer::singleShot(0, this, [this] { ShowAgain(); });
              },
              [this] { KeepInFreeArea(); },
          })
    , Travel(Globals, [this] { FollowTravel(); })
{
    // Qt's Wayland platform, told so when the layer surface was chosen, gives
    // a window that bypasses the window manager no shell role of its own,
    // which leaves its surface free for this one.
    Window.setWindowFlag(Qt::BypassWindowManagerHint);
    Window.installEventFilter(this);
    Globals.OnListed([this] { AttachWhenReady(); });
    Globals.OnOutputsChanged([this] { OutputsChanged(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &LayerShellWindow::ScreenRemoved);
    ConfigureBound.setSingleShot(true);
    ConfigureBound.setInterval(ConfigureBoundMs);
    connect(&ConfigureBound, &QTimer::timeout, this, [this] {
        std::fprintf(stderr,
            "zantrel: the compositor did not configure the layer surface in %d s; asking again\n",
            ConfigureBoundMs / 1000);
        Surface.Detach();
        ShowAgain();
    });
}

bool LayerShellWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* handle = Window.windowHandle();
    if (Ordinary)
        return false;
    if (watched == &Window) {
        // The window's surface exists from its first showing on. Qt destroys
        // it when it hides the window, just after it has said so: the role
        // goes first, and is made again on the next showing.
        if (event->type() == QEvent::Show && handle)
            ShownRatio = handle->devicePixelRatio();
        if (event->type() == QEvent::Show && handle && !Watched) {
            Watched = handle;
            handle->installEventFilter(this);
            FollowScale(handle->screen());
            connect(handle, &QWindow::screenChanged, this, &LayerShellWindow::FollowScale);
            connect(handle, &QWindow::visibleChanged, this, [this](bool visible) {
                if (!visible) {
                    ConfigureBound.stop();
                    Surface.Detach();
                    ExposePending = false;
                }
            });
        }
        return false;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6 on changes the window's ratio itself when the compositor asks
    // (a fractional scale, on the same output), and draws again at once; a
    // surface not yet configured gets no frame, and its first is drawn whole.
    if (watched == handle && event->type() == QEvent::DevicePixelRatioChange)
        QTimer::singleShot(0, this, [this] {
            QWindow* shown = Window.windowHandle();
            if (shown && shown->isExposed() && Surface.Configured() && !ExposePending)
                DrawWhole([this] { Window.repaint(); });
        });
#endif
    // No frame goes into the surface before the compositor has configured its
    // role: Qt draws once it is.
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()
        && !Surface.Configured()) {
        ExposePending = true;
        AttachWhenReady();
        return true;
    }
    return false;
}

void LayerShellWindow::AttachWhenReady()
{
    QWindow* handle = Window.windowHandle();
    if (!ExposePending || !Globals.Listed() || Surface.Attached() || !handle || !handle->isExposed())
        return;
    if (!Globals.LayerShell()) {
        // Gone since the platform was chosen: an ordinary window, shown anew.
        std::fprintf(stderr, "zantrel: the compositor no longer offers the layer shell\n");
        Ordinary = true;
        Window.setWindowFlag(Qt::BypassWindowManagerHint, false);
        Window.show();
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    Surface.Attach(
        static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle)), SurfaceSize());
    ConfigureBound.start();
}

void LayerShellWindow::ShowConfigured()
{
    ConfigureBound.stop();
    WaitingForOutput = false;
    QWindow* handle = Window.windowHandle();
    if (!ExposePending || !handle)
        return;
    ExposePending = false;
    DrawWhole([handle] {
        QExposeEvent expose(QRegion(QRect(QPoint(), handle->size())));
        QCoreApplication::sendEvent(handle, &expose);
    });
}

// The widget draws only within its mask, and Qt fills the rest of a frame
// from the frame before: after a ratio change, from one at the old ratio,
// scaled smoothly, which tints the see-through corner with the skin's edge.
// The frame `draw` makes is drawn whole, the corner see-through as the skin
// has it, before the mask is set again (which also scales it, as Qt 6.4 gives
// a new surface the window's mask in the window's pixels rather than the
// surface's).
void LayerShellWindow::DrawWhole(const std::function<void()>& draw)
{
    const QRegion mask = Window.mask();
    Window.clearMask();
    draw();
    if (!mask.isEmpty())
        Window.setMask(mask);
}

// Qt makes a new surface when it shows the window again; the compositor puts
// its role on an output that remains. With none left, the window waits for
// the next one without asking.
void LayerShellWindow::ShowAgain()
{
    if (Surface.Attached())
        return;
    if (Globals.Outputs() == 0) {
        WaitingForOutput = true;
        return;
    }
    WaitingForOutput = false;
    Renew();
}

// Qt takes the output's scale when it makes the window's platform window,
// and the surface with it: both are made anew.
void LayerShellWindow::Renew()
{
    StopDrag();
    ConfigureBound.stop();
    Surface.Detach();
    Window.hide();
    if (QWindow* handle = Window.windowHandle())
        handle->destroy();
    Window.show();
}

// Qt 6.4 takes an output's scale for a window when it makes its platform
// window or when the surface enters another output, not when the scale of the
// output it is on changes: the window would go on drawing at the old ratio,
// enlarged or shrunk by the compositor. Qt 6.8 takes the new ratio for the
// window, but the widget keeps the pictures it drew at the ratio it was shown
// at. Its screen's geometry changes with the scale; a new window then takes
// the new one, as at a start at that scale.
void LayerShellWindow::FollowScale(QScreen* screen)
{
    disconnect(ScaleWatch);
    if (!screen)
        return;
    ScaleWatch = connect(screen, &QScreen::geometryChanged, this, [this, screen] {
        QWindow* handle = Window.windowHandle();
        if (!handle || !Surface.Configured() || qFuzzyCompare(screen->devicePixelRatio(), ShownRatio))
            return;
        Renew();
    });
}

void LayerShellWindow::OutputsChanged()
{
    if (WaitingForOutput && Globals.Outputs() > 0)
        ShowAgain();
}

// sway 1.10 keeps the role of a surface whose output has gone without
// closing it, and never shows it again: the window's own screen gone, the
// role is given up and made anew, on an output that remains. Where the
// compositor has closed it already, nothing is left to do.
void LayerShellWindow::ScreenRemoved(QScreen* screen)
{
    const QWindow* handle = Window.windowHandle();
    if (!handle || handle->screen() != screen || !Surface.Attached())
        return;
    ConfigureBound.stop();
    StopDrag();
    Surface.Detach();
    // Once Qt has let the screen go.
    QTimer::singleShot(0, this, [this] { ShowAgain(); });
}

void LayerShellWindow::Place(int slot)
{
    Slot = slot;
    Surface.SetMargins(RestingMargins());
}

// The margins grow from the free area's bottom-right corner as the slots do;
// they are known once the compositor has sized the probe to the free area.
QPoint LayerShellWindow::RestingMargins() const
{
    return SlotOffset(Slot, Surface.FreeArea(), SurfaceSize());
}

QPoint LayerShellWindow::MostMargins() const { return MostMarginsWithin(Surface.FreeArea(), SurfaceSize()); }

void LayerShellWindow::KeepInFreeArea()
{
    if (Surface.FreeArea().isEmpty())
        return;
    const QPoint margins = Resting ? RestingMargins() : Surface.Margins();
    const QPoint most = MostMargins();
    Surface.SetMargins({ std::clamp(margins.x(), 0, most.x()), std::clamp(margins.y(), 0, most.y()) });
}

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
    if (!Surface.Configured() || Surface.FreeArea().isEmpty())
        return;
    PressFromCorner = FromCorner(press);
    Travel.Start();
    PressMargins = Surface.Margins();
    Dragging = true;
    Resting = false;
}

// Compositors give a held button's places on a moving surface relative to
// different places: sway to where the surface was at the press, KWin to where
// it was before it took the last margins. The pointer's own motion is the same
// on each, and moves the window as it comes; the places serve only where the
// compositor does not give it.
void LayerShellWindow::DragMove(const QMouseEvent& move)
{
    if (!Dragging)
        return;
    // Only while the button that went down on the skin is held.
    if (!(move.buttons() & Qt::LeftButton))
        StopDrag();
    else if (!Travel.Offered())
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

void LayerShellWindow::StopDrag() { Dragging = false; }

void LayerShellWindow::MoveBy(QPoint path)
{
    // The window goes by the pointer's path; margins grow towards the top left.
    Surface.SetMargins(DraggedMargins(PressMargins, path, MostMargins()));
}
