// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Keeps the window its fixed size in logical pixels on every monitor. Moved
// onto a monitor of another scale, a window on an X server keeps its size in
// device pixels, and the toolkit then takes it for a part of the widget, or
// more than all of it. The new size is asked of the X server directly: the
// toolkit's own request would first round the window's place to its logical
// pixels on the new monitor, a pixel off where the drag put it.
// Called once the toolkit has taken in the move to another screen.
class X11KeepSize {
public:
    explicit X11KeepSize(QWidget& window);

    void KeepSize();

private:
    QWidget& Window;
};
