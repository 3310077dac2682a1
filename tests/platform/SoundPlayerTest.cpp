// The Qt sound player's opening checks. Nothing here plays a sound; playing
// is checked end-to-end on a private sound server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "platform/core/Errors.h"
#include "platform/services/RealSound.h"
#include "platform/services/SoundPlayer.h"
#include "platform/services/fakes/FakeServices.h"
#include "tests/support/WaveFile.h"

namespace {

// A short PCM WAV file: mono, 16 bits, 8000 samples a second, 0.1 s of silence.
QByteArray PcmWave()
{
    const QByteArray data(800 * 2, '\0');
    return testsupport::PcmWaveHeader(quint32(data.size()), 8000, 1) + data;
}

// `wave` with the little-endian field of `bytes` bytes at `offset` set to `value`.
QByteArray WithField(QByteArray wave, int offset, quint32 value, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i) wave[offset + i] = char((value >> (8 * i)) & 0xFF);
    return wave;
}

class SoundPlayer : public testing::Test {
protected:
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QString Fifo(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString Link(const char* name, const QString& target)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    // A WAV header followed by a hole up to `size` bytes.
    QString Sized(const char* name, qint64 size)
    {
        const QString path = Write(name, PcmWave());
        EXPECT_TRUE(QFile::resize(path, size));
        return path;
    }

    // The error text of opening `path`, or empty when it opened.
    QString OpenError(const QString& path)
    {
        player->SetFileName(path);
        try {
            player->Open();
        } catch (const plat::ESoundError& e) {
            EXPECT_FALSE(player->IsOpen());
            return QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(player->IsOpen());
        return {};
    }

    QTemporaryDir dir;
    plat::QtSoundFactory factory;
    std::unique_ptr<plat::ISoundPlayer> player = factory.CreatePlayer();
};

TEST_F(SoundPlayer, OpeningFailsAtOnceWithAClearText)
{
    struct Case {
        QString path;
        const char* says;
    };
    QByteArray floatWave = PcmWave();
    floatWave[20] = 3;  // IEEE float: not a format Qt's player takes
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.wav")), "不存在"},
        {dir.path(), "无法读取"},
        {Write("empty.wav", {}), "不是可播放的声音文件"},
        {Write("text.wav", "just some text, not a sound"), "不是可播放的声音文件"},
        {Write("float.wav", floatWave), "不是可播放的声音文件"},
        {Write("cut.wav", PcmWave().left(30)), "不是可播放的声音文件"},
        {Write("claims-more.wav", WithField(PcmWave(), 40, 0x7ffffff0)), "不完整"},
        {Write("channels.wav", WithField(PcmWave(), 22, 255, 2)), "不是可播放的声音文件"},
        {Write("rate.wav", WithField(PcmWave(), 24, 2'000'000'000)), "不是可播放的声音文件"},
        // Neither waits for a writer nor reads without end.
        {Fifo("fifo.wav"), "不是普通文件"},
        {Link("zero.wav", QStringLiteral("/dev/zero")), "不是普通文件"},
        // Over 64 MiB (a sparse file: nothing of it is read).
        {Sized("huge.wav", 64LL * 1024 * 1024 + 1), "太大（超过 64 MiB）"},
    };
    ::alarm(20);  // a FIFO opened for reading would wait for good
    for (const Case& c : cases) {
        const QString error = OpenError(c.path);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << c.path.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.path)) << "names the file";
    }
    ::alarm(0);
}

TEST_F(SoundPlayer, AGoodFileOpensWhereThereIsAnAudioOutput)
{
    const QString good = Write("good.wav", PcmWave());
    const QString error = OpenError(good);
    if (QMediaDevices::defaultAudioOutput().isNull())
        EXPECT_TRUE(error.contains(QStringLiteral("没有可用的音频输出设备"))) << error.toStdString();
    else
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // A file put right opens at the next opening: nothing of the broken one is kept.
    const QString path = Write("replaced.wav", WithField(PcmWave(), 40, 0x7ffffff0));
    EXPECT_TRUE(OpenError(path).contains(QStringLiteral("不完整")));
    Write("replaced.wav", PcmWave());
    const QString replaced = OpenError(path);
    EXPECT_FALSE(replaced.contains(QStringLiteral("不完整"))) << replaced.toStdString();
    EXPECT_EQ(replaced.isEmpty(), error.isEmpty()) << "opens as the good file does";
    // A stop lets the sound go: nothing stays open to be played again.
    if (error.isEmpty()) {
        ASSERT_TRUE(OpenError(good).isEmpty());
        player->Stop();
        EXPECT_FALSE(player->IsOpen());
    }
    // A failed opening closes what was open before.
    EXPECT_FALSE(OpenError(dir.filePath(QStringLiteral("missing.wav"))).isEmpty());
    EXPECT_FALSE(player->IsOpen());
}

// A sound that does not start playing is found after Play returned; it is
// reported in an error box that does not hold up the tick.
TEST(NamedSoundPlayer, ReportsASoundThatDidNotStartWithoutWaiting)
{
    plat::FakeServices fakes;
    plat::SoundPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
    ASSERT_EQ(fakes.sound.players.size(), 1u);
    ASSERT_TRUE(fakes.sound.players[0]->lateFailure);
    fakes.sound.players[0]->lateFailure(QStringLiteral("声音没有播放出来：call.wav"));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("声音没有播放出来：call.wav"));
    EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
}

}  // namespace
