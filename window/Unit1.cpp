// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "AccessibleControls.h"
#include "AlarmClip.h"
#include "ScaledSkin.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QWindow>

#include <utility>

namespace {

constexpr int WindowWidth = 176;
constexpr int WindowHeight = 41;
const QColor LimeKey(Lime.Red, Lime.Green, Lime.Blue);

QColor ToColor(Rgb colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

} // namespace

TBody::TBody(const WindowPlatformMaker& platform)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    InstallAccessibleControls();
    setObjectName("Body");
    setWindowTitle("Zantrel");
    setFixedSize(WindowWidth, WindowHeight);
    // The window has an alpha channel, so that the skin's cut corner shows what lies beneath
    // even where the desktop ignores the window's shape; the toolkit takes it in only when it
    // makes the native window, at the first placing. Its background, the button face, is not
    // filled: a skin covers all of it, and would otherwise leave it opaque in the corner.
    setAttribute(Qt::WA_TranslucentBackground);
    Platform = platform(*this);
    setPalette(QPalette(palette().color(QPalette::Button)));
    QFont font(QStringList { "Verdana" });
    font.setPixelSize(11);
    setFont(font);

    skin1 = Picture("skin1", ":/artwork/skin1.bmp", { 0, 0 }, false, false);
    skin2 = Picture("skin2", ":/artwork/skin2.bmp", { 0, 0 }, false, false);
    skin0 = Picture("skin0", ":/artwork/skin0.bmp", { 0, 0 }, false, true);
    butExit = Text("butExit", "x", { 166, -1 }, 11);
    bskin2 = Picture("bskin2", ":/artwork/swatch2.bmp", { 140, 30 }, true, true);
    bskin1 = Picture("bskin1", ":/artwork/swatch1.bmp", { 152, 30 }, true, true);
    bskin0 = Picture("bskin0", ":/artwork/swatch0.bmp", { 164, 30 }, true, true);
    butReset = Text("butReset", "R", { 4, 9 }, 11);
    butSt = Text("butSt", "ST", { 132, 8 }, 13);
    butHelp = Text("butHelp", "_", { 159, 1 }, 8);
    bhdwa = Picture("bhdwa", ":/artwork/arrow-down-pressed.bmp", { 20, 25 }, true, false);
    bhupa = Picture("bhupa", ":/artwork/arrow-up-pressed.bmp", { 20, 2 }, true, false);
    bmupa = Picture("bmupa", ":/artwork/arrow-up-pressed.bmp", { 61, 2 }, true, false);
    bmdwa = Picture("bmdwa", ":/artwork/arrow-down-pressed.bmp", { 61, 25 }, true, false);
    bsupa = Picture("bsupa", ":/artwork/arrow-up-pressed.bmp", { 102, 2 }, true, false);
    bsdwa = Picture("bsdwa", ":/artwork/arrow-down-pressed.bmp", { 102, 25 }, true, false);
    Remind = Text("Remind", "00:00:00", { 15, 6 }, 24);
    Remind->setAlignment(Qt::AlignCenter);
    Remind->setGeometry(15, 6, 112, 29);
    // A size that cannot change spares each new text a relayout of the window.
    Remind->setFixedSize(Remind->size());
    bhdw = Picture("bhdw", ":/artwork/arrow-down.bmp", { 20, 25 }, true, true);
    bmdw = Picture("bmdw", ":/artwork/arrow-down.bmp", { 61, 25 }, true, true);
    bsdw = Picture("bsdw", ":/artwork/arrow-down.bmp", { 102, 25 }, true, true);
    bsup = Picture("bsup", ":/artwork/arrow-up.bmp", { 102, 2 }, true, true);
    bmup = Picture("bmup", ":/artwork/arrow-up.bmp", { 61, 2 }, true, true);
    bhup = Picture("bhup", ":/artwork/arrow-up.bmp", { 20, 2 }, true, true);

    for (QLabel* skin : { skin0, skin1, skin2 })
        Bind(skin,
            { .MouseDown = &TBody::skin0MouseDown,
                .MouseMove = &TBody::skin0MouseMove,
                .MouseUp = &TBody::skin0MouseUp });
    Bind(bskin0, { .Click = &TBody::bskin0Click });
    Bind(bskin1, { .Click = &TBody::bskin1Click });
    Bind(bskin2, { .Click = &TBody::bskin2Click });
    Bind(butSt,
        { .Click = &TBody::butStClick,
            .MouseEnter = &TBody::butStMouseEnter,
            .MouseLeave = &TBody::butStMouseLeave });
    Bind(butReset,
        { .Click = &TBody::butResetClick,
            .MouseEnter = &TBody::butResetMouseEnter,
            .MouseLeave = &TBody::butResetMouseLeave });
    Bind(butHelp,
        { .Click = &TBody::butHelpClick,
            .MouseEnter = &TBody::butHelpMouseEnter,
            .MouseLeave = &TBody::butHelpMouseLeave });
    Bind(butExit,
        { .Click = &TBody::butExitClick,
            .MouseEnter = &TBody::butExitMouseEnter,
            .MouseLeave = &TBody::butExitMouseLeave });
    Bind(bhup, { .MouseDown = &TBody::bhupMouseDown, .MouseUp = &TBody::bhupMouseUp });
    Bind(bhdw, { .MouseDown = &TBody::bhdwMouseDown, .MouseUp = &TBody::bhdwMouseUp });
    Bind(bmup, { .MouseDown = &TBody::bmupMouseDown, .MouseUp = &TBody::bmupMouseUp });
    Bind(bmdw, { .MouseDown = &TBody::bmdwMouseDown, .MouseUp = &TBody::bmdwMouseUp });
    Bind(bsup, { .MouseDown = &TBody::bsupMouseDown, .MouseUp = &TBody::bsupMouseUp });
    Bind(bsdw, { .MouseDown = &TBody::bsdwMouseDown, .MouseUp = &TBody::bsdwMouseUp });

    // Over the accessibility bus, in reading order, each control named by what it does.
    const std::pair<QLabel*, const char*> named[] = {
        { butReset, "Reset" },
        { bhup, "Hours up" },
        { bhdw, "Hours down" },
        { bmup, "Minutes up" },
        { bmdw, "Minutes down" },
        { bsup, "Seconds up" },
        { bsdw, "Seconds down" },
        { Remind, nullptr },
        { butSt, "Start or pause" },
        { butHelp, "Minimise" },
        { butExit, "Exit" },
        { bskin2, "Blue skin" },
        { bskin1, "Red skin" },
        { bskin0, "Dark skin" },
    };
    for (const auto& [control, name] : named) {
        if (name != nullptr)
            control->setAccessibleName(QString::fromLatin1(name));
        ReadingOrder.append(control);
    }

    // A precise timer keeps a long countdown from drifting.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &TBody::timerTimer);

    FormCreate();
}

void TBody::FormCreate()
{
    ShowSkin(skin0, skin1, skin2);
    Platform->Place(Slot.Number());
    AlarmSound = FindAlarmClip();
}

QLabel* TBody::Picture(const char* name, const char* resource, QPoint at, bool keyed, bool visible)
{
    // Read as an image: QPixmap's own loading of a file also reads its modification time, through
    // the time zone, to key a copy for the pixmap cache; work that only slows the start.
    const QImage image(QString::fromLatin1(resource));
    QPixmap pixmap = QPixmap::fromImage(image);
    // A keyed picture leaves out the colour of its bottom-left pixel.
    if (keyed && !pixmap.isNull())
        pixmap.setMask(pixmap.createMaskFromColor(pixmap.toImage().pixelColor(0, pixmap.height() - 1)));
    // An opaque one is a skin, whose lime corner is see-through and cut out by the window's mask.
    const qreal ratio = devicePixelRatioF();
    auto* picture = new QLabel(this);
    if (!keyed) {
        const QImage skin = SeeThroughKey(image, LimeKey);
        if (!skin.isNull())
            pixmap = ScaledSkin(skin, ratio);
        SkinImages.insert(picture, skin);
        SkinRatio = ratio;
    }
    picture->setObjectName(name);
    picture->setPixmap(pixmap);
    picture->setGeometry(QRect(at, image.size()));
    picture->setVisible(visible);
    picture->installEventFilter(this);
    return picture;
}

QLabel* TBody::Text(const char* name, const char* text, QPoint at, int pixelSize)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    SetTextColour(label, White);
    label->adjustSize();
    label->move(at);
    label->installEventFilter(this);
    return label;
}

void TBody::Bind(QLabel* control, Handlers handlers) { Bindings.insert(control, handlers); }

bool TBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        // Unmapped, the window is no longer exposed.
        if (event->type() == QEvent::Expose && !windowHandle()->isExposed())
            EndHold();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // Qt 6.6 on changes the window's ratio on the same screen too (a
        // Wayland compositor's fractional scale): the skins follow it.
        if (event->type() == QEvent::DevicePixelRatioChange)
            FormRatioChange();
#endif
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
        || event->type() == QEvent::MouseMove)
        EndStaleHold(static_cast<QMouseEvent*>(event));
    const auto found = Bindings.constFind(watched);
    if (found == Bindings.constEnd())
        return QWidget::eventFilter(watched, event);
    const Handlers& on = *found;
    // Only the button and move events are mouse events: a control gets paint,
    // polish and crossing events too.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            LeftPressed = watched;
        if (on.MouseDown)
            (this->*on.MouseDown)(mouse);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (on.MouseMove)
            (this->*on.MouseMove)(mouse);
        // While a button is held the toolkit sends the pointer's moves to the
        // pressed control and no crossings to any other: the lit text button
        // is then found from the pointer itself, after a drag has moved the window.
        if (mouse->buttons() != Qt::NoButton)
            HoverUnder(mouse);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Releases come to the control that was pressed, wherever the pointer is now.
        const bool click = mouse->button() == Qt::LeftButton && LeftPressed == watched
            && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton)
            LeftPressed = nullptr;
        if (on.MouseUp)
            (this->*on.MouseUp)(mouse);
        if (click && on.Click)
            (this->*on.Click)();
        if (mouse->buttons() == Qt::NoButton)
            HoverUnder(mouse);
        return true;
    }
    case QEvent::Enter:
        HoverOver(watched);
        return false;
    case QEvent::Leave:
        if (Hovered == watched)
            HoverOver(nullptr);
        return false;
    default:
        return false;
    }
}

void TBody::HoverOver(QObject* control)
{
    const auto found = Bindings.constFind(control);
    if (found == Bindings.constEnd() || !found->MouseEnter)
        control = nullptr;
    if (control == Hovered)
        return;
    if (Hovered)
        (this->*Bindings.value(Hovered).MouseLeave)();
    Hovered = control;
    if (Hovered)
        (this->*found->MouseEnter)();
}

void TBody::HoverUnder(const QMouseEvent* event)
{
    HoverOver(childAt(mapFromGlobal(event->globalPosition().toPoint())));
}

void TBody::skin0MouseDown(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Platform->DragStart(*event);
}

void TBody::skin0MouseMove(QMouseEvent* event) { Platform->DragMove(*event); }

void TBody::skin0MouseUp(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Platform->DragEnd(*event);
}

void TBody::ShowSkin(QLabel* shown, QLabel* hidden1, QLabel* hidden2)
{
    shown->show();
    hidden1->hide();
    hidden2->hide();
    // Every lime pixel of the skin is cut out of the window, for drawing and
    // for the pointer; the keyed pictures leave out their own lime already.
    Platform->Reshape(SkinMask(shown->pixmap()));
}

void TBody::bskin0Click() { ShowSkin(skin0, skin1, skin2); }
void TBody::bskin1Click() { ShowSkin(skin1, skin0, skin2); }
void TBody::bskin2Click() { ShowSkin(skin2, skin0, skin1); }

// Neither leaves a hold behind, whose release would later stop the timer that
// now counts down.
void TBody::butStClick()
{
    EndHold();
    Controller.butStClick();
}

void TBody::butResetClick()
{
    EndHold();
    Controller.butResetClick();
}
void TBody::butHelpClick() { Platform->Minimise(); }
void TBody::butExitClick()
{
    Player.Stop([] { QCoreApplication::exit(0); });
}

void TBody::butStMouseEnter() { SetTextColour(butSt, Red); }
void TBody::butStMouseLeave() { SetTextColour(butSt, White); }
void TBody::butResetMouseEnter() { SetTextColour(butReset, Red); }
void TBody::butResetMouseLeave() { SetTextColour(butReset, White); }
void TBody::butHelpMouseEnter() { SetTextColour(butHelp, Red); }
void TBody::butHelpMouseLeave() { SetTextColour(butHelp, White); }
void TBody::butExitMouseEnter() { SetTextColour(butExit, Red); }
void TBody::butExitMouseLeave() { SetTextColour(butExit, White); }

void TBody::bhupMouseDown(QMouseEvent* event) { ArrowDown(event, bhupa, FieldHours, +1); }
void TBody::bhupMouseUp(QMouseEvent* event) { ArrowUp(event); }
void TBody::bhdwMouseDown(QMouseEvent* event) { ArrowDown(event, bhdwa, FieldHours, -1); }
void TBody::bhdwMouseUp(QMouseEvent* event) { ArrowUp(event); }
void TBody::bmupMouseDown(QMouseEvent* event) { ArrowDown(event, bmupa, FieldMinutes, +1); }
void TBody::bmupMouseUp(QMouseEvent* event) { ArrowUp(event); }
void TBody::bmdwMouseDown(QMouseEvent* event) { ArrowDown(event, bmdwa, FieldMinutes, -1); }
void TBody::bmdwMouseUp(QMouseEvent* event) { ArrowUp(event); }
void TBody::bsupMouseDown(QMouseEvent* event) { ArrowDown(event, bsupa, FieldSeconds, +1); }
void TBody::bsupMouseUp(QMouseEvent* event) { ArrowUp(event); }
void TBody::bsdwMouseDown(QMouseEvent* event) { ArrowDown(event, bsdwa, FieldSeconds, -1); }
void TBody::bsdwMouseUp(QMouseEvent* event) { ArrowUp(event); }

void TBody::ArrowDown(QMouseEvent* event, QLabel* overlay, int32_t index, int32_t step)
{
    // A second button pressed during a hold changes nothing.
    if (HeldOverlay)
        return;
    HeldOverlay = overlay;
    HeldButton = event->button();
    overlay->show();
    Controller.ArrowDown(index, step);
}

void TBody::ArrowUp(QMouseEvent* event)
{
    // The hold ends with the release of the button that started it, wherever
    // the pointer is by then, so that no arrow goes on stepping by itself.
    if (event->button() == HeldButton)
        EndHold();
}

void TBody::EndHold()
{
    if (!HeldOverlay)
        return;
    HeldOverlay->hide();
    HeldOverlay = nullptr;
    HeldButton = Qt::NoButton;
    Controller.ArrowUp();
}

void TBody::EndStaleHold(const QMouseEvent* event)
{
    // A press of the held button, or any other event without it, shows that
    // it came up unseen.
    const bool pressedAgain = event->type() != QEvent::MouseMove && event->button() == HeldButton;
    if (HeldOverlay && (pressedAgain || !event->buttons().testFlag(HeldButton)))
        EndHold();
}

// The widget loses the pointer, and with it the release of a held button,
// when it is hidden or minimised, when the window manager unmaps it (another
// workspace), and when another window takes the focus: the hold ends then.
void TBody::showEvent(QShowEvent* event)
{
    windowHandle()->installEventFilter(this);
    // After the toolkit has taken in the window's new place and size there.
    connect(windowHandle(), &QWindow::screenChanged, this, &TBody::FormScreenChange,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // The pictures were drawn before the window had a screen, at the largest
    // ratio of all screens.
    FormRatioChange();
    QWidget::showEvent(event);
}

void TBody::FormScreenChange()
{
    Platform->ScreenChanged();
    FormRatioChange();
}

void TBody::FormRatioChange()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != SkinRatio) {
        for (auto skin = SkinImages.cbegin(); skin != SkinImages.cend(); ++skin)
            if (!skin.value().isNull())
                skin.key()->setPixmap(ScaledSkin(skin.value(), ratio));
        SkinRatio = ratio;
    }
    // The toolkit takes a mask to device pixels when it is set, not when the
    // ratio changes: the same mask is set on the window again.
    for (QLabel* skin : { skin0, skin1, skin2 })
        if (skin->isVisibleTo(this))
            setMask(SkinMask(skin->pixmap()));
    windowHandle()->setMask(mask());
}

void TBody::hideEvent(QHideEvent* event)
{
    EndHold();
    QWidget::hideEvent(event);
}

void TBody::changeEvent(QEvent* event)
{
    if ((event->type() == QEvent::ActivationChange && !isActiveWindow())
        || (event->type() == QEvent::WindowStateChange && isMinimized()))
        EndHold();
    QWidget::changeEvent(event);
}

void TBody::PressControl(QLabel* control)
{
    const auto found = Bindings.constFind(control);
    if (found == Bindings.constEnd() || !control->isVisible() || (found->MouseDown && HeldOverlay))
        return;
    const Handlers on = *found;
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    if (on.MouseDown)
        (this->*on.MouseDown)(&press);
    if (on.MouseUp)
        (this->*on.MouseUp)(&release);
    if (on.Click)
        (this->*on.Click)();
}

void TBody::timerTimer() { Controller.timerTimer(); }

void TBody::SetTextColour(QLabel* label, Rgb colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToColor(colour));
    label->setPalette(palette);
}

void TBody::SetDisplayText(const std::string& text) { Remind->setText(QString::fromStdString(text)); }

void TBody::SetDisplayColour(Rgb colour) { SetTextColour(Remind, colour); }

void TBody::SetArrowsVisible(bool visible)
{
    for (QLabel* arrow : { bhup, bhdw, bmup, bmdw, bsup, bsdw })
        arrow->setVisible(visible);
}

// QTimer restarts its period on every setInterval or start, even when nothing
// changes; the controller relies on unchanged settings doing nothing.
void TBody::SetTimerInterval(int32_t milliseconds)
{
    if (timer.interval() != milliseconds)
        timer.setInterval(milliseconds);
}

void TBody::SetTimerEnabled(bool enabled)
{
    if (enabled == timer.isActive())
        return;
    if (enabled)
        timer.start();
    else
        timer.stop();
}

void TBody::PlayAlarm()
{
    if (!AlarmSound.isNull())
        Player.Play(AlarmSound);
}
