// The sound players over Qt Multimedia, built as a module of their own that
// the program loads the first time a sound file is opened (RealSound.cpp):
// Qt Multimedia and the codec and sound-server libraries it brings stay out
// of the program's start and out of its memory until then.
#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QWaveDecoder>
#include <memory>

#include "platform/Errors.h"
#include "platform/RealSound.h"

namespace plat {
namespace {

// A player of one WAV file. Open checks at once what QSoundEffect would only
// find out while loading in the background: that the file is there, can be
// read, is a WAV file Qt can play, and that there is an output to play it on.
// Each player has its own effect, so two players sound together.
class QtSoundPlayer : public ISoundPlayer {
public:
    void SetFileName(const QString& path) override { fileName_ = path; }
    QString FileName() const override { return fileName_; }

    void Open() override
    {
        effect_.reset();
        const QFileInfo info(fileName_);
        if (!info.exists()) Fail(QStringLiteral("声音文件不存在：%1").arg(fileName_));
        QFile file(fileName_);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("无法读取声音文件：%1").arg(fileName_));
        // The decoder parses the header of a local file synchronously; it is
        // the one QSoundEffect uses, so what it accepts can be played.
        QWaveDecoder decoder(&file);
        if (!decoder.open(QIODevice::ReadOnly) || !decoder.audioFormat().isValid() || decoder.size() <= 0)
            Fail(QStringLiteral("不是可播放的声音文件（需要 PCM 编码的 WAV 文件）：%1").arg(fileName_));
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) Fail(QStringLiteral("没有可用的音频输出设备，无法播放：%1").arg(fileName_));
        effect_ = std::make_unique<QSoundEffect>(output);
        effect_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }

    bool IsOpen() const override { return effect_ != nullptr; }

    // Returns at once; the effect loads (if it has not yet) and plays once.
    // A sound still playing starts again from its beginning.
    void Play() override
    {
        if (!effect_) return;
        effect_->stop();
        effect_->play();
    }

    void Stop() override
    {
        if (effect_) effect_->stop();
    }

private:
    [[noreturn]] static void Fail(const QString& text) { throw ESoundError(text.toStdString()); }

    QString fileName_;
    std::unique_ptr<QSoundEffect> effect_;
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
