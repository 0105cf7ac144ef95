// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaledSkin.h"

#include <vector>

namespace {

// Where the edge before logical pixel `logical` falls among the device pixels.
int DeviceEdge(int logical, qreal ratio) { return qRound(logical * ratio); }

// For each device pixel along a side of `length` logical pixels, the logical
// pixel it shows.
std::vector<int> LogicalOf(int length, qreal ratio)
{
    std::vector<int> logical(static_cast<size_t>(DeviceEdge(length, ratio)));
    for (int k = 0; k < length; ++k)
        for (int d = DeviceEdge(k, ratio); d < DeviceEdge(k + 1, ratio); ++d)
            logical[static_cast<size_t>(d)] = k;
    return logical;
}

} // namespace

QImage SeeThroughKey(const QImage& skin, const QColor& key)
{
    QImage keyed = skin.convertToFormat(QImage::Format_ARGB32);
    const QRgb cut = key.rgb();
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            line[x] = line[x] == cut ? qRgba(0, 0, 0, 0) : line[x];
    }
    return keyed;
}

QPixmap ScaledSkin(const QImage& skin, qreal ratio)
{
    const QImage source = skin.convertToFormat(QImage::Format_ARGB32);
    const std::vector<int> columns = LogicalOf(source.width(), ratio);
    const std::vector<int> rows = LogicalOf(source.height(), ratio);
    QImage device(static_cast<int>(columns.size()), static_cast<int>(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < device.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(rows[static_cast<size_t>(y)]));
        auto* to = reinterpret_cast<QRgb*>(device.scanLine(y));
        for (int x = 0; x < device.width(); ++x)
            to[x] = from[columns[static_cast<size_t>(x)]];
    }
    device.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(device);
}

QBitmap SkinMask(const QPixmap& skin)
{
    const qreal ratio = skin.devicePixelRatio();
    QImage image = skin.toImage().convertToFormat(QImage::Format_ARGB32);
    if (ratio != 1) {
        // Each logical pixel is a block whose first device pixel holds its colour.
        const QSize size = skin.deviceIndependentSize().toSize();
        QImage logical(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                logical.setPixel(x, y, image.pixel(DeviceEdge(x, ratio), DeviceEdge(y, ratio)));
        image = logical;
    }
    return QBitmap::fromImage(image.createMaskFromColor(qRgba(0, 0, 0, 0), Qt::MaskInColor));
}
