// The sound players over Qt Multimedia, built as a module of their own that
// the program loads the first time a sound file is opened (RealSound.cpp):
// Qt Multimedia and the codec and sound-server libraries it brings stay out
// of the program's start and out of its memory until then.
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>
#include <QWaveDecoder>
#include <memory>

#include "platform/core/Errors.h"
#include "platform/files/KeptFile.h"
#include "platform/services/RealSound.h"

namespace plat {
namespace {

// How long a sound may take to start playing before it counts as silent.
constexpr int kStartWithinMs = 1500;
// How long the output stream stays after it has taken a sound's last byte:
// the sound server plays what it holds to the end before the stream goes.
constexpr int kPlayOutMs = 2000;
// The largest sound file opened: over six minutes of CD-quality sound, far
// more than an alarm needs, and a bound on what a player holds in memory.
constexpr qint64 kMaxSoundBytes = 64LL * 1024 * 1024;

// A player of one WAV file. Open reads and checks the whole file at once,
// every time anew: that it is a plain file of at most kMaxSoundBytes (read
// without blocking), is a PCM WAV file whose data is all there, in a format
// the output device takes, and that there is an output. Nothing of an
// earlier opening is kept, so a file put right plays at the next opening,
// and the output is looked up again (after the sound server came back, say).
// Each Play makes a fresh output stream; one that has not started playing
// after a moment is reported as failed. The sound's data is let go as soon
// as it has played to its end, is stopped, or fails: a player at rest holds
// no sound.
class QtSoundPlayer : public ISoundPlayer {
public:
    QtSoundPlayer()
    {
        startCheck_.setSingleShot(true);
        startCheck_.setInterval(kStartWithinMs);
        QObject::connect(&startCheck_, &QTimer::timeout, [this] { CheckStarted(); });
        // Out of the output stream's own signal, which must not destroy it.
        playedOut_.setSingleShot(true);
        playedOut_.setInterval(kPlayOutMs);
        QObject::connect(&playedOut_, &QTimer::timeout, [this] { ReleaseIfPlayedOut(); });
    }

    void SetFileName(const QString& path) override { fileName_ = path; }
    QString FileName() const override { return fileName_; }
    void OnLateFailure(std::function<void(const QString&)> report) override { report_ = std::move(report); }

    void Open() override
    {
        Close();
        KeptFile::ReadResult file = KeptFile::Read(fileName_, kMaxSoundBytes);
        switch (file.failure) {
        case KeptFile::Failure::None: break;
        case KeptFile::Failure::Missing: Fail(QStringLiteral("声音文件不存在：%1").arg(fileName_));
        case KeptFile::Failure::TooLarge:
            Fail(QStringLiteral("声音文件太大（超过 %1 MiB），不能用作提示音：%2")
                     .arg(kMaxSoundBytes / (1024 * 1024))
                     .arg(fileName_));
        case KeptFile::Failure::NotPlainFile:
        case KeptFile::Failure::Unreadable: Fail(QStringLiteral("无法读取声音文件：%1").arg(file.error));
        }
        QByteArray bytes = std::move(file.bytes);
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        QWaveDecoder decoder(&source);
        if (!decoder.open(QIODevice::ReadOnly) || !PlausibleFormat(decoder.audioFormat()) || decoder.size() <= 0)
            Fail(QStringLiteral("不是可播放的声音文件（需要 PCM 编码的 WAV 文件）：%1").arg(fileName_));
        // One block of the size the header gives, never more than the file holds.
        const qint64 claimed = decoder.size();
        QByteArray pcm = claimed <= bytes.size() ? decoder.read(claimed) : QByteArray();
        if (pcm.size() < claimed)
            Fail(QStringLiteral("声音文件不完整（文件头所说的数据比文件里的多）：%1").arg(fileName_));
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) Fail(QStringLiteral("没有可用的音频输出设备，无法播放：%1").arg(fileName_));
        if (!output.isFormatSupported(decoder.audioFormat()))
            Fail(QStringLiteral("音频输出设备不能播放这种格式的声音：%1").arg(fileName_));
        format_ = decoder.audioFormat();
        output_ = output;
        pcm_ = std::move(pcm);
        open_ = true;
    }

    bool IsOpen() const override { return open_; }

    // Returns at once; the sound plays once from its beginning. A sound still
    // playing starts again.
    void Play() override
    {
        if (!open_) return;
        StopStream();
        sink_ = std::make_unique<QAudioSink>(output_, format_);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, [this](QAudio::State state) {
            if (state == QAudio::IdleState) playedOut_.start();
        });
        stream_.setData(pcm_);
        stream_.open(QIODevice::ReadOnly);
        sink_->start(&stream_);
        if (sink_->error() != QAudio::NoError) {
            Close();
            Fail(QStringLiteral("声音无法播放（音频输出出错）：%1").arg(fileName_));
        }
        startCheck_.start();
    }

    void Stop() override { Close(); }

private:
    // What a WAV file can sensibly hold; a header claiming 255 channels or a
    // rate of two billion samples a second is not a sound.
    static bool PlausibleFormat(const QAudioFormat& f)
    {
        return f.isValid() && f.channelCount() >= 1 && f.channelCount() <= 8 && f.sampleRate() >= 1000 &&
               f.sampleRate() <= 384000;
    }

    void CheckStarted()
    {
        if (!sink_ || sink_->processedUSecs() > 0) return;
        const QString text = QStringLiteral("声音没有播放出来（音频输出没有响应）：%1").arg(fileName_);
        Close();
        if (report_) report_(text);
    }

    // A while after the output took the sound's last byte (the sound server
    // has played it out by then): the stream and the sound are let go.
    void ReleaseIfPlayedOut()
    {
        if (!sink_ || sink_->state() != QAudio::IdleState || stream_.bytesAvailable() > 0) return;
        Close();
    }

    void StopStream()
    {
        startCheck_.stop();
        playedOut_.stop();
        if (sink_) sink_->stop();
        sink_.reset();
        stream_.close();
        stream_.setData(QByteArray());
    }

    void Close()
    {
        StopStream();
        open_ = false;
        pcm_ = QByteArray();
    }

    [[noreturn]] static void Fail(const QString& text) { throw ESoundError(text.toStdString()); }

    QString fileName_;
    std::function<void(const QString&)> report_;
    bool open_ = false;
    QAudioFormat format_;
    QAudioDevice output_;
    QByteArray pcm_;
    QBuffer stream_;
    std::unique_ptr<QAudioSink> sink_;
    QTimer startCheck_;
    QTimer playedOut_;
};

}  // namespace

ISoundPlayer* NewQtSoundPlayer()
{
    return new QtSoundPlayer();
}

}  // namespace plat

extern "C" Q_DECL_EXPORT plat::ISoundPlayer* QingchuanClockCreateSoundPlayer()
{
    return plat::NewQtSoundPlayer();
}
