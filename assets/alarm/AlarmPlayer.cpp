#include "AlarmPlayer.h"

#include "WaveImage.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <glib.h>
#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

namespace {

// How much sound the server keeps queued ahead of the speaker: small, so that a play is heard
// within a few tens of milliseconds, yet large enough to ride over a busy moment of the GUI thread.
constexpr pa_usec_t TargetLatency = 40 * PA_USEC_PER_MSEC;

// How long a play may wait for the server to begin it. A sound heard later than this no longer
// marks its moment; the next ring asks again.
constexpr qint64 MostStartDelayMs = 1000;

pa_sample_format_t SampleFormat(uint16_t bitsPerSample)
{
    switch (bitsPerSample) {
    case 8:
        return PA_SAMPLE_U8;
    case 16:
        return PA_SAMPLE_S16LE;
    case 24:
        return PA_SAMPLE_S24LE;
    case 32:
        return PA_SAMPLE_S32LE;
    default:
        return PA_SAMPLE_INVALID;
    }
}

// A stream given up while the server was still creating it: closed as soon as it exists, then
// released, so that it never sits open on the server.
void CloseWhenCreated(pa_stream* stream, void*)
{
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pa_stream_disconnect(stream);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        break;
    default:
        break;
    }
}

} // namespace

AlarmPlayer::AlarmPlayer()
{
    // libpulse's events are served by the GLib main context of this thread, which Qt's event
    // loop runs only when its dispatcher is the GLib one.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib"))
        Loop = pa_glib_mainloop_new(g_main_context_get_thread_default());
}

AlarmPlayer::~AlarmPlayer()
{
    CloseStream();
    if (Context != nullptr) {
        pa_context_set_state_callback(Context, nullptr, nullptr);
        pa_context_disconnect(Context);
        pa_context_unref(Context);
    }
    if (Loop != nullptr)
        pa_glib_mainloop_free(Loop);
}

void AlarmPlayer::Play(QByteArrayView wave)
{
    if (Loop == nullptr || !ParseWaveImage(wave))
        return;
    CloseStream();
    Pending = wave;
    Asked.start();
    const pa_context_state_t state = Context != nullptr ? pa_context_get_state(Context) : PA_CONTEXT_FAILED;
    if (state == PA_CONTEXT_READY)
        StartStream();
    else if (!PA_CONTEXT_IS_GOOD(state))
        Connect(); // the play starts once the connection is ready
}

void AlarmPlayer::Connect()
{
    if (Context != nullptr) {
        pa_context_set_state_callback(Context, nullptr, nullptr);
        pa_context_unref(Context);
    }
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    Context = pa_context_new(pa_glib_mainloop_get_api(Loop), name.isEmpty() ? "Alarm" : name.constData());
    if (Context == nullptr)
        return;
    pa_context_set_state_callback(Context, OnContextState, this);
    // Never spawn a server of our own. The connection completes in the event loop; a failure
    // may be reported at once, through OnContextState.
    pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

void AlarmPlayer::StartStream()
{
    const std::optional<WaveImage> image = ParseWaveImage(Pending);
    Pending = {};
    if (!image)
        return;
    const pa_sample_spec format { SampleFormat(image->BitsPerSample), image->SampleRate,
        uint8_t(image->Channels) };
    if (!pa_sample_spec_valid(&format))
        return;
    Stream = pa_stream_new(Context, "Alarm", &format, nullptr);
    if (Stream == nullptr)
        return;
    Playing = image->Samples;
    Written = 0;
    FrameBytes = qsizetype(pa_frame_size(&format));
    pa_stream_set_state_callback(Stream, OnStreamState, this);
    pa_stream_set_write_callback(Stream, OnStreamWrite, this);

    const uint32_t serverDefault = uint32_t(-1);
    const pa_buffer_attr buffer { serverDefault, uint32_t(pa_usec_to_bytes(TargetLatency, &format)),
        serverDefault, serverDefault, serverDefault };
    if (pa_stream_connect_playback(Stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        CloseStream();
}

void AlarmPlayer::CloseStream()
{
    if (Stream == nullptr)
        return;
    pa_stream_set_write_callback(Stream, nullptr, nullptr);
    if (pa_stream_get_state(Stream) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(Stream, CloseWhenCreated, nullptr);
    } else {
        pa_stream_set_state_callback(Stream, nullptr, nullptr);
        if (pa_stream_get_state(Stream) == PA_STREAM_READY)
            pa_stream_disconnect(Stream);
        pa_stream_unref(Stream);
    }
    Stream = nullptr;
    Playing = {};
    Written = 0;
}

bool AlarmPlayer::TooLate() const { return Asked.elapsed() > MostStartDelayMs; }

void AlarmPlayer::Fill(std::size_t bytes)
{
    if (Written == 0 && TooLate()) {
        CloseStream();
        return;
    }
    qsizetype count = std::min(qsizetype(bytes), Playing.size() - Written);
    count -= count % FrameBytes;
    if (count > 0) {
        pa_stream_write(Stream, Playing.data() + Written, std::size_t(count), nullptr, 0, PA_SEEK_RELATIVE);
        Written += count;
    }
    if (Written < Playing.size())
        return;
    // All of it is queued: wait until the server has played it, then close the stream.
    pa_stream_set_write_callback(Stream, nullptr, nullptr);
    if (pa_operation* drain = pa_stream_drain(Stream, OnStreamDrained, this))
        pa_operation_unref(drain);
    else
        CloseStream();
}

void AlarmPlayer::OnContextState(pa_context* context, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        if (!player->Pending.isEmpty() && player->TooLate())
            player->Pending = {};
        else if (!player->Pending.isEmpty())
            player->StartStream();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        // The server is gone or was never there: this play is lost; the next one reconnects.
        player->CloseStream();
        player->Pending = {};
    }
}

void AlarmPlayer::OnStreamState(pa_stream* stream, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    if (stream == player->Stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        player->CloseStream();
}

void AlarmPlayer::OnStreamWrite(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    if (stream == player->Stream)
        player->Fill(bytes);
}

void AlarmPlayer::OnStreamDrained(pa_stream* stream, int, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    if (stream == player->Stream)
        player->CloseStream();
}
