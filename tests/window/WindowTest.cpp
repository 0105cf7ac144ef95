// SPDX-License-Identifier: GPL-3.0-or-later
// The real widget in process, on Qt's offscreen platform, driven with the
// toolkit's event simulation; its window operations go to a desktop made for
// the tests (RecordingPlatform), which records what the widget asks of it.
#include "RecordingPlatform.h"
#include "ScaledSkin.h"
#include "Unit1.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QLabel* Control(TBody& body, const char* name)
{
    return body.findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}

QColor TextColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }

void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(control, button, {}, control->rect().center());
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsInStackingOrderFitTheStripWithoutOverlapping();
    void firstFrame();
    void shapeAndAlphaCutTheTopLeftCornerOnEverySkin();
    void scaledSkinIsSeeThroughExactlyWhereTheScaledShapeCuts_data();
    void scaledSkinIsSeeThroughExactlyWhereTheScaledShapeCuts();
    void arrowClicksStepTheClock_data();
    void arrowClicksStepTheClock();
    void arrowHoldShowsOverlayUntilItsButtonIsReleased_data();
    void arrowHoldShowsOverlayUntilItsButtonIsReleased();
    void startPauseAndReset();
    void textButtonsFollowThePointer();
    void textButtonsFollowThePointerWhileAButtonIsHeld();
    void swatchesShowOneSkin();
    void skinDragsTheWindowWithTheLeftButtonOnly();
    void timeTextAndOverlaysTakeNoAction();
    void timerKeepsItsPeriodWhenNothingChanges();
    void minimiseAndExit();
};

void WindowTest::controlsInStackingOrderFitTheStripWithoutOverlapping()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    // Bottom to top, and which show at start.
    const struct {
        const char* Name;
        bool Visible;
    } order[] = { { "skin1", false }, { "skin2", false }, { "skin0", true }, { "butExit", true },
        { "bskin2", true }, { "bskin1", true }, { "bskin0", true }, { "butReset", true }, { "butSt", true },
        { "butHelp", true }, { "bhdwa", false }, { "bhupa", false }, { "bmupa", false }, { "bmdwa", false },
        { "bsupa", false }, { "bsdwa", false }, { "Remind", true }, { "bhdw", true }, { "bmdw", true },
        { "bsdw", true }, { "bsup", true }, { "bmup", true }, { "bhup", true } };
    const QList<QLabel*> children = body.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), qsizetype(std::size(order)));
    for (size_t i = 0; i < std::size(order); ++i) {
        QCOMPARE(children[qsizetype(i)]->objectName(), QString(order[i].Name));
        QCOMPARE(children[qsizetype(i)]->isVisibleTo(&body), order[i].Visible);
    }
    QCOMPARE(body.size(), QSize(176, 41));
    // Before it was first shown the widget had the desktop cut it to the dark
    // skin's shape, then place it in its slot: once each.
    QCOMPARE(platform->Asked.size() >= 2 ? platform->Asked[0] : QString(), QString("reshape"));
    QVERIFY(platform->Asked[1].startsWith("place "));
    QCOMPARE(platform->Asked.filter("place").size(), qsizetype(1));
    // The skins fill the strip; every other control lies inside it, "x" alone
    // starting one row above its top edge, which clips it.
    for (QLabel* skin : { body.skin0, body.skin1, body.skin2 })
        QCOMPARE(skin->geometry(), body.rect());
    for (QLabel* control : children) {
        const QRect box = control->geometry();
        const QRect inside = control == body.butExit ? box.adjusted(0, 1, 0, 0) : box;
        QVERIFY2(body.rect().contains(inside) && box.top() >= -1, qPrintable(control->objectName()));
    }
    // The controls the pointer acts on overlap none of one another, nor the
    // time text but for the arrows over its digits; each is under the pointer
    // at its own middle.
    const QList<QLabel*> arrows { body.bhup, body.bhdw, body.bmup, body.bmdw, body.bsup, body.bsdw };
    const QList<QLabel*> acting = arrows
        + QList<QLabel*> { body.bskin0, body.bskin1, body.bskin2, body.butSt, body.butReset, body.butHelp,
              body.butExit };
    for (QLabel* one : acting) {
        QCOMPARE(body.childAt(one->geometry().center()), one);
        for (QLabel* other : acting)
            QVERIFY2(one == other || !one->geometry().intersects(other->geometry()),
                qPrintable(one->objectName() + " overlaps " + other->objectName()));
        if (!arrows.contains(one))
            QVERIFY2(!one->geometry().intersects(body.Remind->geometry()), qPrintable(one->objectName()));
    }
    // Each pressed overlay lies exactly under its arrow.
    const QList<QLabel*> overlays { body.bhupa, body.bhdwa, body.bmupa, body.bmdwa, body.bsupa, body.bsdwa };
    for (qsizetype i = 0; i < arrows.size(); ++i)
        QCOMPARE(overlays[i]->geometry(), arrows[i]->geometry());
    // Each column of arrows stands over its pair of digits, as drawn: the
    // time text's ink, arrows hidden, falls into eight runs of columns (six
    // digits and two colons); an arrow's middle lies within its pair's run,
    // the up arrow's above the digits' middle, the down arrow's below it.
    for (QLabel* arrow : arrows)
        arrow->hide();
    const QImage frame = body.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel* arrow : arrows)
        arrow->show();
    const QRect text = body.Remind->geometry();
    QList<QPair<int, int>> runs;
    int inkTop = text.bottom(), inkBottom = text.top();
    for (int x = text.left(); x <= text.right(); ++x) {
        bool ink = false;
        for (int y = text.top(); y <= text.bottom(); ++y)
            if (qGray(frame.pixel(x, y)) > 200) {
                ink = true;
                inkTop = qMin(inkTop, y);
                inkBottom = qMax(inkBottom, y);
            }
        if (ink && (runs.isEmpty() || runs.last().second != x - 1))
            runs.append({ x, x });
        else if (ink)
            runs.last().second = x;
    }
    QCOMPARE(runs.size(), qsizetype(8));
    const int inkMiddle = (inkTop + inkBottom) / 2;
    const struct {
        QLabel* Up;
        QLabel* Down;
        int FirstRun;
    } columns[] = { { body.bhup, body.bhdw, 0 }, { body.bmup, body.bmdw, 3 }, { body.bsup, body.bsdw, 6 } };
    for (const auto& column : columns) {
        const int left = runs[column.FirstRun].first, right = runs[column.FirstRun + 1].second;
        for (QLabel* arrow : { column.Up, column.Down }) {
            const int middle = arrow->geometry().center().x();
            const QString where
                = QString::asprintf("'s middle at %d, its digits at %d-%d", middle, left, right);
            QVERIFY2(middle >= left && middle <= right, qPrintable(arrow->objectName() + where));
        }
        QVERIFY(column.Up->geometry().center().y() < inkMiddle);
        QVERIFY(column.Down->geometry().center().y() > inkMiddle);
    }
    QCOMPARE(body.windowTitle(), QString("Zantrel"));
    QVERIFY(body.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(body.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(body.windowType(), Qt::Window); // a taskbar entry, not a tool window
    QVERIFY(!body.timer.isActive());
    QCOMPARE(body.timer.interval(), 1000);
    // "00:00:00" fits its box in the font at hand.
    QVERIFY(body.Remind->sizeHint().width() <= 112);
}

void WindowTest::firstFrame()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    const QImage frame = body.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("ZANTREL_FRAME"))
        frame.save(qEnvironmentVariable("ZANTREL_FRAME"));
    QCOMPARE(frame.size(), QSize(176, 41));
    const QImage skin(":/artwork/skin0.bmp");

    // The dark skin where nothing lies over it.
    for (QPoint at : { QPoint(150, 2), QPoint(140, 20), QPoint(8, 38), QPoint(175, 40), QPoint(60, 39) })
        QCOMPARE(frame.pixelColor(at), skin.pixelColor(at));
    // The six white arrows (the tip rows of each triangle) and no red rim.
    for (int left : { 20, 61, 102 }) {
        QCOMPARE(frame.pixelColor(left + 9, 2 + 1), QColor(Qt::white));
        QCOMPARE(frame.pixelColor(left + 9, 25 + 13), QColor(Qt::white));
        QCOMPARE(frame.pixelColor(left + 9, 2 + 0), skin.pixelColor(left + 9, 2));
    }
    // The time text: white and centred in its box.
    QRect ink;
    for (int y = 9; y <= 32; ++y)
        for (int x = 15; x < 127; ++x)
            if (qGray(frame.pixel(x, y)) > 200)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(ink.width() > 80);
    QVERIFY(qAbs((ink.left() - 15) - (126 - ink.right())) <= 2);
    QCOMPARE(body.Remind->text(), QString("00:00:00"));
    QCOMPARE(TextColour(body.Remind), QColor(Qt::white));
    // "R", "ST", "_" and "x" drawn in white.
    for (const char* name : { "butReset", "butSt", "butHelp", "butExit" }) {
        QLabel* label = Control(body, name);
        QCOMPARE(TextColour(label), QColor(Qt::white));
        bool white = false;
        const QRect box = label->geometry() & frame.rect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                white = white || qGray(frame.pixel(x, y)) > 140;
        QVERIFY2(white, name);
    }
    // The three swatches: white rims around their fill colours.
    const struct {
        QPoint At;
        QColor Fill;
    } swatches[] = { { { 164, 30 }, QColor(0, 0, 0) }, { { 152, 30 }, QColor(192, 0, 0) },
        { { 140, 30 }, QColor(174, 168, 255) } };
    for (const auto& swatch : swatches) {
        QCOMPARE(frame.pixelColor(swatch.At + QPoint(4, 0)), QColor(Qt::white));
        QCOMPARE(frame.pixelColor(swatch.At + QPoint(4, 4)), swatch.Fill);
        QCOMPARE(frame.pixelColor(swatch.At), skin.pixelColor(swatch.At));
    }
}

void WindowTest::shapeAndAlphaCutTheTopLeftCornerOnEverySkin()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    QVERIFY(!body.autoFillBackground());
    for (QLabel* swatch : { body.bskin1, body.bskin2, body.bskin0 }) {
        const qsizetype reshapes = platform->Asked.count("reshape");
        Click(swatch);
        QCOMPARE(platform->Asked.count("reshape"), reshapes + 1);
        const QRegion shape = platform->Shape;
        // What the window draws is see-through exactly where its shape cuts, opaque elsewhere.
        const QImage frame = body.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(frame.size(), QSize(176, 41));
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 176; ++x)
                QCOMPARE(qAlpha(frame.pixel(x, y)), shape.contains(QPoint(x, y)) ? 255 : 0);
        for (QPoint cut : { QPoint(0, 0), QPoint(5, 0), QPoint(2, 2), QPoint(0, 5) })
            QVERIFY(!shape.contains(cut));
        for (QPoint kept : { QPoint(175, 0), QPoint(0, 40), QPoint(175, 40), QPoint(6, 6), QPoint(88, 20) })
            QVERIFY(shape.contains(kept));
        // Only the corner is cut: a handful of pixels out of the whole strip.
        int cut = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 176; ++x)
                cut += !shape.contains(QPoint(x, y));
        QVERIFY(cut >= 10 && cut <= 20);
    }
}

void WindowTest::scaledSkinIsSeeThroughExactlyWhereTheScaledShapeCuts_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<qreal>("ratio");
    for (const char* skin : { ":/artwork/skin0.bmp", ":/artwork/skin1.bmp", ":/artwork/skin2.bmp" })
        for (qreal ratio : { 1.0, 1.25, 1.5, 2.0 })
            QTest::addRow("%s at %g", skin, ratio) << QString::fromLatin1(skin) << ratio;
}

void WindowTest::scaledSkinIsSeeThroughExactlyWhereTheScaledShapeCuts()
{
    QFETCH(QString, skin);
    QFETCH(qreal, ratio);
    const QImage source(skin);
    const QPixmap scaled = ScaledSkin(SeeThroughKey(source, QColor(0, 255, 0)), ratio);
    const QRegion shape(SkinMask(scaled));
    const QImage device = scaled.toImage().convertToFormat(QImage::Format_ARGB32);
    // The toolkit scales the shape by moving each edge between logical pixels to the nearest
    // device pixel: device pixel d shows logical pixel k where round(k * ratio) <= d.
    const auto logical = [ratio](int d) {
        int k = 0;
        while (qRound((k + 1) * ratio) <= d)
            ++k;
        return k;
    };
    QCOMPARE(device.size(), QSize(qRound(176 * ratio), qRound(41 * ratio)));
    int cut = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const QPoint at(logical(x), logical(y));
            const QRgb shown = device.pixel(x, y);
            if (source.pixel(at) == qRgb(0, 255, 0)) {
                QCOMPARE(qAlpha(shown), 0);
                QVERIFY(!shape.contains(at));
                ++cut;
            } else {
                // Every other pixel opaque and of its logical pixel's own colour.
                QCOMPARE(shown, source.pixel(at));
                QVERIFY(shape.contains(at));
            }
        }
    QVERIFY(cut > 0);
}

void WindowTest::arrowClicksStepTheClock_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hours up") << "bhup" << int(Qt::LeftButton) << "01:00:00";
    QTest::newRow("hours down") << "bhdw" << int(Qt::LeftButton) << "23:00:00";
    QTest::newRow("minutes up") << "bmup" << int(Qt::LeftButton) << "00:01:00";
    QTest::newRow("minutes down") << "bmdw" << int(Qt::LeftButton) << "23:59:00";
    QTest::newRow("seconds up") << "bsup" << int(Qt::LeftButton) << "00:00:01";
    QTest::newRow("seconds down") << "bsdw" << int(Qt::LeftButton) << "23:59:59";
    QTest::newRow("right button") << "bsup" << int(Qt::RightButton) << "00:00:01";
    QTest::newRow("middle button") << "bmdw" << int(Qt::MiddleButton) << "23:59:00";
}

void WindowTest::arrowClicksStepTheClock()
{
    QFETCH(QString, arrow);
    QFETCH(int, button);
    QFETCH(QString, shown);
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    Click(Control(body, qPrintable(arrow)), Qt::MouseButton(button));
    QCOMPARE(body.Remind->text(), shown);
    QVERIFY(!body.timer.isActive());
}

void WindowTest::arrowHoldShowsOverlayUntilItsButtonIsReleased_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

void WindowTest::arrowHoldShowsOverlayUntilItsButtonIsReleased()
{
    QFETCH(int, button);
    const auto held = Qt::MouseButton(button);
    const auto other = held == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QTest::mousePress(body.bhup, held, {}, { 10, 7 });
    QVERIFY(body.bhupa->isVisible());
    QCOMPARE(body.Remind->text(), QString("01:00:00"));
    // Repeats come while the button is held, whatever else is pressed.
    QTest::mousePress(body.bhup, other, {}, { 10, 7 });
    QTest::mouseRelease(body.bhup, other, {}, { 10, 7 });
    QVERIFY(body.bhupa->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(body.Controller.Clock.Hours() >= 3, 10000);
    // Released far off the arrow: the hold ends all the same.
    QTest::mouseRelease(body.bhup, held, {}, { 300, 300 });
    QVERIFY(!body.bhupa->isVisible());
    QVERIFY(!body.timer.isActive());
    const QString shown = body.Remind->text();
    QTest::qWait(800);
    QCOMPARE(body.Remind->text(), shown);
}

void WindowTest::startPauseAndReset()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    Click(body.bsup);
    Click(body.bsup);
    Click(body.butSt);
    QCOMPARE(body.Controller.Mode, Running);
    for (QLabel* arrow : { body.bhup, body.bhdw, body.bmup, body.bmdw, body.bsup, body.bsdw })
        QVERIFY(!arrow->isVisible());
    QVERIFY(body.timer.isActive());
    QCOMPARE(body.timer.interval(), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(body.Remind->text(), QString("00:00:01"), 10000);
    Click(body.butSt);
    QCOMPARE(body.Controller.Mode, Setting);
    QVERIFY(body.bhup->isVisible());
    Click(body.butSt);
    QTRY_COMPARE_WITH_TIMEOUT(body.Controller.Mode, Ringing, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(TextColour(body.Remind), QColor(Qt::red), 10000);
    Click(body.butReset);
    QCOMPARE(body.Remind->text(), QString("00:00:00"));
    QCOMPARE(TextColour(body.Remind), QColor(Qt::white));
    QCOMPARE(body.Controller.Mode, Setting);
    QVERIFY(body.bsdw->isVisible());
    QVERIFY(!body.timer.isActive());
}

void WindowTest::textButtonsFollowThePointer()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    for (QLabel* label : { body.butSt, body.butReset, body.butHelp, body.butExit }) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(label, &enter);
        QCOMPARE(TextColour(label), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        QCOMPARE(TextColour(label), QColor(Qt::white));
    }
    // A click leaves the label red while the pointer stays; the time text keeps its colour.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(body.butReset, &enter);
    Click(body.butReset);
    QCOMPARE(TextColour(body.butReset), QColor(Qt::red));
    QCOMPARE(TextColour(body.Remind), QColor(Qt::white));
}

void WindowTest::textButtonsFollowThePointerWhileAButtonIsHeld()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(body.butSt, &enter);
    QTest::mousePress(body.butSt, Qt::LeftButton, {}, { 5, 5 });
    // The moves of a held button all go to the pressed label, wherever the pointer is.
    const auto moveTo = [&body](QPoint inWindow) {
        QMouseEvent move(QEvent::MouseMove, QPointF(body.butSt->mapFrom(&body, inWindow)),
            QPointF(body.mapToGlobal(inWindow)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(body.butSt, &move);
    };
    const struct {
        QPoint Pointer;
        QLabel* Lit;
    } table[] = { { { 150, 20 }, nullptr }, { { 137, 14 }, body.butSt }, { { 7, 15 }, body.butReset },
        { { 161, 6 }, body.butHelp }, { { 169, 5 }, body.butExit }, { { 300, 300 }, nullptr },
        { { 140, 15 }, body.butSt }, { { 150, 20 }, nullptr } };
    for (const auto& row : table) {
        moveTo(row.Pointer);
        for (QLabel* label : { body.butSt, body.butReset, body.butHelp, body.butExit })
            QCOMPARE(TextColour(label), label == row.Lit ? QColor(Qt::red) : QColor(Qt::white));
    }
    // Released off the label it went down on: no click.
    Click(body.bsup);
    QTest::mousePress(body.butSt, Qt::LeftButton, {}, { 5, 5 });
    QTest::mouseRelease(body.butSt, Qt::LeftButton, {}, body.butSt->mapFrom(&body, QPoint(150, 20)));
    QCOMPARE(body.Controller.Mode, Setting);
}

void WindowTest::swatchesShowOneSkin()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    const struct {
        QLabel* Swatch;
        QLabel* Skin;
    } table[] = { { body.bskin1, body.skin1 }, { body.bskin2, body.skin2 }, { body.bskin2, body.skin2 },
        { body.bskin0, body.skin0 } };
    for (const auto& row : table) {
        Click(row.Swatch);
        for (QLabel* skin : { body.skin0, body.skin1, body.skin2 })
            QCOMPARE(skin->isVisibleTo(&body), skin == row.Skin);
    }
    // Only a left click picks a skin.
    Click(body.bskin1, Qt::RightButton);
    QVERIFY(body.skin0->isVisibleTo(&body));
}

void WindowTest::skinDragsTheWindowWithTheLeftButtonOnly()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    Click(body.bsup);
    Click(body.butSt);
    const QPoint start = body.pos();
    const QPoint grip(150, 20); // skin, clear of every other control
    QCOMPARE(body.childAt(grip), body.skin0);

    platform->Asked.clear();
    QTest::mousePress(body.skin0, Qt::RightButton, {}, grip);
    QTest::mouseMove(body.skin0, grip + QPoint(-30, -10));
    QTest::mouseRelease(body.skin0, Qt::RightButton, {}, grip + QPoint(-30, -10));
    QCOMPARE(body.pos(), start);
    // Only the left button starts a drag; the moves of another go to the
    // desktop, which has no drag to follow them with.
    QVERIFY(platform->Asked.filter("drag-start").isEmpty());
    QVERIFY(platform->Asked.filter("drag-end").isEmpty());
    platform->Asked.clear();

    QTest::mousePress(body.skin0, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(40, 15)),
        QPointF(body.mapToGlobal(grip) - QPoint(40, 15)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(body.skin0, &move);
    QTest::mouseRelease(body.skin0, Qt::LeftButton, {}, grip - QPoint(40, 15));
    QCOMPARE(body.pos(), start - QPoint(40, 15));
    // Asked of the desktop, at the pointer's places on the screen: a drag from
    // the press, one move, and its end at the release.
    const QPoint pressedAt = start + grip, movedTo = pressedAt - QPoint(40, 15);
    const auto at = [](const char* what, QPoint point) {
        return QString("%1 %2,%3").arg(what).arg(point.x()).arg(point.y());
    };
    const QStringList drag = platform->Asked.filter("drag-");
    QCOMPARE(drag.size(), qsizetype(3));
    QCOMPARE(drag[0], at("drag-start", pressedAt));
    QCOMPARE(drag[1], at("drag-move", movedTo));
    QVERIFY(drag[2].startsWith("drag-end "));

    // A drag to where "ST" was leaves the pointer on the skin, the window having
    // followed it: nothing lights up.
    const QPoint st = body.mapToGlobal(QPoint(137, 14));
    QTest::mousePress(body.skin0, Qt::LeftButton, {}, grip);
    QMouseEvent toSt(QEvent::MouseMove, QPointF(137, 14), QPointF(st), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(body.skin0, &toSt);
    QCOMPARE(body.childAt(body.mapFromGlobal(st)), body.skin0);
    QCOMPARE(TextColour(body.butSt), QColor(Qt::white));
    QTest::mouseRelease(body.skin0, Qt::LeftButton, {}, grip);
    QCOMPARE(TextColour(body.butSt), QColor(Qt::white));
    // The countdown carried on through the move.
    QCOMPARE(body.Controller.Mode, Running);
    QVERIFY(body.timer.isActive());
}

void WindowTest::timeTextAndOverlaysTakeNoAction()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    Click(body.bhup);
    Click(body.butSt); // arrows hidden: their places now belong to the time text
    const QPoint start = body.pos();
    QCOMPARE(body.childAt(30, 10), body.Remind);
    for (QWidget* control : { static_cast<QWidget*>(body.Remind), static_cast<QWidget*>(body.bhupa) }) {
        QTest::mousePress(control, Qt::LeftButton, {}, { 10, 7 });
        QTest::mouseMove(control, { 40, 20 });
        QTest::mouseRelease(control, Qt::LeftButton, {}, { 40, 20 });
    }
    QCOMPARE(body.pos(), start);
    QCOMPARE(body.Controller.Mode, Running);
    QCOMPARE(body.Controller.Clock.Hours(), 1);
}

void WindowTest::timerKeepsItsPeriodWhenNothingChanges()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.Controller.ArrowDown(FieldSeconds, +1); // interval 500, enabled
    QTest::qWait(300);
    const int remaining = body.timer.remainingTime();
    body.Controller.ArrowDown(FieldSeconds, +1); // the same settings again
    QVERIFY(body.timer.remainingTime() <= remaining);
    body.Controller.ArrowUp();
    QVERIFY(!body.timer.isActive());
    QCOMPARE(body.timer.interval(), 500);
}

void WindowTest::minimiseAndExit()
{
    RecordingPlatform* platform = nullptr;
    TBody body(RecordingPlatform::Into(platform));
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    Click(body.butHelp);
    QCOMPARE(platform->Asked.filter("minimise"), QStringList { "minimise" });
    QVERIFY(body.isMinimized());

    QTimer::singleShot(0, &body, [&body] { Click(body.butExit); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
