// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowPlatform.h"
#include "X11KeepOnScreen.h"
#include "X11KeepSize.h"
#include "X11Placement.h"

#include <QPoint>
#include <QTimer>

#include <xcb/xcb.h>

// The window on an X server: placed from the panels' reserved edges, moved by
// the window manager as if its caption were dragged, or by the widget itself
// where no window manager runs or the one running cannot take a move back.
class X11Window : public WindowPlatform {
public:
    explicit X11Window(QWidget& window);

    void Place(int slot) override;
    void DragStart(const QMouseEvent& press) override;
    void DragMove(const QMouseEvent& move) override;
    void DragEnd(const QMouseEvent& release) override;
    void Reshape(const QBitmap& shape) override;
    void ScreenChanged() override;
    void Minimise() override;

private:
    void WatchForRelease();
    void TakeBackMove();

    QWidget& Window;
    X11Placement Placement;
    // The screen's root window while a move asked of the window manager may
    // still wait for a release it will not see; none otherwise. The watch
    // looks at the button until it is up.
    xcb_window_t MoveRoot = XCB_WINDOW_NONE;
    QTimer ReleaseWatch;
    // The move the widget makes itself, where the window manager cannot: after
    // the pointer as the X server has it. The offset is the pressed point in
    // the window, in the server's pixels.
    enum class SelfMove { None, ByServer } Moving = SelfMove::None;
    QPoint DragOffset;
    // Brought back wholly onto a monitor when the monitors change.
    X11KeepOnScreen OnScreen { Window };
    X11KeepSize Size { Window };
};
