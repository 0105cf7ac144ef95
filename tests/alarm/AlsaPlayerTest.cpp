// SPDX-License-Identifier: GPL-3.0-or-later
// AlsaPlayer against ALSA itself, with private configurations in place of the machine's: a file
// plugin over the null device, which writes every frame the device is given to a new file for
// each opening; devices that are not there; and sound servers' plugins as the default device.

#include "AlsaPlayer.h"
#include "AlarmClip.h"
#include "WaveImage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// ALSA's configuration is read once and kept; each test reads its own afresh.
void UseAlsaConfig(const QString& path)
{
    if (path.isEmpty())
        unsetenv("ALSA_CONFIG_PATH");
    else
        setenv("ALSA_CONFIG_PATH", QFile::encodeName(path).constData(), 1);
    snd_config_update_free_global();
}

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Runs the event loop until the player has closed its device, for at most SECONDS.
bool WaitUntilDone(const AlsaPlayer& player, int seconds)
{
    const QDeadlineTimer deadline(seconds * 1000);
    while (player.Playing() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return !player.Playing();
}

class AlsaPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Clip = FindAlarmClip();
        ASSERT_FALSE(Clip.isEmpty());
        Samples = ParseWaveImage(Clip)->Samples.toByteArray();
    }
    void TearDown() override { UseAlsaConfig({}); }

    // The default device writes what it is given to Dir/out.raw, then out.raw.0001, ... for each
    // opening of it.
    void UseFileDevice()
    {
        const QString config = Dir.filePath("asound.conf");
        WriteFile(config,
            "pcm.!default {\n  type file\n  slave.pcm { type null }\n  format raw\n  truncate false\n  file "
            "\"" + QFile::encodeName(Dir.filePath("out.raw"))
                + "\"\n}\n");
        UseAlsaConfig(config);
    }

    // What each opening of the file device was given, in order.
    QList<QByteArray> Received() const
    {
        QList<QByteArray> received;
        QStringList names = QDir(Dir.path()).entryList({ "out.raw*" }, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            QFile file(Dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                received.append(file.readAll());
        }
        return received;
    }

    QTemporaryDir Dir;
    QByteArrayView Clip;
    QByteArray Samples;
};

TEST_F(AlsaPlayerTest, EachPlayHandsTheDeviceTheWholeClipOnceAndThenClosesIt)
{
    UseFileDevice();
    AlsaPlayer player;
    for (int play = 0; play < 2; ++play) {
        player.Play(Clip);
        EXPECT_TRUE(player.Playing());
        EXPECT_TRUE(WaitUntilDone(player, 20)) << "the device stays open after play " << play;
    }
    const QList<QByteArray> received = Received();
    ASSERT_EQ(received.size(), 2);
    for (const QByteArray& frames : received)
        EXPECT_TRUE(frames == Samples)
            << "the device was given " << frames.size() << " bytes, not the clip's " << Samples.size();
}

TEST_F(AlsaPlayerTest, APlayWhileOneIsOpenClosesItAndStartsAgainFromTheClipsStart)
{
    UseFileDevice();
    AlsaPlayer player;
    player.Play(Clip);
    ASSERT_TRUE(player.Playing());
    QCoreApplication::processEvents(); // the device opens
    ASSERT_TRUE(player.Playing());
    player.Play(Clip);
    ASSERT_TRUE(WaitUntilDone(player, 20));
    const QList<QByteArray> received = Received();
    ASSERT_EQ(received.size(), 2);
    EXPECT_TRUE(Samples.startsWith(received[0])) << "the first play was given something else";
    EXPECT_TRUE(received[1] == Samples) << "the second play did not get the whole clip from its start";
}

TEST_F(AlsaPlayerTest, ImagesThatAreNoSoundOpenNothing)
{
    UseFileDevice();
    AlsaPlayer player;
    const QByteArray header = Clip.first(44).toByteArray();
    for (const QByteArrayView image : { QByteArrayView(), QByteArrayView("RIFF"), QByteArrayView(header) }) {
        player.Play(image);
        EXPECT_FALSE(player.Playing());
    }
    EXPECT_TRUE(Received().isEmpty());
}

// A socket that takes connections and never answers, as a hung sound server does.
class SilentServer {
public:
    explicit SilentServer(const QString& path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        Socket = socket(AF_UNIX, SOCK_STREAM, 0);
        Listening = Socket >= 0 && bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && listen(Socket, 8) == 0;
    }
    ~SilentServer()
    {
        if (Socket >= 0)
            close(Socket);
    }
    bool Listening = false;

private:
    int Socket = -1;
};

// Devices that cannot play: the play call returns at once, the opening from the event loop gives
// up at once, and the next play (through a device that works) is heard as usual.
struct NoDevice {
    const char* Name;
    const char* Config; // the whole ALSA configuration
};

// Debian's own (pulseaudio's /etc/alsa/conf.d/99-pulse.conf): the default device becomes the
// PulseAudio plugin whenever a server seems to run, as a hung one does. Here there is no card.
constexpr const char* DebianPulseHook = R"(
pcm.!default { type hw card 7 }
hook_func.pulse_load_if_running {
    lib "libasound_module_conf_pulse.so"
    func "conf_pulse_hook_load_if_running"
}
@hooks [ { func pulse_load_if_running files [ "/usr/share/alsa/pulse-alsa.conf" ] errors false } ]
)";

void PrintTo(const NoDevice& device, std::ostream* out) { *out << device.Name; }

class AlsaPlayerNoDeviceTest : public AlsaPlayerTest, public testing::WithParamInterface<NoDevice> {};

TEST_P(AlsaPlayerNoDeviceTest, MeansSilenceWithoutAWait)
{
    const QString config = Dir.filePath("none.conf");
    WriteFile(config, GetParam().Config);
    UseAlsaConfig(config);
    // A server's plugin would connect here, and wait for an answer that never comes.
    const SilentServer server(Dir.filePath("native"));
    ASSERT_TRUE(server.Listening);
    setenv("PULSE_SERVER", QFile::encodeName("unix:" + Dir.filePath("native")).constData(), 1);

    AlsaPlayer player;
    QElapsedTimer call;
    call.start();
    player.Play(Clip);
    EXPECT_LT(call.elapsed(), 2000) << "the play call waited";
    EXPECT_TRUE(WaitUntilDone(player, 5));
    EXPECT_LT(call.elapsed(), 2000) << "the device's opening waited";
    unsetenv("PULSE_SERVER");

    UseFileDevice();
    player.Play(Clip);
    ASSERT_TRUE(WaitUntilDone(player, 20));
    ASSERT_EQ(Received().size(), 1);
    EXPECT_TRUE(Received()[0] == Samples);
}

INSTANTIATE_TEST_SUITE_P(Devices, AlsaPlayerNoDeviceTest,
    testing::Values(NoDevice { "CardNotThere", "pcm.!default { type hw card 7 }" },
        NoDevice { "NoSuchPlugin", "pcm.!default { type no_such_plugin }" },
        NoDevice { "PulseAudioPlugin", "pcm.!default { type pulse }" },
        NoDevice { "PipeWirePlugin", "pcm.!default { type pipewire }" },
        NoDevice { "ServerPluginBehindAName", "pcm.!default \"pulse\"\npcm.pulse { type pulse }" },
        NoDevice { "DebiansPulseHook", DebianPulseHook }),
    [](const testing::TestParamInfo<NoDevice>& info) { return std::string(info.param.Name); });

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
