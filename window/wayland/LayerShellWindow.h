// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LayerSurface.h"
#include "PointerTravel.h"
#include "WaylandGlobals.h"
#include "WindowPlatform.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QWindow>

#include <functional>

// The window as a layer surface, on a compositor that offers the layer shell:
// above every ordinary window at the bottom right, beside the bars, and
// dragged by its margins. It has no taskbar button to minimise to. When the
// compositor closes the surface (its output went), the window is shown again
// on a new one, on an output that remains or on the next that comes; when
// the output's scale changes, it is made anew at the new one.
class LayerShellWindow : public QObject, public WindowPlatform {
public:
    explicit LayerShellWindow(QWidget& window);

    void Place(int slot) override;
    void DragStart(const QMouseEvent& press) override;
    void DragMove(const QMouseEvent& move) override;
    void DragEnd(const QMouseEvent&) override;
    void Reshape(const QBitmap& shape) override { Window.setMask(shape); }
    void ScreenChanged() override {}
    void Minimise() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the window's surface the role, once the globals are known and Qt
    // has made the surface.
    void AttachWhenReady();
    // Lets Qt draw the first frame, which it was held from until the role was
    // configured.
    void ShowConfigured();
    // Draws a frame of the window by `draw` with every pixel painted.
    void DrawWhole(const std::function<void()>& draw);
    // A new surface for the window, once there is an output to show it on.
    void ShowAgain();
    // Makes the window's platform window and surface anew and shows them.
    void Renew();
    void OutputsChanged();
    void ScreenRemoved(QScreen* screen);
    // Follows the scale of the output the window is on.
    void FollowScale(QScreen* screen);
    // The margins that put the window in its slot among the running widgets,
    // from the free area's bottom-right corner.
    QPoint RestingMargins() const;
    // Keeps the margins within the free area as it changes.
    void KeepInFreeArea();
    QPoint MostMargins() const;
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
    WaylandGlobals Globals;
    LayerSurface Surface;
    PointerTravel Travel;
    // The window whose surface is given the role.
    QPointer<QWindow> Watched;
    // Qt has exposed the window's surface and waits to draw into it.
    bool ExposePending = false;
    // The surface was closed, and a new one waits for an output.
    bool WaitingForOutput = false;
    QMetaObject::Connection ScaleWatch;
    // The window's ratio when it was last shown, which its pictures are drawn at.
    qreal ShownRatio = 1;
    // A role the compositor neither configures nor closes is asked again.
    QTimer ConfigureBound;
    // The compositor offered no layer shell after all.
    bool Ordinary = false;
    // Its number among the running widgets.
    int Slot = 0;
    // Not yet dragged: the margins follow the slot's place in the free area.
    bool Resting = true;
    bool Dragging = false;
    QPoint PressFromCorner;
    QPoint PressMargins;
};
