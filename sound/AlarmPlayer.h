// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AlsaPlayer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>

struct pa_context;
struct pa_glib_mainloop;
struct pa_operation;
struct pa_stat_info;
struct pa_stream;

// Plays RIFF/WAVE PCM images from memory through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service), without ever waiting for it.
//
// Everything runs on the thread of the Qt event loop: libpulse's GLib main-loop adapter hooks into
// the GLib main context that Qt's event dispatcher runs on Linux, so no thread is started. If Qt
// runs without GLib (QT_NO_GLIB set), the player cannot be served and stays silent.
//
// The player connects to the server on the first play, not before, and again on the next play
// after the server went away. The first play on a connection hands the clip's samples to the
// server's sample cache, once; from then on each play is one request, and the server plays the
// clip by itself, with no writes and no timers here while it sounds. A play first ends the one
// before it, if that still sounds, so that the clip starts again from the beginning. While nothing
// plays, all the player holds on the server is the connection and the cached clip. A play that
// finds no server to connect to goes to ALSA's default device instead (AlsaPlayer). Whatever else
// fails (no device, a malformed image) is met by silence. A play the server could not begin soon
// after it was asked (a server that hangs, then goes on) is dropped, not heard late.
class AlarmPlayer {
public:
    AlarmPlayer();
    ~AlarmPlayer();
    AlarmPlayer(const AlarmPlayer&) = delete;
    AlarmPlayer& operator=(const AlarmPlayer&) = delete;

    // Starts playing the image and returns at once. A play still sounding is stopped and the new
    // one starts from the beginning. The image's bytes must stay valid for as long as the player.
    void Play(QByteArrayView wave);

    // Ends a play still sounding, then calls done from the event loop: once the server has taken
    // the request, and at the latest a moment later. A program about to end stops its sound this
    // way: the server would play the clip to its end after the program had gone.
    void Stop(std::function<void()> done);

private:
    void Connect();
    void Disconnect();
    // Takes the pending play one step further, if no answer from the server is awaited: upload
    // the clip, end the play before, make sure the server answers, then play. `answered` is true
    // when the server has just answered, so that it is known to be alive now.
    void Advance(bool answered);
    void Await(pa_operation* operation);
    void StartUpload();
    void CloseUpload();
    void WriteUpload(std::size_t bytes);
    bool TooLate() const;
    void Stopped();

    static void OnContextState(pa_context* context, void* self);
    static void OnUploadState(pa_stream* stream, void* self);
    static void OnUploadWrite(pa_stream* stream, std::size_t bytes, void* self);
    static void OnAnswered(pa_context* context, int success, void* self);
    static void OnStat(pa_context* context, const pa_stat_info* info, void* self);
    static void OnPlayed(pa_context* context, uint32_t sinkInput, void* self);
    static void OnStopped(pa_context* context, int success, void* self);

    pa_glib_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    QByteArray SampleName; // the clip's name in the server's sample cache
    QByteArrayView Cached; // the image whose samples the server holds under that name, if any
    pa_stream* Upload = nullptr; // the stream handing a clip's samples to the server
    QByteArrayView UploadImage; // that clip's image
    QByteArrayView Uploading; // its samples
    qsizetype Written = 0; // how many of them have been handed over
    QByteArrayView Pending; // the image to play once the server is ready for it
    QElapsedTimer Asked; // since the pending play was asked for
    QElapsedTimer PlayAsked; // since the play now being started was asked for
    bool Waiting = false; // an answer from the server is awaited before the next step
    uint32_t Sounding; // the server's playback of the last play, which may still sound
    std::function<void()> WhenStopped; // what Stop is to call
    QTimer StopWait; // how long Stop waits for the server at the most
    AlsaPlayer Alsa; // plays where no server answers
};
