#pragma once

#include "LayerSurface.h"
#include "WindowPlatform.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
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
    void DragEnd(const QMouseEvent& release) override;
    void Minimise() override { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize SurfaceSize() const;
    // The pointer's place, from the free area's bottom-right corner, in the
    // surface's units.
    QPoint FromCorner(const QMouseEvent& event) const;

    QWidget& Window;
    LayerSurface Surface;
    // The window whose surface is given the role.
    QPointer<QWindow> Watched;
    const bool PlacedAtPress;
    bool Dragging = false;
    QPoint PressFromCorner;
    QPoint PressMargins;
    // The largest margins that keep the whole window in the free area.
    QPoint MostMargins;
};
