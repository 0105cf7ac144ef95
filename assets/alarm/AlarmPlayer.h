#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>

#include <cstddef>

struct pa_context;
struct pa_glib_mainloop;
struct pa_stream;

// Plays RIFF/WAVE PCM images from memory through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service), without ever waiting for it.
//
// Everything runs on the thread of the Qt event loop: libpulse's GLib main-loop adapter hooks into
// the GLib main context that Qt's event dispatcher runs on Linux, so no thread is started. If Qt
// runs without GLib (QT_NO_GLIB set), the player cannot be served and stays silent.
//
// The player connects to the server on the first play, not before, and again on the next play
// after the server went away. Each play opens a playback stream of its own and closes it once the
// clip has been heard to its end; nothing stays open on the server while nothing plays. Whatever
// fails (no server, no device, a malformed image) is met by silence. A play the server could not
// begin soon after it was asked (a server that hangs, then goes on) is dropped, not heard late.
class AlarmPlayer {
public:
    AlarmPlayer();
    ~AlarmPlayer();
    AlarmPlayer(const AlarmPlayer&) = delete;
    AlarmPlayer& operator=(const AlarmPlayer&) = delete;

    // Starts playing the image and returns at once. A play still sounding is stopped and the new
    // one starts from the beginning. The image's bytes must stay valid until it has been played.
    void Play(QByteArrayView wave);

private:
    void Connect();
    void StartStream();
    void CloseStream();
    void Fill(std::size_t bytes);
    bool TooLate() const;

    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnStreamWrite(pa_stream* stream, std::size_t bytes, void* self);
    static void OnStreamDrained(pa_stream* stream, int success, void* self);

    pa_glib_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;
    QElapsedTimer Asked; // since the last play was asked for
    QByteArrayView Pending; // the image to play once the context is ready
    QByteArrayView Playing; // the image the open stream is playing
    qsizetype Written = 0; // how many of its sample bytes have been handed to the server
    qsizetype FrameBytes = 1;
};
