// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded storm of pointer input on the real widget, on Qt's offscreen
// platform. Every event goes in through the widget's QWindow, as the windowing
// system delivers it, so Qt itself picks the control under the pointer, keeps
// the implicit grab while any button is down and sends the enter and leave
// events. After every event the countdown's invariants are checked, and a
// small model of that routing says which arrow is being held.
#include "RecordingPlatform.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <random>

namespace {

constexpr Qt::MouseButton AllButtons[] = { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton };

struct Arrow {
    QLabel* Picture;
    QLabel* Overlay;
    int32_t Index;
    int32_t Step;
};

class Storm {
public:
    Storm(TBody& body, uint32_t seed)
        : Body(body)
        , Window(body.windowHandle())
        , Random(seed)
        , Arrows { { body.bhup, body.bhupa, FieldHours, +1 }, { body.bhdw, body.bhdwa, FieldHours, -1 },
            { body.bmup, body.bmupa, FieldMinutes, +1 }, { body.bmdw, body.bmdwa, FieldMinutes, -1 },
            { body.bsup, body.bsupa, FieldSeconds, +1 }, { body.bsdw, body.bsdwa, FieldSeconds, -1 } }
        , Targets { body.bhup, body.bhdw, body.bmup, body.bmdw, body.bsup, body.bsdw, body.bskin0,
            body.bskin1, body.bskin2, body.butSt, body.butReset, body.Remind }
    {
        // "x" ends the program and "_" minimises it: the pointer keeps off both.
        for (QLabel* label : { body.butExit, body.butHelp })
            KeepOff += label->geometry().adjusted(-1, -1, 1, 1);
    }

    // Runs events until there have been `events`, or an invariant breaks.
    void Run(int events)
    {
        while (Events < events) {
            const int pick = Uniform(0, 999);
            if (pick < 300)
                Move(Anywhere());
            else if (pick < 500)
                Press(Anywhere());
            else if (pick < 700)
                Release(Anywhere());
            else if (pick < 860)
                Click(Anywhere(), AllButtons[Uniform(0, 2)]);
            else if (pick < 910)
                DoubleClick(Anywhere());
            else if (pick < 970)
                Wait(Uniform(1, 400));
            else if (pick < 985)
                HoldAnArrow();
            else
                ShortCountdown();
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Lets go of every button, then checks that the widget still answers.
    void Finish()
    {
        for (Qt::MouseButton button : AllButtons)
            if (Down & button)
                Send(QTest::MouseRelease, button, Pointer);
        Click(Centre(Body.butReset), Qt::LeftButton);
        QCOMPARE(Body.Remind->text(), QString("00:00:00"));
        QCOMPARE(Body.Controller.Mode, Setting);
        for (const Arrow& arrow : Arrows)
            QVERIFY(arrow.Picture->isVisible());
        QVERIFY(!Body.timer.isActive());
        Click(Centre(Body.bmup), Qt::LeftButton);
        QCOMPARE(Body.Remind->text(), QString("00:01:00"));
        // Nothing goes on stepping by itself.
        QTest::qWait(1300);
        Check("after the storm");
        QCOMPARE(Body.Remind->text(), QString("00:01:00"));
        QVERIFY(!Body.timer.isActive());
        QVERIFY(Body.isVisible());
    }

    // "_" minimises the window; shown again, "x" ends the program with 0.
    void MinimiseAndExit()
    {
        Click(Centre(Body.butHelp), Qt::LeftButton);
        QVERIFY(Body.isMinimized());
        Body.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&Body));
        QTimer::singleShot(0, &Body, [this] { Click(Centre(Body.butExit), Qt::LeftButton); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    int Events = 0;
    int Holds = 0;
    int Ringings = 0;

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

    QPoint Centre(QWidget* control) const { return control->geometry().center(); }

    // A point on a control, anywhere on the window, or, while a button holds
    // the pointer, off the window; never on "x" or "_".
    QPoint Anywhere()
    {
        for (;;) {
            QPoint at;
            const int pick = Uniform(0, 9);
            if (pick < 5) {
                const QRect box = Targets[size_t(Uniform(0, int(Targets.size()) - 1))]->geometry();
                at = { Uniform(box.left(), box.right()), Uniform(box.top(), box.bottom()) };
            } else if (pick < 9 || !Down) {
                at = { Uniform(0, Body.width() - 1), Uniform(0, Body.height() - 1) };
            } else {
                at = { Uniform(-40, Body.width() + 40), Uniform(-40, Body.height() + 40) };
            }
            // QTest takes the point 0, 0 for "the window's centre".
            if (at != QPoint(0, 0) && !KeepOff.contains(at))
                return at;
        }
    }

    // What Qt delivers a press to: the control under the pointer when no
    // button is down yet, otherwise the control the first press went to.
    QWidget* Under(QPoint at) const
    {
        QWidget* control = Body.rect().contains(at) ? Body.childAt(at) : nullptr;
        return control ? control : &Body;
    }

    const Arrow* ArrowOf(const QWidget* control) const
    {
        for (const Arrow& arrow : Arrows)
            if (arrow.Picture == control)
                return &arrow;
        return nullptr;
    }

    void Move(QPoint at)
    {
        if (at == Pointer)
            return;
        Pointer = at;
        Send(QTest::MouseMove, Qt::NoButton, at);
    }

    void Press(QPoint at)
    {
        QList<Qt::MouseButton> up;
        for (Qt::MouseButton button : AllButtons)
            if (!(Down & button))
                up.append(button);
        if (up.isEmpty())
            return Release(at);
        Move(at);
        Send(QTest::MousePress, up[Uniform(0, int(up.size()) - 1)], Pointer);
    }

    void Release(QPoint at)
    {
        QList<Qt::MouseButton> held;
        for (Qt::MouseButton button : AllButtons)
            if (Down & button)
                held.append(button);
        if (held.isEmpty())
            return Move(at);
        Move(at);
        Send(QTest::MouseRelease, held[Uniform(0, int(held.size()) - 1)], Pointer);
    }

    void Click(QPoint at, Qt::MouseButton button)
    {
        if (Down & button)
            return Release(at);
        Move(at);
        Send(QTest::MousePress, button, Pointer);
        Send(QTest::MouseRelease, button, Pointer);
    }

    void DoubleClick(QPoint at)
    {
        const Qt::MouseButton button = AllButtons[Uniform(0, 2)];
        if (Down & button || !Body.rect().contains(at))
            return;
        Move(at);
        Send(QTest::MouseDClick, button, Pointer);
    }

    void Wait(int milliseconds)
    {
        QTest::qWait(milliseconds);
        ++Events;
        Check("wait");
    }

    // A press held long enough for the repeat, then let go.
    void HoldAnArrow()
    {
        if (Down || Body.Controller.Mode != Setting)
            return;
        const Arrow& arrow = Arrows[size_t(Uniform(0, 5))];
        const QRect box = arrow.Picture->geometry();
        const Qt::MouseButton button = AllButtons[Uniform(0, 2)];
        Move({ Uniform(box.left(), box.right()), Uniform(box.top(), box.bottom()) });
        Send(QTest::MousePress, button, Pointer);
        Wait(Uniform(520, 900));
        Release(Anywhere());
    }

    // A one-second countdown, waited on until it rings and then a while
    // longer, so that the storm also meets the running and ringing modes and
    // their ticks. A busy machine delays the ticks, never by seconds.
    void ShortCountdown()
    {
        if (Down)
            return;
        Click(Centre(Body.butReset), Qt::LeftButton);
        Click(Centre(Body.bsup), Qt::LeftButton);
        Click(Centre(Body.butSt), Qt::LeftButton);
        QElapsedTimer since;
        since.start();
        while (Body.Controller.Mode != Ringing && since.elapsed() < 5000 && !QTest::currentTestFailed()) {
            QTest::qWait(50);
            Check("waiting for the ringing");
        }
        QVERIFY2(Body.Controller.Mode == Ringing, "a one-second countdown did not ring within 5 s");
        Wait(Uniform(0, 1300));
    }

    // One event, through the window; then the model follows Qt's routing.
    void Send(QTest::MouseAction action, Qt::MouseButton button, QPoint at)
    {
        const Qt::MouseButtons downBefore = Down;
        QWidget* receiver = downBefore ? Grab : Under(at);
        const int32_t modeBefore = Body.Controller.Mode;
        const ClockValue clockBefore = Body.Controller.Clock;
        const QPoint placeBefore = Body.pos();
        QElapsedTimer sent;
        sent.start();
        if (at.x() >= Body.width() || at.y() >= Body.height())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("occurs outside target window"));
        switch (action) {
        case QTest::MousePress:
            QTest::mousePress(Window, button, {}, at);
            break;
        case QTest::MouseRelease:
            QTest::mouseRelease(Window, button, {}, at);
            break;
        case QTest::MouseDClick:
            QTest::mouseDClick(Window, button, {}, at);
            break;
        default:
            QTest::mouseMove(Window, at);
            break;
        }
        ++Events;

        const char* what = action == QTest::MouseMove ? "move"
            : action == QTest::MousePress             ? "press"
            : action == QTest::MouseRelease           ? "release"
                                                      : "double click";
        if (action == QTest::MousePress) {
            Down |= button;
            if (!downBefore)
                Grab = receiver;
            const Arrow* arrow = ArrowOf(receiver);
            if (!Held && arrow && modeBefore == Setting) {
                Held = arrow;
                HeldButton = button;
                HeldSince = sent;
                ClockAtPress = clockBefore;
                ++Holds;
                ClockValue once = clockBefore;
                StepField(once, arrow->Index, arrow->Step);
                QVERIFY2(Body.Controller.Clock == once, "an arrow press steps once, at once");
                QCOMPARE(Body.timer.interval(), FirstRepeatInterval);
            }
        } else if (action == QTest::MouseRelease) {
            Down &= ~Qt::MouseButtons(button);
            if (Held && button == HeldButton)
                Held = nullptr;
            if (!Down)
                Grab = nullptr;
        } else if (action == QTest::MouseDClick && !Held && ArrowOf(receiver) && modeBefore == Setting) {
            QVERIFY(!Body.timer.isActive());
        }
        if (Body.pos() != placeBefore) {
            // The pointer stays where it is on the screen while the window moves under it.
            Pointer -= Body.pos() - placeBefore;
            // Only a left press on a skin drags the window.
            const bool onSkin = receiver == Body.skin0 || receiver == Body.skin1 || receiver == Body.skin2;
            QVERIFY2(onSkin && (Down & Qt::LeftButton), "the window moved without a drag on its skin");
        }
        Check(what);
    }

    void Check(const char* what)
    {
        const QByteArray where = QByteArray("event ") + QByteArray::number(Events) + " (" + what + ")";
        const char* at = where.constData();
        const CountdownController& core = Body.Controller;
        const ClockValue& clock = core.Clock;
        QVERIFY2(clock.Hours() >= 0 && clock.Hours() <= 23, at);
        QVERIFY2(clock.Minutes() >= 0 && clock.Minutes() <= 59, at);
        QVERIFY2(clock.Seconds() >= 0 && clock.Seconds() <= 59, at);
        QVERIFY2(Body.Remind->text() == QString::fromStdString(FormatClock(clock)), at);
        QVERIFY2(core.Mode == Setting || core.Mode == Running || core.Mode == Ringing, at);
        for (const Arrow& arrow : Arrows)
            QVERIFY2(arrow.Picture->isVisible() == (core.Mode == Setting), at);

        // At most one pressed overlay, exactly while its arrow is held.
        for (const Arrow& arrow : Arrows)
            QVERIFY2(arrow.Overlay->isVisible() == (Held == &arrow), at);
        if (core.Mode == Setting) {
            QVERIFY2(Body.timer.isActive() == (Held != nullptr), at);
        } else {
            QVERIFY2(!Held, at);
            QVERIFY2(Body.timer.isActive(), at);
            QVERIFY2(Body.timer.interval() == (core.Mode == Running ? CountdownInterval : RingInterval), at);
            QVERIFY2(IsZero(clock) == (core.Mode == Ringing), at);
        }
        if (core.Mode != Ringing)
            QVERIFY2(Body.Remind->palette().color(QPalette::WindowText) == QColor(Qt::white), at);
        if (core.Mode == Ringing && LastMode != Ringing)
            ++Ringings;
        LastMode = core.Mode;
        int skins = 0;
        for (QLabel* skin : { Body.skin0, Body.skin1, Body.skin2 })
            skins += skin->isVisible();
        QVERIFY2(skins == 1, at);

        // A held arrow steps at the press, at 500 ms and then every 200 ms, never
        // faster; the ticks may come late on a loaded machine.
        if (Held) {
            const qint64 held = HeldSince.elapsed();
            const qint64 most = held < 500 ? 1 : 2 + (held - 500) / 200;
            ClockValue stepped = ClockAtPress;
            qint64 steps = 0;
            while (!(stepped == clock) && steps <= most) {
                StepField(stepped, Held->Index, Held->Step);
                ++steps;
            }
            QVERIFY2(steps >= 1 && steps <= most, at);
        }

        // With no button down the text buttons are red exactly under the pointer.
        if (!Down && Body.rect().contains(Pointer)) {
            for (QLabel* label : { Body.butSt, Body.butReset }) {
                const bool red = label->palette().color(QPalette::WindowText) == QColor(Qt::red);
                QVERIFY2(red == (Under(Pointer) == label), at);
            }
        }
    }

    TBody& Body;
    QWindow* Window;
    std::mt19937 Random;
    const std::vector<Arrow> Arrows;
    const std::vector<QLabel*> Targets;
    QRegion KeepOff;

    // The pointer as the window last saw it, the buttons down, and the control
    // Qt's implicit grab sends everything to while any button is down.
    QPoint Pointer { -1, -1 };
    Qt::MouseButtons Down;
    QWidget* Grab = nullptr;
    // The arrow being held, as Qt's routing and the widget's rules make it.
    const Arrow* Held = nullptr;
    Qt::MouseButton HeldButton = Qt::NoButton;
    QElapsedTimer HeldSince;
    ClockValue ClockAtPress;
    int32_t LastMode = Setting;
};

} // namespace

class StormTest : public QObject {
    Q_OBJECT

private slots:
    void invariantsHoldThroughAStorm_data();
    void invariantsHoldThroughAStorm();
};

void StormTest::invariantsHoldThroughAStorm_data()
{
    QTest::addColumn<uint>("seed");
    for (uint seed : { 1u, 2u, 3u })
        QTest::addRow("seed %u", seed) << seed;
}

void StormTest::invariantsHoldThroughAStorm()
{
    QFETCH(uint, seed);
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    Storm storm(body, seed);
    storm.Run(500);
    if (QTest::currentTestFailed())
        return;
    storm.Finish();
    qInfo("seed %u: %d events, %d arrow holds, %d times ringing", seed, storm.Events, storm.Holds,
        storm.Ringings);
    // The storm met what it is there for: arrows held into their repeat, and the ringing.
    QVERIFY(storm.Holds >= 3);
    QVERIFY(storm.Ringings >= 1);
    storm.MinimiseAndExit();
}

QTEST_MAIN(StormTest)
#include "StormTest.moc"
