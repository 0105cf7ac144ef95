// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QTimer>

#include <memory>
#include <vector>

class QSocketNotifier;
struct _snd_pcm;

// Plays RIFF/WAVE PCM images from memory through ALSA's default device, for machines where no
// sound server answers, without ever waiting for the device.
//
// The device is opened non-blocking on each play, from the event loop, and fed from the thread of the Qt
// event loop, whenever its poll descriptors say it has room; no thread is started. It is closed once the clip
// has sounded to its end, so nothing is held while nothing plays. A device that is absent or busy,
// or a default device that is a sound server's own plugin (which would lead back to the server
// that did not answer, and waits for it inside the open call), means silence.
class AlsaPlayer {
public:
    AlsaPlayer();
    ~AlsaPlayer();
    AlsaPlayer(const AlsaPlayer&) = delete;
    AlsaPlayer& operator=(const AlsaPlayer&) = delete;

    // Starts playing the image and returns at once. A play still sounding is stopped and the new
    // one starts from the beginning. The image's bytes must stay valid until it has been played.
    void Play(QByteArrayView wave);

    // Stops a play still sounding, at once.
    void Stop();

    // Whether a play is about to open the device or has it open.
    bool Playing() const { return Starting.isActive() || Pcm != nullptr; }

private:
    void Start();
    void Serve();
    void Feed();
    void FinishWhenSounded();
    void GiveUp();
    void WatchDevice(bool on);

    _snd_pcm* Pcm = nullptr;
    std::vector<std::unique_ptr<QSocketNotifier>> Notifiers;
    QTimer Starting; // opens the device for the play asked for
    QByteArrayView Wave; // that play's image
    QTimer Sounded; // closes the device once the last frames written have been heard
    QByteArrayView Samples; // the part of the clip not yet handed to the device
    unsigned FrameBytes = 1;
    unsigned Rate = 1;
};
