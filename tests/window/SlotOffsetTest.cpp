// SPDX-License-Identifier: GPL-3.0-or-later
// Where each of several running widgets goes, from its slot.
#include "SlotOffset.h"

#include <QTest>

class SlotOffsetTest : public QObject {
    Q_OBJECT

private slots:
    void placesEachSlotBesideTheOneBefore_data();
    void placesEachSlotBesideTheOneBefore();
};

void SlotOffsetTest::placesEachSlotBesideTheOneBefore_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");

    // 1280 x 770 free: seven whole windows on a row (1232 px), eighteen rows.
    const QSize area(1280, 770);
    const QSize window(176, 41);
    QTest::newRow("first: in the corner") << 0 << area << window << QPoint(0, 0);
    QTest::newRow("second: left of the first") << 1 << area << window << QPoint(176, 0);
    QTest::newRow("third: left of the second") << 2 << area << window << QPoint(352, 0);
    QTest::newRow("last whole one on the row") << 6 << area << window << QPoint(1056, 0);
    QTest::newRow("row full: the row above, at the right") << 7 << area << window << QPoint(0, 41);
    QTest::newRow("second on the row above") << 8 << area << window << QPoint(176, 41);
    QTest::newRow("last place of the area") << 125 << area << window << QPoint(1056, 697);
    QTest::newRow("area full: the corner again") << 126 << area << window << QPoint(0, 0);
    QTest::newRow("area full: then beside it again") << 127 << area << window << QPoint(176, 0);
    // A row exactly as wide as two windows holds both.
    QTest::newRow("row of exactly two: the second fits") << 1 << QSize(352, 82) << window << QPoint(176, 0);
    QTest::newRow("row of exactly two: the third goes up") << 2 << QSize(352, 82) << window << QPoint(0, 41);
    QTest::newRow("one pixel short of two: the second goes up")
        << 1 << QSize(351, 82) << window << QPoint(0, 41);
    // Narrower or lower than one window: one window along that side.
    QTest::newRow("narrower than a window: one a row") << 1 << QSize(100, 400) << window << QPoint(0, 41);
    QTest::newRow("lower than a window: one row") << 3 << QSize(600, 30) << window << QPoint(0, 0);
    QTest::newRow("no area at all: the corner") << 5 << QSize() << window << QPoint(0, 0);
    // A window twice as large at a scale of 2.
    QTest::newRow("scaled window: its own width apart")
        << 2 << QSize(1280, 770) << QSize(352, 82) << QPoint(704, 0);
    QTest::newRow("scaled window: row of three full")
        << 3 << QSize(1280, 770) << QSize(352, 82) << QPoint(0, 82);
    QTest::newRow("no slot given: the corner") << -1 << area << window << QPoint(0, 0);
}

void SlotOffsetTest::placesEachSlotBesideTheOneBefore()
{
    QFETCH(int, slot);
    QFETCH(QSize, area);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    QCOMPARE(SlotOffset(slot, area, window), expected);
}

QTEST_APPLESS_MAIN(SlotOffsetTest)
#include "SlotOffsetTest.moc"
