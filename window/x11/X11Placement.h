// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <xcb/xcb.h>

// Places the window in its slot counted from the bottom right of the primary
// screen's free area, and makes sure it lands there: once the window manager
// has shown it, reads where the X server really has it, and where that is not
// the place asked for, asks once more. i3 offsets a floating window by a
// title bar it then does not draw; afterwards it keeps the place asked for.
// A window manager may also make the window larger than asked (i3 gives a
// floating window at least 50 rows): the strip stays at the window's top
// left, so it still sits where it was asked to, and the window's shape leaves
// out the rows past it.
class X11Placement : public QAbstractNativeEventFilter {
public:
    explicit X11Placement(QWidget& window);
    ~X11Placement() override;
    X11Placement(const X11Placement&) = delete;
    X11Placement& operator=(const X11Placement&) = delete;

    // Called once, before the window is first shown.
    void Place(int slot);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void CheckPlace();

    QWidget& Window;
    xcb_connection_t* Connection = nullptr;
    bool Watching = false;
};
