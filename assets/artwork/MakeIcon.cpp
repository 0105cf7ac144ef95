// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon, a small dark clock face with a red countdown wedge
// on a rounded gradient tile, as 128 and 48 pixel PNG files into the folder given.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

// Drawn in a 128-unit square and scaled to the size asked for.
constexpr double DesignSize = 128;

QPainterPath TileOutline()
{
    // The widget's shape: a generous top-left curve, the other corners rounded gently.
    const double left = 6, top = 6, right = 122, bottom = 122;
    const double big = 34, small = 16;
    QPainterPath path;
    path.moveTo(left, top + big);
    path.arcTo(left, top, 2 * big, 2 * big, 180, -90);
    path.lineTo(right - small, top);
    path.arcTo(right - 2 * small, top, 2 * small, 2 * small, 90, -90);
    path.lineTo(right, bottom - small);
    path.arcTo(right - 2 * small, bottom - 2 * small, 2 * small, 2 * small, 0, -90);
    path.lineTo(left + small, bottom);
    path.arcTo(left, bottom - 2 * small, 2 * small, 2 * small, 270, -90);
    path.closeSubpath();
    return path;
}

void PaintTile(QPainter& painter)
{
    // The dark skin's gradient: a light band in the middle and a highlight at the bottom edge.
    QLinearGradient skin(0, 6, 0, 122);
    skin.setColorAt(0.00, QColor(10, 10, 10));
    skin.setColorAt(0.47, QColor(88, 88, 88));
    skin.setColorAt(0.85, QColor(0, 0, 0));
    skin.setColorAt(0.94, QColor(20, 20, 20));
    skin.setColorAt(1.00, QColor(82, 82, 82));
    painter.setPen(QPen(QColor(120, 120, 120, 170), 2));
    painter.setBrush(skin);
    painter.drawPath(TileOutline());
}

void PaintClockFace(QPainter& painter)
{
    const QPointF centre(64, 66);

    // The time still to run, from twelve o'clock round to four.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPie(QRectF(centre.x() - 29, centre.y() - 29, 58, 58), 90 * 16, -120 * 16);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(centre, 37, 37);

    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.save();
        painter.translate(centre);
        painter.rotate(90 * quarter);
        painter.drawLine(QPointF(0, -30), QPointF(0, -24));
        painter.restore();
    }

    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, QPointF(centre.x() + 22, centre.y() + 12.7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(centre, 2.5, 2.5);
}

QImage PaintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / DesignSize, size / DesignSize);
    PaintTile(painter);
    PaintClockFace(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
        return 1;
    }
    const struct {
        int Size;
        const char* Name;
    } icons[] = { { 128, "zantrel.png" }, { 48, "zantrel-48.png" } };
    for (const auto& icon : icons) {
        const QString path = folder + '/' + QString::fromLatin1(icon.Name);
        if (!PaintIcon(icon.Size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
