#include "platform/services/SoundPlayer.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "platform/core/Errors.h"

namespace plat {

SoundPlayer::SoundPlayer(QObject* parent, const QString& objectName)
    : QObject(parent), player_(InstalledServices().sound->CreatePlayer())
{
    setObjectName(objectName);
    // A sound that does not start playing is found after the tick that
    // started it: reported in a box that does not wait.
    player_->OnLateFailure(
        [](const QString& text) { PostMessage(QGuiApplication::applicationDisplayName(), text, MsgIcon::Error); });
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::OpenAndPlay()
{
    FileLookup lookup;
    if (lookup_) {
        lookup = lookup_();
        player_->SetFileName(lookup.Found() ? lookup.path : lookup.looked.value(0));
    }
    try {
        player_->Open();
    } catch (const ESoundError&) {
        if (lookup.Found() || lookup.looked.isEmpty() || QFileInfo::exists(FileName())) throw;
        throw ESoundError(QStringLiteral("找不到声音文件 %1，找过：%2。")
                              .arg(QFileInfo(FileName()).fileName(), lookup.LookedText())
                              .toStdString());
    }
    player_->Play();
}

}  // namespace plat
