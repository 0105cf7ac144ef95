// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window operations of a desktop made for the widget's unit tests: each
// request the widget makes is recorded, in order, with what it carried, and
// the window is made to do the least a desktop would (placed at the bottom
// right, cut to the shape asked, minimised, and, during a drag, following the
// pointer with the pressed point under it), so that the widget meets the
// world it expects.
#include "WindowPlatform.h"

#include <QPoint>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <memory>

class RecordingPlatform : public WindowPlatform {
public:
    explicit RecordingPlatform(QWidget& window)
        : Window(window)
    {
    }

    // A maker for TBody that leaves `made` pointing at the platform it made.
    static WindowPlatformMaker Into(RecordingPlatform*& made)
    {
        return [&made](QWidget& window) {
            auto platform = std::make_unique<RecordingPlatform>(window);
            made = platform.get();
            return platform;
        };
    }

    // As a desktop without a taskbar would, for the first widget running: at
    // the bottom right of the screen. The slot asked for is recorded.
    void Place(int slot) override
    {
        Asked << QString("place %1").arg(slot);
        if (const QScreen* screen = Window.screen())
            Window.move(screen->availableGeometry().bottomRight() - QPoint(Window.width(), Window.height())
                + QPoint(1, 1));
    }
    void DragStart(const QMouseEvent& press) override
    {
        Asked << QString("drag-start %1,%2").arg(press.globalPosition().x()).arg(press.globalPosition().y());
        Grip = press.globalPosition().toPoint() - Window.pos();
        Dragging = true;
    }
    void DragMove(const QMouseEvent& move) override
    {
        Asked << QString("drag-move %1,%2").arg(move.globalPosition().x()).arg(move.globalPosition().y());
        if (Dragging)
            Window.move(move.globalPosition().toPoint() - Grip);
    }
    void DragEnd(const QMouseEvent& release) override
    {
        Asked
            << QString("drag-end %1,%2").arg(release.globalPosition().x()).arg(release.globalPosition().y());
        Dragging = false;
    }
    void Reshape(const QBitmap& shape) override
    {
        Asked << "reshape";
        Shape = QRegion(shape);
        Window.setMask(shape);
    }
    void ScreenChanged() override { Asked << "screen-changed"; }
    void Minimise() override
    {
        Asked << "minimise";
        Window.showMinimized();
    }

    // The requests so far, each "NAME" or "NAME X,Y" (the pointer on the screen), and the last
    // shape asked for.
    QStringList Asked;
    QRegion Shape;

private:
    QWidget& Window;
    QPoint Grip;
    bool Dragging = false;
};
