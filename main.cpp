// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayReach.h"
#include "Unit1.h"
#include "WindowPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmapCache>
#include <cstdio>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Ends the process now with STATUS, leaving the toolkit's platform to the
// system to close. As Qt 6.4's Wayland platform closes it waits for one of its
// event threads, which now and then, on a loaded machine, waits for ever in
// libwayland for a read that no other thread completes: the process would
// never end. The program's own objects are gone by then; what is left is the
// toolkit's, and the system frees it with the process.
[[noreturn]] void EndWithoutToolkitTeardown(int status)
{
#ifdef __SANITIZE_ADDRESS__
    // The leak check the sanitizer would make as the process ends normally.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the toolkit would abort with advice that does not help; say what is
    // missing instead, and end as a program that could not do its work.
    if (!DisplayReachable()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().c_str());
        return 1;
    }
    const DisplayPlatform display = ChooseDisplayPlatform();

    QApplication application(argc, argv);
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
        status = application.exec();
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        EndWithoutToolkitTeardown(status);
    return status;
}
