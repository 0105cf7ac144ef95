// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmPlayer.h"

#include "WaveImage.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <glib.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/glib-mainloop.h>
#include <pulse/introspect.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <utility>

namespace {

// How long a play may wait for the server to begin it. A sound heard later than this no longer
// marks its moment; the next ring asks again.
constexpr qint64 MostStartDelayMs = 1000;

// How long Stop waits for the server to take its request.
constexpr int MostStopDelayMs = 250;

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

// An upload given up while the server was still creating its stream: closed as soon as it
// exists, then released, so that it never sits open on the server.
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
    : Sounding(PA_INVALID_INDEX)
{
    // libpulse's events are served by the GLib main context of this thread, which Qt's event
    // loop runs only when its dispatcher is the GLib one.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib"))
        Loop = pa_glib_mainloop_new(g_main_context_get_thread_default());
    // One name for this program's clip: every run of it shares one entry of the cache, which the
    // next upload replaces.
    const QString name = QCoreApplication::applicationName();
    SampleName
        = (name.isEmpty() ? QStringLiteral("alarm") : name.toLower() + QStringLiteral("-alarm")).toUtf8();
    StopWait.setSingleShot(true);
    QObject::connect(&StopWait, &QTimer::timeout, [this] { Stopped(); });
}

AlarmPlayer::~AlarmPlayer()
{
    Disconnect();
    if (Loop != nullptr)
        pa_glib_mainloop_free(Loop);
}

void AlarmPlayer::Play(QByteArrayView wave)
{
    if (Loop == nullptr || !ParseWaveImage(wave))
        return;
    Alsa.Stop();
    Pending = wave;
    Asked.start();
    const pa_context_state_t state = Context != nullptr ? pa_context_get_state(Context) : PA_CONTEXT_FAILED;
    if (state == PA_CONTEXT_READY)
        Advance(false);
    else if (!PA_CONTEXT_IS_GOOD(state))
        Connect(); // the play goes on once the connection is ready
}

void AlarmPlayer::Stop(std::function<void()> done)
{
    Alsa.Stop();
    Pending = {};
    WhenStopped = std::move(done);
    if (Context != nullptr && Sounding != PA_INVALID_INDEX
        && pa_context_get_state(Context) == PA_CONTEXT_READY) {
        if (pa_operation* kill = pa_context_kill_sink_input(Context, Sounding, OnStopped, this)) {
            pa_operation_unref(kill);
            Sounding = PA_INVALID_INDEX;
            StopWait.start(MostStopDelayMs);
            return;
        }
    }
    // Called from the event loop, as when the server answers.
    StopWait.start(0);
}

void AlarmPlayer::Stopped()
{
    StopWait.stop();
    if (const std::function<void()> done = std::exchange(WhenStopped, nullptr))
        done();
}

void AlarmPlayer::Connect()
{
    Disconnect();
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    Context = pa_context_new(pa_glib_mainloop_get_api(Loop), name.isEmpty() ? "Alarm" : name.constData());
    if (Context == nullptr)
        return;
    pa_context_set_state_callback(Context, OnContextState, this);
    // Never spawn a server of our own. The connection completes in the event loop; a failure
    // may be reported at once, through OnContextState.
    pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

// Forgets everything that belonged to the connection: a new server has an empty cache.
void AlarmPlayer::Disconnect()
{
    CloseUpload();
    Cached = {};
    Sounding = PA_INVALID_INDEX;
    Waiting = false;
    if (Context == nullptr)
        return;
    pa_context_set_state_callback(Context, nullptr, nullptr);
    pa_context_disconnect(Context);
    pa_context_unref(Context);
    Context = nullptr;
}

bool AlarmPlayer::TooLate() const { return Asked.elapsed() > MostStartDelayMs; }

void AlarmPlayer::Advance(bool answered)
{
    if (Waiting || Pending.isEmpty())
        return;
    if (TooLate()) {
        Pending = {};
        return;
    }
    if (Cached.data() != Pending.data() || Cached.size() != Pending.size()) {
        StartUpload();
    } else if (Sounding != PA_INVALID_INDEX) {
        // The server answers even when that play has ended by itself, which is the usual case.
        Await(pa_context_kill_sink_input(Context, Sounding, OnAnswered, this));
        Sounding = PA_INVALID_INDEX;
    } else if (!answered) {
        // A server that has stopped answering would take the play in and begin it whenever it
        // goes on: ask something first, and play only once it has answered in time.
        Await(pa_context_stat(Context, OnStat, this));
    } else {
        PlayAsked = Asked;
        Pending = {};
        Await(pa_context_play_sample_with_proplist(
            Context, SampleName.constData(), nullptr, PA_VOLUME_NORM, nullptr, OnPlayed, this));
    }
}

void AlarmPlayer::Await(pa_operation* operation)
{
    if (operation == nullptr) {
        Pending = {};
        return;
    }
    Waiting = true;
    pa_operation_unref(operation);
}

void AlarmPlayer::StartUpload()
{
    const std::optional<WaveImage> image = ParseWaveImage(Pending);
    const pa_sample_spec format { SampleFormat(image->BitsPerSample), image->SampleRate,
        uint8_t(image->Channels) };
    if (!pa_sample_spec_valid(&format)) {
        Pending = {};
        return;
    }
    const qsizetype frameBytes = qsizetype(pa_frame_size(&format));
    const qsizetype length = image->Samples.size() - image->Samples.size() % frameBytes;
    if (length == 0) {
        Pending = {};
        return;
    }
    Upload = pa_stream_new(Context, SampleName.constData(), &format, nullptr);
    if (Upload == nullptr) {
        Pending = {};
        return;
    }
    UploadImage = Pending;
    Uploading = image->Samples.first(length);
    Written = 0;
    pa_stream_set_state_callback(Upload, OnUploadState, this);
    pa_stream_set_write_callback(Upload, OnUploadWrite, this);
    Waiting = true;
    Cached = {};
    if (pa_stream_connect_upload(Upload, std::size_t(length)) < 0) {
        CloseUpload();
        Pending = {};
    }
}

void AlarmPlayer::CloseUpload()
{
    if (Upload == nullptr)
        return;
    pa_stream_set_write_callback(Upload, nullptr, nullptr);
    if (pa_stream_get_state(Upload) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(Upload, CloseWhenCreated, nullptr);
    } else {
        pa_stream_set_state_callback(Upload, nullptr, nullptr);
        if (pa_stream_get_state(Upload) == PA_STREAM_READY)
            pa_stream_disconnect(Upload);
        pa_stream_unref(Upload);
    }
    Upload = nullptr;
    UploadImage = {};
    Uploading = {};
    Written = 0;
    Waiting = false;
}

void AlarmPlayer::WriteUpload(std::size_t bytes)
{
    const qsizetype count = std::min(qsizetype(bytes), Uploading.size() - Written);
    if (count > 0) {
        pa_stream_write(Upload, Uploading.data() + Written, std::size_t(count), nullptr, 0, PA_SEEK_RELATIVE);
        Written += count;
    }
    if (Written == Uploading.size()) {
        pa_stream_set_write_callback(Upload, nullptr, nullptr);
        pa_stream_finish_upload(Upload); // the server ends the stream once it holds the clip
    }
}

void AlarmPlayer::OnContextState(pa_context* context, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        player->Advance(true);
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        // The server is gone or was never there: this play goes to ALSA; the next one tries the
        // server again.
        player->CloseUpload();
        if (!player->Pending.isEmpty() && !player->TooLate())
            player->Alsa.Play(player->Pending);
        player->Pending = {};
    }
}

void AlarmPlayer::OnUploadState(pa_stream* stream, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    if (stream != player->Upload)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_TERMINATED && player->Written == player->Uploading.size()) {
        const QByteArrayView uploaded = player->UploadImage;
        player->CloseUpload();
        player->Cached = uploaded;
        player->Advance(true);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        player->CloseUpload();
        player->Pending = {};
    }
}

void AlarmPlayer::OnUploadWrite(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    if (stream == player->Upload)
        player->WriteUpload(bytes);
}

void AlarmPlayer::OnAnswered(pa_context*, int, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    player->Waiting = false;
    player->Advance(true);
}

void AlarmPlayer::OnStat(pa_context*, const pa_stat_info*, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    player->Waiting = false;
    player->Advance(true);
}

void AlarmPlayer::OnPlayed(pa_context* context, uint32_t sinkInput, void* self)
{
    auto* player = static_cast<AlarmPlayer*>(self);
    player->Waiting = false;
    if (sinkInput == PA_INVALID_INDEX) {
        // Another client may have taken the clip out of the cache: the next play hands it over
        // again.
        if (pa_context_errno(context) == PA_ERR_NOENTITY)
            player->Cached = {};
    } else if (player->PlayAsked.elapsed() > MostStartDelayMs) {
        // The server stopped between its last answer and this play: end the play it began late.
        if (pa_operation* kill = pa_context_kill_sink_input(context, sinkInput, nullptr, nullptr))
            pa_operation_unref(kill);
    } else {
        player->Sounding = sinkInput;
    }
    player->Advance(true);
}

void AlarmPlayer::OnStopped(pa_context*, int, void* self) { static_cast<AlarmPlayer*>(self)->Stopped(); }
