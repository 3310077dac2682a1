/*
 * Plays sound files through QSoundEffect. Open checks the file and the output and throws
 * ESoundError on the first problem; only when all checks pass does it create the effect, whose
 * presence is what IsOpen reports and what Play and Stop depend on.
 */
#include "platform/RealSound.h"

#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/Errors.h"

namespace plat {
namespace {

class QtSoundPlayer : public ISoundPlayer {
public:
    void SetFileName(const QString& path) override { fileName_ = path; }
    QString FileName() const override { return fileName_; }

    void Open() override
    {
        // Dropped before the checks, so a failed Open leaves the player closed instead of holding
        // the previous sound.
        effect_.reset();
        const QFileInfo info(fileName_);
        if (!info.exists()) Fail(QStringLiteral("声音文件不存在：%1").arg(fileName_));
        QFile f(fileName_);
        if (!f.open(QIODevice::ReadOnly)) Fail(QStringLiteral("无法读取声音文件：%1").arg(fileName_));
        const QByteArray head = f.read(12);
        // Bytes 0 to 3 must be RIFF and 8 to 11 WAVE; the four between hold a size and are not
        // compared. The encoding of the samples is not examined.
        if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
            Fail(QStringLiteral("不是可播放的声音文件：%1").arg(fileName_));
        if (QMediaDevices::audioOutputs().isEmpty()) Fail(QStringLiteral("没有可用的音频输出设备"));
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }

    bool IsOpen() const override { return effect_ != nullptr; }

    void Play() override
    {
        if (!effect_) return;
        // Stopping first makes a sound that is still playing start again from its beginning.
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

std::unique_ptr<ISoundPlayer> QtSoundFactory::CreatePlayer()
{
    return std::make_unique<QtSoundPlayer>();
}

}  // namespace plat
