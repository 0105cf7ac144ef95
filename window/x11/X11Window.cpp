// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11Window.h"

#include "DragPlaces.h"
#include "MoveTakeBack.h"
#include "NoDropShadow.h"
#include "X11Server.h"
#include "X11SystemMove.h"

#include <QWindow>

#include <optional>

X11Window::X11Window(QWidget& window)
    : Window(window)
    , Placement(window)
{
    ReleaseWatch.setInterval(20);
    QObject::connect(&ReleaseWatch, &QTimer::timeout, [this] { WatchForRelease(); });
}

void X11Window::Place(int slot)
{
    DeclineDropShadow(Window);
    Placement.Place(slot);
}

void X11Window::Reshape(const QBitmap& shape)
{
    // The X server draws nothing outside the window's shape, and a compositor that ignores the
    // shape would go on showing there what the last skin drew: the new skin is drawn within
    // both shapes before the window takes its own.
    if (Window.isVisible() && !Window.mask().isEmpty()) {
        Window.setMask(Window.mask() | QRegion(shape));
        Window.repaint();
    }
    Window.setMask(shape);
}

// The size first: the widget then draws itself at the new ratio in a window of its size.
void X11Window::ScreenChanged() { Size.KeepSize(); }

void X11Window::DragStart(const QMouseEvent& press)
{
    ReleaseWatch.stop();
    MoveRoot = XCB_WINDOW_NONE;
    Moving = SelfMove::None;
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto window = static_cast<xcb_window_t>(Window.winId());
    // A press and release that came together (a tap) have both passed the X
    // server by the time the press is seen here: nothing is to move then.
    const std::optional<X11Pointer> pointer = QueryX11Pointer(connection, window);
    if (!pointer || !pointer->LeftHeld)
        return;
    // The pressed point in the window, in the X server's pixels.
    const QPoint pressed = (press.scenePosition() * Window.devicePixelRatioF()).toPoint();
    // Where no window manager moves windows, or where the one that does
    // would keep a move that outlived its button, the widget moves itself
    // while the button is held: such a move ends with the button, whenever
    // the release comes. On XWayland the window manager is the compositor,
    // whose own pointer alone moves the window whole: it always gets the move.
    if (!WindowManagerMoves(connection, pointer->Root)
        || (!TakesMoveBack(WindowManagerName(connection, pointer->Root)) && !ServerIsXWayland(connection))) {
        Moving = SelfMove::ByServer;
        DragOffset = pressed;
        return;
    }
    // The window manager moves the window as if its caption bar were pressed
    // there: on the screen from where the X server has the window now, since
    // the toolkit's idea of its place may not have caught up yet.
    const QPoint onScreen = GripOnScreen(
        QPoint(pointer->RootX, pointer->RootY), QPoint(pointer->WindowX, pointer->WindowY), pressed);
    RequestWindowManagerMove(connection, pointer->Root, window, onScreen.x(), onScreen.y());
    MoveRoot = pointer->Root;
    WatchForRelease();
}

void X11Window::WatchForRelease()
{
    // A release before the window manager takes the pointer never reaches
    // it, and its move would go on with no button held. Taking the move back
    // once the button is up mends that; where the window manager did see the
    // release, it saw it before this, and has nothing left to take back.
    const std::optional<X11Pointer> pointer
        = QueryX11Pointer(X11Connection(), static_cast<xcb_window_t>(Window.winId()));
    if (pointer && pointer->LeftHeld)
        ReleaseWatch.start();
    else
        TakeBackMove();
}

void X11Window::TakeBackMove()
{
    ReleaseWatch.stop();
    if (MoveRoot != XCB_WINDOW_NONE)
        CancelWindowManagerMove(X11Connection(), MoveRoot, static_cast<xcb_window_t>(Window.winId()));
    MoveRoot = XCB_WINDOW_NONE;
}

void X11Window::DragMove(const QMouseEvent&)
{
    if (Moving != SelfMove::ByServer)
        return;
    // The window keeps the pressed point under the pointer while the left
    // button is down, both as the X server has them.
    xcb_connection_t* connection = X11Connection();
    const auto window = static_cast<xcb_window_t>(Window.winId());
    const std::optional<X11Pointer> pointer = QueryX11Pointer(connection, window);
    if (!pointer || !pointer->LeftHeld) {
        Moving = SelfMove::None;
        return;
    }
    X11MoveWindow(connection, window, PlaceUnderPointer(QPoint(pointer->RootX, pointer->RootY), DragOffset));
}

void X11Window::DragEnd(const QMouseEvent&)
{
    Moving = SelfMove::None;
    // A release that reaches the window did not reach the window manager.
    TakeBackMove();
}

void X11Window::Minimise() { Window.showMinimized(); }
