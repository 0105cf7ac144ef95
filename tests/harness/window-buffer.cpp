// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the widget's window on the session's display as the program does, and
// reads back the buffer that the toolkit hands the compositor, for a compositor
// that takes no screenshot for its clients. For each skin in turn (dark, red,
// blue, dark again) it prints one line:
//
//   SKIN WIDTHxHEIGHT with alpha|without alpha, see-through N of K key pixels, M wrong
//
// N pixels of alpha 0, K the skin's lime pixels, M pixels whose alpha is not 0
// on a lime pixel of the skin and 255 elsewhere. Exits 0 when every skin's
// buffer has an alpha channel and no wrong pixel, 1 otherwise.
#include "Unit1.h"
#include "WindowPlatform.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>

#include <cstdio>

namespace {

// Lets the toolkit paint and hand its buffer over.
void Settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool CheckBuffer(TBody& body, const char* name, const char* skinResource)
{
    Settle(500);
    const QImage buffer = body.backingStore()->handle()->toImage();
    const QImage skin(QString::fromLatin1(skinResource));
    int seeThrough = 0, keyed = 0, wrong = 0;
    for (int y = 0; y < skin.height() && !buffer.isNull(); ++y)
        for (int x = 0; x < skin.width(); ++x) {
            const bool lime = skin.pixel(x, y) == qRgb(0, 255, 0);
            const int alpha = qAlpha(buffer.pixel(x, y));
            keyed += lime;
            seeThrough += alpha == 0;
            wrong += alpha != (lime ? 0 : 255);
        }
    std::printf("%s %dx%d %s, see-through %d of %d key pixels, %d wrong\n", name, buffer.width(),
        buffer.height(), buffer.hasAlphaChannel() ? "with alpha" : "without alpha", seeThrough, keyed, wrong);
    return buffer.hasAlphaChannel() && buffer.size() == skin.size() && keyed > 0 && wrong == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const DisplayPlatform display = ChooseDisplayPlatform();
    QApplication application(argc, argv);
    TBody body([display](QWidget& window) { return MakeWindowPlatform(window, display); });
    body.show();
    QElapsedTimer waited;
    waited.start();
    while (!(body.windowHandle() && body.windowHandle()->isExposed()) && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!body.windowHandle()->isExposed()) {
        std::fprintf(stderr, "window-buffer: the window was not shown within 20 s\n");
        return 1;
    }
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    bool good = CheckBuffer(body, "dark", ":/artwork/skin0.bmp");
    body.bskin1Click();
    good = CheckBuffer(body, "red", ":/artwork/skin1.bmp") && good;
    body.bskin2Click();
    good = CheckBuffer(body, "blue", ":/artwork/skin2.bmp") && good;
    body.bskin0Click();
    good = CheckBuffer(body, "dark-again", ":/artwork/skin0.bmp") && good;
    return good ? 0 : 1;
}
