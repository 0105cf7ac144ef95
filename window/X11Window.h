#pragma once

#include "WindowPlatform.h"
#include "X11KeepOnScreen.h"
#include "X11KeepSize.h"
#include "X11Placement.h"

#include <QPoint>

// The window on an X server: placed from the panels' reserved edges, moved by
// the window manager as if its caption were dragged, or by the widget itself
// where no window manager runs.
class X11Window : public WindowPlatform {
public:
    explicit X11Window(QWidget& window);

    void Place() override;
    void DragStart(const QMouseEvent& press) override;
    void DragMove(const QMouseEvent& move) override;
    void DragEnd(const QMouseEvent& release) override;
    void Minimise() override;

private:
    QWidget& Window;
    X11Placement Placement;
    // The move the widget makes itself, where the window manager cannot.
    bool Dragging = false;
    QPoint DragOffset;
    // Brought back wholly onto a monitor when the monitors change.
    X11KeepOnScreen OnScreen { Window };
    X11KeepSize Size { Window };
};
