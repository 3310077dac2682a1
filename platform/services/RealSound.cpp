#include "platform/services/RealSound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include "platform/core/Errors.h"

namespace plat {
namespace {

using CreatePlayerFn = ISoundPlayer* (*)();

// Where the sound module may lie: next to the program (the build tree), where
// `cmake --install` puts it, and where this build made it (for the tests).
QStringList ModuleCandidates()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir + QStringLiteral("/" CLOCK_SOUND_MODULE_NAME), QStringLiteral(CLOCK_SOUND_MODULE_INSTALLED),
            // an installation moved to another prefix keeps bin/ and lib/ side by side
            exeDir + QStringLiteral("/../" CLOCK_SOUND_MODULE_LIBDIR "/qingchuan-clock/" CLOCK_SOUND_MODULE_NAME),
            QStringLiteral(CLOCK_SOUND_MODULE_BUILT)};
}

// Loads the sound module once; throws ESoundError when it cannot.
CreatePlayerFn ModuleFactory()
{
    static CreatePlayerFn factory = nullptr;
    if (factory) return factory;
    QStringList problems;
    for (const QString& path : ModuleCandidates()) {
        if (!QFileInfo(path).isFile()) continue;
        // The module stays loaded to the end of the run: players made by it live that long.
        QLibrary library(path);
        factory = reinterpret_cast<CreatePlayerFn>(library.resolve("QingchuanClockCreateSoundPlayer"));
        if (factory) return factory;
        problems << library.errorString();
    }
    if (problems.isEmpty()) problems << QStringLiteral("找不到 " CLOCK_SOUND_MODULE_NAME);
    throw ESoundError(
        QStringLiteral("无法加载播放声音的模块：%1").arg(problems.join(QStringLiteral("；"))).toStdString());
}

// A player that holds its file name until it is first opened, and then hands
// everything to a player of the sound module.
class LazySoundPlayer : public ISoundPlayer {
public:
    void SetFileName(const QString& path) override
    {
        fileName_ = path;
        if (player_) player_->SetFileName(path);
    }
    QString FileName() const override { return fileName_; }

    void OnLateFailure(std::function<void(const QString&)> report) override
    {
        report_ = std::move(report);
        if (player_) player_->OnLateFailure(report_);
    }

    void Open() override
    {
        if (!player_) {
            player_.reset(ModuleFactory()());
            player_->OnLateFailure(report_);
        }
        player_->SetFileName(fileName_);
        player_->Open();
    }

    bool IsOpen() const override { return player_ && player_->IsOpen(); }

    void Play() override
    {
        if (player_) player_->Play();
    }

    void Stop() override
    {
        if (player_) player_->Stop();
    }

private:
    QString fileName_;
    std::function<void(const QString&)> report_;
    std::unique_ptr<ISoundPlayer> player_;
};

}  // namespace

std::unique_ptr<ISoundPlayer> QtSoundFactory::CreatePlayer()
{
    return std::make_unique<LazySoundPlayer>();
}

}  // namespace plat
