// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayReach.h"
#include "TeardownWatch.h"
#include "Unit1.h"
#include "WindowPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmapCache>
#include <chrono>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    // Without a display the toolkit would abort with advice that does not help; say what is
    // missing instead, and end as a program that could not do its work.
    if (!DisplayReachable()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().c_str());
        return 1;
    }
    const DisplayPlatform display = ChooseDisplayPlatform();

    std::optional<QApplication> application(std::in_place, argc, argv);
    // The window holds each of its pictures itself for the whole run. Qt's pixmap cache would only
    // keep copies of them, and its clean-up timer would wake the idle program 30 s after start.
    QPixmapCache::setCacheLimit(0);
    QApplication::setApplicationName("Zantrel");
    QApplication::setApplicationVersion(ZANTREL_VERSION);
    QApplication::setDesktopFileName("zantrel");
    QApplication::setWindowIcon(QIcon(":/icon/zantrel.png"));

    int status = 0;
    {
        TBody Body([display](QWidget& window) { return MakeWindowPlatform(window, display); });
        Body.show();
        status = QApplication::exec();
    }
    // The program's own objects are gone; the toolkit's teardown is given a
    // few seconds, as "x" ends the program at once.
    {
        const TeardownWatch watch(std::chrono::seconds(5), status);
        application.reset();
    }
    return status;
}
