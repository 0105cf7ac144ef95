#include "Unit1.h"
#include "WindowPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmapCache>

int main(int argc, char** argv)
{
    const DisplayPlatform display = ChooseDisplayPlatform();

    QApplication application(argc, argv);
    // The window holds each of its pictures itself for the whole run. Qt's pixmap cache would only
    // keep copies of them, and its clean-up timer would wake the idle program 30 s after start.
    QPixmapCache::setCacheLimit(0);
    QApplication::setApplicationName("Zantrel");
    QApplication::setApplicationVersion(ZANTREL_VERSION);
    QApplication::setDesktopFileName("zantrel");
    QApplication::setWindowIcon(QIcon(":/icon/zantrel.png"));

    TBody Body([display](QWidget& window) { return MakeWindowPlatform(window, display); });
    Body.show();
    return application.exec();
}
