#pragma once

#include "WindowPlatform.h"

// An ordinary Wayland window, on a compositor that offers no layer surface:
// it places the window itself and moves it when asked to.
class WaylandWindow : public WindowPlatform {
public:
    explicit WaylandWindow(QWidget& window);

    void Place() override { }
    void DragStart(const QMouseEvent& press) override;
    void DragMove(const QMouseEvent&) override { }
    void DragEnd(const QMouseEvent&) override { }
    void Minimise() override;

private:
    QWidget& Window;
};
