// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the program's alarm clip through AlarmPlayer at given times, inside a Qt event loop with
// nothing else running, as the widget does; the tests record what the sound server makes of it.
// Prints, one a line (times in seconds on the steady clock, CLOCK_MONOTONIC; durations in ms):
//     dispatcher CLASS            the event dispatcher Qt runs
//     clip BYTES                  the size of the clip found
//     zero TIME                   the moment the times given below count from
//     setup MS                    how long finding the clip and making the player took
//     play TIME MS                each play: when it was called, how long the call took
//     ticks COUNT MAX_GAP_MS      a 100 ms timer ran all along: its ticks and its longest gap
//
// Usage: play_alarm_at [--no-clip] --play MS[,MS...] --quit MS
//   --no-clip   plays an empty image, as the widget does when it has no clip

#include "AlarmClip.h"
#include "AlarmPlayer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype playAt = args.indexOf("--play");
    const qsizetype quitAt = args.indexOf("--quit");
    if (playAt < 0 || quitAt < 0 || playAt + 1 >= args.size() || quitAt + 1 >= args.size()) {
        std::fprintf(stderr, "usage: play_alarm_at [--no-clip] --play MS[,MS...] --quit MS\n");
        return 2;
    }
    std::printf("dispatcher %s\n", QAbstractEventDispatcher::instance()->metaObject()->className());

    const double zero = SteadySeconds();
    QElapsedTimer setupTime;
    setupTime.start();
    const QByteArrayView clip = args.contains("--no-clip") ? QByteArrayView() : FindAlarmClip();
    AlarmPlayer player;
    const qint64 setupNs = setupTime.nsecsElapsed();
    std::printf(
        "clip %lld\nzero %.6f\nsetup %.3f\n", static_cast<long long>(clip.size()), zero, setupNs / 1e6);

    for (const QString& at : args[playAt + 1].split(',')) {
        QTimer::singleShot(std::chrono::milliseconds(at.toInt()), Qt::PreciseTimer, &app, [&player, clip] {
            const double called = SteadySeconds();
            QElapsedTimer playTime;
            playTime.start();
            player.Play(clip);
            std::printf("play %.6f %.3f\n", called, playTime.nsecsElapsed() / 1e6);
            std::fflush(stdout);
        });
    }

    // Stands for the widget's blinking: it must keep ticking whatever the sound server does.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    double lastTick = SteadySeconds(), maxGap = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = SteadySeconds();
        maxGap = std::max(maxGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    ticker.start(100);

    QTimer::singleShot(std::chrono::milliseconds(args[quitAt + 1].toInt()), &app, &QCoreApplication::quit);
    const int status = app.exec();
    std::printf("ticks %d %.3f\n", ticks, maxGap * 1e3);
    return status;
}
