// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScreen>
#include <QTimer>
#include <QWidget>

// Keeps the window wholly on a monitor while the monitors come and go and the
// screen changes size: once the changes settle, a window no longer wholly
// inside any monitor's free area moves the least distance that puts it wholly
// inside the nearest one. A window still wholly on a monitor stays. Places are
// the X server's own: the toolkit's idea of where the window is may lag
// behind, and it moves a window between monitors of different scales by
// rules of its own.
class X11KeepOnScreen {
public:
    explicit X11KeepOnScreen(QWidget& window);

private:
    void Watch(QScreen* screen);
    void KeepOnScreen();

    QWidget& Window;
    // Monitors, their sizes and the panels on them change in bursts.
    QTimer Settle;
};
