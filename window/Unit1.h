// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccessibleControls.h"
#include "AlarmPlayer.h"
#include "ClockView.h"
#include "CountdownController.h"
#include "RunningSlot.h"
#include "WindowPlatform.h"

#include <QByteArrayView>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <memory>

// The widget: a frameless, always-on-top strip at the bottom right of the free
// screen area. It holds the countdown controller and is its view; the handlers
// below turn pointer events on the controls into the controller's inputs.
class TBody : public QWidget, private ClockView, public AccessibleWindow {
public:
    // The desktop's window operations are made by the maker given, once.
    explicit TBody(const WindowPlatformMaker& platform);

    // Controls, bottom to top: each later one is drawn over the earlier ones
    // and takes the pointer before them.
    QLabel* skin1;
    QLabel* skin2;
    QLabel* skin0;
    QLabel* butExit;
    QLabel* bskin2;
    QLabel* bskin1;
    QLabel* bskin0;
    QLabel* butReset;
    QLabel* butSt;
    QLabel* butHelp;
    QLabel* bhdwa;
    QLabel* bhupa;
    QLabel* bmupa;
    QLabel* bmdwa;
    QLabel* bsupa;
    QLabel* bsdwa;
    QLabel* Remind;
    QLabel* bhdw;
    QLabel* bmdw;
    QLabel* bsdw;
    QLabel* bsup;
    QLabel* bmup;
    QLabel* bhup;
    QTimer timer;

    CountdownController Controller { *this };
    // The embedded alarm clip, or null when the program has none.
    QByteArrayView AlarmSound;

    void FormCreate();
    // The window moved to another screen: the desktop's window operations
    // follow first, then the widget's ratio.
    void FormScreenChange();
    // The window moved to a screen of another device pixel ratio, or was
    // first shown: the skins are drawn again and the window cut again at that
    // ratio.
    void FormRatioChange();

    // Pressing any skin drags the window; the desktop's window operations
    // follow the pointer's moves until the release.
    void skin0MouseDown(QMouseEvent* event);
    void skin0MouseMove(QMouseEvent* event);
    void skin0MouseUp(QMouseEvent* event);
    void bskin0Click();
    void bskin1Click();
    void bskin2Click();
    void butStClick();
    void butResetClick();
    void butHelpClick();
    void butExitClick();
    void butStMouseEnter();
    void butStMouseLeave();
    void butResetMouseEnter();
    void butResetMouseLeave();
    void butHelpMouseEnter();
    void butHelpMouseLeave();
    void butExitMouseEnter();
    void butExitMouseLeave();
    void bhupMouseDown(QMouseEvent* event);
    void bhupMouseUp(QMouseEvent* event);
    void bhdwMouseDown(QMouseEvent* event);
    void bhdwMouseUp(QMouseEvent* event);
    void bmupMouseDown(QMouseEvent* event);
    void bmupMouseUp(QMouseEvent* event);
    void bmdwMouseDown(QMouseEvent* event);
    void bmdwMouseUp(QMouseEvent* event);
    void bsupMouseDown(QMouseEvent* event);
    void bsupMouseUp(QMouseEvent* event);
    void bsdwMouseDown(QMouseEvent* event);
    void bsdwMouseUp(QMouseEvent* event);
    void timerTimer();

    // What assistive tools meet of the window: the time text and the controls
    // with a handler, in reading order.
    QList<QWidget*> AccessibleControls() const override { return ReadingOrder; }
    const QLabel* TimeText() const override { return Remind; }
    // Does what a left click on the control does, as far as the mouse could
    // click it now: a shown control, and no second arrow while one is held.
    void PressControl(QLabel* control) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The controller's view.
    void SetDisplayText(const std::string& text) override;
    void SetDisplayColour(Rgb colour) override;
    void SetArrowsVisible(bool visible) override;
    void SetTimerInterval(int32_t milliseconds) override;
    void SetTimerEnabled(bool enabled) override;
    void PlayAlarm() override;

    QLabel* Picture(const char* name, const char* resource, QPoint at, bool keyed, bool visible);
    QLabel* Text(const char* name, const char* text, QPoint at, int pixelSize);
    void ShowSkin(QLabel* shown, QLabel* hidden1, QLabel* hidden2);
    // The skins' pictures, see-through where they are lime, and the device pixel ratio they are
    // drawn at.
    QHash<QLabel*, QImage> SkinImages;
    qreal SkinRatio = 1;
    static void SetTextColour(QLabel* label, Rgb colour);

    // Every arrow's press and release, with its own overlay, field and step.
    void ArrowDown(QMouseEvent* event, QLabel* overlay, int32_t index, int32_t step);
    void ArrowUp(QMouseEvent* event);
    // Ends the hold, if any: the overlay goes and the repeat stops.
    void EndHold();
    // Ends a hold whose button an event shows to be up: its release went
    // elsewhere while the widget had lost the pointer.
    void EndStaleHold(const QMouseEvent* event);

    // Which handlers a control has, found by eventFilter.
    struct Handlers {
        void (TBody::*MouseDown)(QMouseEvent*) = nullptr;
        void (TBody::*MouseMove)(QMouseEvent*) = nullptr;
        void (TBody::*MouseUp)(QMouseEvent*) = nullptr;
        void (TBody::*Click)() = nullptr;
        void (TBody::*MouseEnter)() = nullptr;
        void (TBody::*MouseLeave)() = nullptr;
    };
    void Bind(QLabel* control, Handlers handlers);
    QHash<QObject*, Handlers> Bindings;
    QList<QWidget*> ReadingOrder;
    // Lights the text button under the pointer, if any, and puts out the one
    // lit before.
    void HoverOver(QObject* control);
    // The same for the control under the pointer of a move or a release.
    void HoverUnder(const QMouseEvent* event);
    QObject* Hovered = nullptr;
    // The control a left press went down on: its release there is a click.
    QObject* LeftPressed = nullptr;

    // The arrow being held, its overlay and the button that pressed it.
    QLabel* HeldOverlay = nullptr;
    Qt::MouseButton HeldButton = Qt::NoButton;
    // Placement, drag and minimise, as the desktop does them.
    std::unique_ptr<WindowPlatform> Platform;
    // This widget's place among the running widgets, held for the whole run.
    const RunningSlot Slot;

    AlarmPlayer Player;
};
