// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for the widget: the least a Qt Widgets program does to show what the widget
// shows and be ready to sound its alarm. One frameless, always-on-top 176 x 41 window at the
// bottom right of the free screen area with one label, "00:00:00" in the widget's font, and the
// same alarm clip held as the same uncompressed resource, looked up and given a player the way
// the widget does it (the player connects to the sound server only when it first plays, in both).
// It draws no pictures, has no other controls and no timer: whatever the widget costs beyond
// this is the widget's own.
//
// With --count-down it also counts the label down once a second from 00:05:00, as the widget's
// time text does while it runs: the toolkit's floor for a running countdown.

#include "AlarmClip.h"
#include "AlarmPlayer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle("Bare Qt floor");
    window.setFixedSize(176, 41);
    QLabel label("00:00:00", &window);
    QFont font(QStringList { "Verdana" });
    font.setPixelSize(24);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(0, 0, 176, 41);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(free.x() + free.width() - window.width(), free.y() + free.height() - window.height());

    const QByteArrayView clip = FindAlarmClip();
    AlarmPlayer player;
    if (clip.isEmpty())
        return 1;

    QTimer timer;
    QTime left(0, 5, 0);
    if (application.arguments().contains("--count-down")) {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            left = left.addSecs(-1);
            label.setText(left.toString("HH:mm:ss"));
        });
        timer.start(1000);
    }

    window.show();
    return application.exec();
}
