// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// The alarm clip held in the program: a whole RIFF/WAVE file image, viewed in place in the
// program's memory (never copied, never freed). Empty when the clip is missing or is not a
// well-formed uncompressed PCM image.
QByteArrayView FindAlarmClip();

// The same lookup for any resource path: the resource's bytes in place if it is stored
// uncompressed and holds a well-formed PCM RIFF/WAVE image, otherwise empty.
QByteArrayView FindWaveResource(const QString& path);
