// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmClip.h"

#include "WaveImage.h"

#include <QResource>

QByteArrayView FindWaveResource(const QString& path)
{
    const QResource resource(path);
    // A compressed resource would have to be unpacked into a copy; the clip is stored as it is.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.data() == nullptr)
        return {};
    const QByteArrayView image(resource.data(), resource.size());
    if (!ParseWaveImage(image))
        return {};
    return image;
}

QByteArrayView FindAlarmClip() { return FindWaveResource(QStringLiteral(":/alarm/alarm.wav")); }
