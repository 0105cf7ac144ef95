// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowPlatform.h"

// An ordinary Wayland window, on a compositor that offers no layer surface:
// it places the window itself and moves it when asked to. A window cannot
// choose its own place there, so the slot among the running widgets goes
// unused: the compositor puts each new window where it puts any.
class WaylandWindow : public WindowPlatform {
public:
    explicit WaylandWindow(QWidget& window);

    void Place(int) override {}
    void DragStart(const QMouseEvent& press) override;
    void DragMove(const QMouseEvent&) override {}
    void DragEnd(const QMouseEvent& release) override;
    void Reshape(const QBitmap& shape) override { Window.setMask(shape); }
    void ScreenChanged() override {}
    void Minimise() override;

private:
    // Hands the drag to the compositor if the left button is still down.
    void MoveIfHeld();

    QWidget& Window;
    // The left button went down on the skin and has not been seen to come up.
    bool Held = false;
};
