// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaPlayer.h"

#include "WaveImage.h"

#include <QSocketNotifier>

#include <alsa/asoundlib.h>
#include <poll.h>

#include <cstring>

namespace {

// How much sound the device holds ahead of the speaker: enough to ride over a busy moment of the
// GUI thread, and all of it written in the play call itself, so that the clip starts at once.
constexpr unsigned BufferMicroseconds = 200'000;

// Time past the last frame's expected end before the device is closed, for the device's own
// queue beyond what it reports.
constexpr int CloseMarginMs = 100;

snd_pcm_format_t SampleFormat(uint16_t bitsPerSample)
{
    switch (bitsPerSample) {
    case 8:
        return SND_PCM_FORMAT_U8;
    case 16:
        return SND_PCM_FORMAT_S16_LE;
    case 24:
        return SND_PCM_FORMAT_S24_3LE;
    case 32:
        return SND_PCM_FORMAT_S32_LE;
    default:
        return SND_PCM_FORMAT_UNKNOWN;
    }
}

// Whether the default device is PulseAudio's or PipeWire's ALSA plugin. This player is for when
// the sound server did not answer; those plugins would take the sound back to it, and their open
// call waits for the server to answer (without end, if it hangs).
bool DefaultIsSoundServer()
{
    snd_config_t* top = nullptr;
    if (snd_config_update_ref(&top) < 0)
        return false;
    bool server = false;
    snd_config_t* definition = nullptr;
    if (snd_config_search_definition(top, "pcm", "default", &definition) >= 0) {
        snd_config_t* type = nullptr;
        const char* name = nullptr;
        if (snd_config_search(definition, "type", &type) >= 0 && snd_config_get_string(type, &name) >= 0)
            server = std::strcmp(name, "pulse") == 0 || std::strcmp(name, "pipewire") == 0;
        snd_config_delete(definition);
    }
    snd_config_unref(top);
    return server;
}

// ALSA's own error messages (no card, no such device) would go to standard error; the program
// reports nothing.
void Silent(const char*, int, const char*, int, const char*, ...) {}

} // namespace

AlsaPlayer::AlsaPlayer()
{
    snd_lib_error_set_handler(Silent);
    Sounded.setSingleShot(true);
    QObject::connect(&Sounded, &QTimer::timeout, [this] { Stop(); });
    Starting.setSingleShot(true);
    QObject::connect(&Starting, &QTimer::timeout, [this] { Start(); });
}

AlsaPlayer::~AlsaPlayer() { Stop(); }

void AlsaPlayer::Play(QByteArrayView wave)
{
    Stop();
    const std::optional<WaveImage> image = ParseWaveImage(wave);
    if (!image || image->Samples.isEmpty())
        return;
    // Opened from the event loop, right after: the first opening reads ALSA's whole configuration,
    // which takes tens of milliseconds.
    Wave = wave;
    Starting.start(0);
}

void AlsaPlayer::Start()
{
    const std::optional<WaveImage> image = ParseWaveImage(Wave);
    Wave = {};
    if (!image)
        return;
    const snd_pcm_format_t format = SampleFormat(image->BitsPerSample);
    if (format == SND_PCM_FORMAT_UNKNOWN || DefaultIsSoundServer())
        return;
    // Non-blocking: a busy device refuses at once rather than making the open wait for it.
    if (snd_pcm_open(&Pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        Pcm = nullptr;
        return;
    }
    if (snd_pcm_set_params(Pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, image->Channels, image->SampleRate, 1,
            BufferMicroseconds)
        < 0) {
        Stop();
        return;
    }
    Samples = image->Samples;
    FrameBytes = unsigned(image->Channels) * (image->BitsPerSample / 8u);
    Rate = image->SampleRate;

    const int count = snd_pcm_poll_descriptors_count(Pcm);
    std::vector<pollfd> descriptors(std::size_t(count > 0 ? count : 0));
    if (count <= 0 || snd_pcm_poll_descriptors(Pcm, descriptors.data(), unsigned(count)) != count) {
        Stop();
        return;
    }
    for (const pollfd& descriptor : descriptors) {
        for (const auto& [events, type] :
            { std::pair { POLLIN, QSocketNotifier::Read }, std::pair { POLLOUT, QSocketNotifier::Write } }) {
            if ((descriptor.events & events) == 0)
                continue;
            auto notifier = std::make_unique<QSocketNotifier>(descriptor.fd, type);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { Serve(); });
            Notifiers.push_back(std::move(notifier));
        }
    }
    Feed(); // the first buffer now, which starts the device
}

void AlsaPlayer::Stop()
{
    Starting.stop();
    Wave = {};
    Sounded.stop();
    Notifiers.clear();
    if (Pcm != nullptr) {
        snd_pcm_drop(Pcm);
        snd_pcm_close(Pcm);
        Pcm = nullptr;
    }
    Samples = {};
}

void AlsaPlayer::WatchDevice(bool on)
{
    for (const std::unique_ptr<QSocketNotifier>& notifier : Notifiers)
        notifier->setEnabled(on);
}

// A poll descriptor is ready: what it means is the device's to say (some devices signal through a
// timer or a pipe, whose event must be taken to be cleared).
void AlsaPlayer::Serve()
{
    const int count = snd_pcm_poll_descriptors_count(Pcm);
    std::vector<pollfd> descriptors(std::size_t(count > 0 ? count : 0));
    if (count <= 0 || snd_pcm_poll_descriptors(Pcm, descriptors.data(), unsigned(count)) != count) {
        GiveUp();
        return;
    }
    poll(descriptors.data(), descriptors.size(), 0);
    unsigned short events = 0;
    if (snd_pcm_poll_descriptors_revents(Pcm, descriptors.data(), unsigned(count), &events) < 0) {
        GiveUp();
        return;
    }
    if ((events & (POLLOUT | POLLERR)) != 0)
        Feed();
}

void AlsaPlayer::Feed()
{
    while (!Samples.isEmpty()) {
        snd_pcm_sframes_t written
            = snd_pcm_writei(Pcm, Samples.data(), snd_pcm_uframes_t(Samples.size()) / FrameBytes);
        if (written == -EAGAIN || written == 0)
            return; // full: the poll descriptors say when there is room again
        if (written < 0) {
            // An underrun after a stall of the GUI thread, or a suspended device: pick up where
            // the clip was. Anything else ends the play.
            if (snd_pcm_recover(Pcm, int(written), 1) < 0) {
                GiveUp();
                return;
            }
            continue;
        }
        Samples = Samples.sliced(qsizetype(written) * FrameBytes);
    }
    FinishWhenSounded();
}

// Ends the play from the event loop, soon: this may be running in one of the notifiers' handlers,
// which must not delete the notifier itself.
void AlsaPlayer::GiveUp()
{
    WatchDevice(false);
    Samples = {};
    Sounded.start(0);
}

void AlsaPlayer::FinishWhenSounded()
{
    WatchDevice(false);
    // A clip shorter than the start threshold has not started the device yet.
    if (snd_pcm_state(Pcm) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(Pcm);
    snd_pcm_sframes_t queued = 0;
    if (snd_pcm_delay(Pcm, &queued) < 0 || queued < 0)
        queued = 0;
    Sounded.start(int(queued * 1000 / Rate) + CloseMarginMs);
}
