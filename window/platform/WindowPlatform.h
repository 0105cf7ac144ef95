// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBitmap>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>

// The window operations that the desktop decides: where the window goes, how
// a drag by the skin moves it, how it is cut to its skin's shape, what follows
// a move to another screen, and what minimising does. One implementation per
// kind of desktop, made by MakeWindowPlatform from the choice made before the
// toolkit started; the widget calls these and never asks which desktop it is
// on. None of them makes the native window before the widget is first placed.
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
    // Cuts the window to a new shape (a new skin's): only the set pixels are
    // shown and take the pointer.
    virtual void Reshape(const QBitmap& shape) = 0;
    // The window is now on a screen of another device pixel ratio (or first
    // shown): called before the widget draws itself again at that ratio.
    virtual void ScreenChanged() = 0;
    // Hides the window to the taskbar, where the desktop has one.
    virtual void Minimise() = 0;
};

// How the window meets the session's desktop, decided before the toolkit
// starts: the window of the toolkit's own platform (an X window, an ordinary
// Wayland window, or whatever platform the user named), or a layer surface
// of the Wayland compositor.
enum class DisplayPlatform { ToolkitWindow, LayerSurface };

// Picks the toolkit's display platform for this session and tells the toolkit,
// before the application object exists; a platform the user set is left as it is, and one of
// Qt's Wayland platforms named first still gets the layer surface where it is offered.
DisplayPlatform ChooseDisplayPlatform();

// Makes a window's operations; the widget calls it once, from its constructor.
using WindowPlatformMaker = std::function<std::unique_ptr<WindowPlatform>(QWidget& window)>;

// The window operations for the platform chosen, on the platform the
// application runs on.
std::unique_ptr<WindowPlatform> MakeWindowPlatform(QWidget& window, DisplayPlatform chosen);
