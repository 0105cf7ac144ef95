#pragma once

#include "LayerSurface.h"
#include "PointerTravel.h"
#include "WindowPlatform.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWindow>

// The window as a layer surface, on a compositor that offers the layer shell:
// above every ordinary window at the bottom right, beside the bars, and
// dragged by its margins. It has no taskbar button to minimise to.
class LayerShellWindow : public QObject, public WindowPlatform {
public:
    explicit LayerShellWindow(QWidget& window);
    // Whether the compositor offers the layer shell.
    bool Offered() const { return Surface.Offered(); }

    void Place() override;
    void DragStart(const QMouseEvent& press) override;
    void DragMove(const QMouseEvent& move) override;
    void DragEnd(const QMouseEvent&) override;
    void Reshape(const QBitmap& shape) override { Window.setMask(shape); }
    void ScreenChanged() override { }
    void Minimise() override { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize SurfaceSize() const;
    // The pointer's place, from the free area's bottom-right corner, in the
    // surface's units.
    QPoint FromCorner(const QMouseEvent& event) const;
    // Puts the window where the pointer's path since the press, in the
    // surface's units, takes it, within the free area.
    void MoveBy(QPoint path);
    // The same by the pointer's own motion since the press.
    void FollowTravel();
    void StopDrag();

    QWidget& Window;
    LayerSurface Surface;
    PointerTravel Travel;
    // Takes in the pointer's motion while a drag runs.
    QTimer Poll;
    // The window whose surface is given the role.
    QPointer<QWindow> Watched;
    bool Dragging = false;
    QPoint PressFromCorner;
    QPoint PressMargins;
    // The largest margins that keep the whole window in the free area.
    QPoint MostMargins;
};
