#pragma once

#include <QMouseEvent>
#include <QWidget>

#include <memory>

// The window operations that the desktop decides: where the window goes, how
// a drag by the skin moves it, and what minimising does. One implementation
// per kind of desktop, chosen once by MakeWindowPlatform; the widget calls
// these and never asks which desktop it is on.
class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;

    // Puts the window in its slot among the running widgets: slot 0 at the
    // bottom right of the free screen area, just above a taskbar at the
    // bottom, each further one to the left of the one before, then on the row
    // above (SlotOffset). Called once, before the window is first shown.
    virtual void Place(int slot) = 0;
    // A left press on the skin starts a drag; the window follows the pointer
    // only while that button is held.
    virtual void DragStart(const QMouseEvent& press) = 0;
    virtual void DragMove(const QMouseEvent& move) = 0;
    virtual void DragEnd(const QMouseEvent& release) = 0;
    // Hides the window to the taskbar, where the desktop has one.
    virtual void Minimise() = 0;
};

// Picks the toolkit's display platform for this session, before the
// application object exists; a platform the user set is left alone.
void ChooseDisplayPlatform();

// The window operations for the platform the application runs on.
std::unique_ptr<WindowPlatform> MakeWindowPlatform(QWidget& window);
