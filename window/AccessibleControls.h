// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

// What the tree asks of the window: its controls in reading order, which of
// them shows the time, and a press that does what a left click does.
class AccessibleWindow {
public:
    virtual QList<QWidget*> AccessibleControls() const = 0;
    virtual const QLabel* TimeText() const = 0;
    virtual void PressControl(QLabel* control) = 0;

protected:
    ~AccessibleWindow() = default;
};

// Registers what assistive tools (screen readers, automation over AT-SPI) meet of
// the widget: its window, holding only the controls in reading order; each
// control with a handler as a push button named by what it does, whose press
// action does what a left click does; and the time text, a label whose name is
// the time shown. The skins and the pressed overlays only decorate, and stay
// out of the tree. The window calls it first thing: the toolkit keeps the
// first interface it makes for each widget.
void InstallAccessibleControls();
