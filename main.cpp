#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // Wayland lets no client place itself or stay on top: run through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication application(argc, argv);
    QApplication::setApplicationName("Zantrel");
    QApplication::setApplicationVersion(ZANTREL_VERSION);
    QApplication::setDesktopFileName("zantrel");
    QApplication::setWindowIcon(QIcon(":/icon/zantrel.png"));

    TBody Body;
    Body.show();
    return application.exec();
}
