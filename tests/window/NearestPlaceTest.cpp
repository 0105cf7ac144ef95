// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window goes when the monitors change under it.
#include "NearestPlace.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<QRect>)

class NearestPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void placesTheWindowWhollyOnTheNearestArea_data();
    void placesTheWindowWhollyOnTheNearestArea();
};

void NearestPlaceTest::placesTheWindowWhollyOnTheNearestArea_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<std::vector<QRect>>("areas");
    QTest::addColumn<QPoint>("expected");

    // Two monitors side by side, each less a 30 px taskbar at the bottom.
    const QRect left(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 770);
    const std::vector<QRect> both { left, right };
    QTest::newRow("wholly on a monitor: stays") << QRect(1744, 1009, 176, 41) << both << QPoint(1744, 1009);
    QTest::newRow("wholly on the second monitor: stays")
        << QRect(2000, 300, 176, 41) << both << QPoint(2000, 300);
    QTest::newRow("touching both edges of the area: stays")
        << QRect(0, 0, 1920, 1050) << both << QPoint(0, 0);
    QTest::newRow("across the border, mostly on the left: onto the left")
        << QRect(1800, 500, 176, 41) << both << QPoint(1744, 500);
    QTest::newRow("across the border, mostly on the right: onto the right")
        << QRect(1900, 500, 176, 41) << both << QPoint(1920, 500);
    QTest::newRow("below the shorter monitor's free area: up onto it, not across")
        << QRect(2100, 760, 176, 41) << both << QPoint(2100, 729);
    QTest::newRow("over a taskbar: just above it") << QRect(600, 1030, 176, 41) << both << QPoint(600, 1009);
    // The second monitor unplugged: only the first remains.
    QTest::newRow("on a monitor that went: onto the remaining one")
        << QRect(2500, 400, 176, 41) << std::vector<QRect> { left } << QPoint(1744, 400);
    QTest::newRow("past a bottom-right corner: into it")
        << QRect(3000, 2000, 176, 41) << std::vector<QRect> { left } << QPoint(1744, 1009);
    QTest::newRow("past the top-left: into it")
        << QRect(-300, -50, 176, 41) << std::vector<QRect> { left } << QPoint(0, 0);
    // The screen shrunk from 1920x1080 to 1280x720 under the widget at its place.
    QTest::newRow("screen shrunk under the widget: its new bottom right")
        << QRect(1744, 1009, 176, 41) << std::vector<QRect> { QRect(0, 0, 1280, 690) } << QPoint(1104, 649);
    QTest::newRow("one pixel out: moves one pixel")
        << QRect(1745, 1009, 176, 41) << std::vector<QRect> { left } << QPoint(1744, 1009);
    // Nearest by the straight distance: 100 px left beats 266 px right and 61 px up.
    QTest::newRow("nearest by distance, not by area order")
        << QRect(1100, 760, 176, 41)
        << std::vector<QRect> { QRect(1366, 0, 1000, 740), QRect(0, 0, 1176, 1000) } << QPoint(1000, 760);
    QTest::newRow("larger than the area: at its top-left")
        << QRect(50, 50, 352, 82) << std::vector<QRect> { QRect(100, 100, 300, 60) } << QPoint(100, 100);
    QTest::newRow("empty areas ignored")
        << QRect(1500, 400, 176, 41) << std::vector<QRect> { QRect(0, 0, 0, 0), QRect(0, 0, 1280, 690) }
        << QPoint(1104, 400);
    QTest::newRow("no area at all: stays")
        << QRect(5000, 5000, 176, 41) << std::vector<QRect> {} << QPoint(5000, 5000);
}

void NearestPlaceTest::placesTheWindowWhollyOnTheNearestArea()
{
    QFETCH(QRect, window);
    QFETCH(std::vector<QRect>, areas);
    QFETCH(QPoint, expected);
    QCOMPARE(NearestPlace(window, areas), expected);
}

QTEST_APPLESS_MAIN(NearestPlaceTest)
#include "NearestPlaceTest.moc"
