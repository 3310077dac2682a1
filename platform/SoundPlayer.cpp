#include "platform/SoundPlayer.h"

#include <QCoreApplication>

namespace plat {

SoundPlayer::SoundPlayer(QObject* parent, const QString& objectName)
    : QObject(parent), player_(Svc().sound->CreatePlayer())
{
    setObjectName(objectName);
    // A sound that does not start playing is found after the tick that
    // started it: reported in a box that does not wait.
    player_->OnLateFailure([](const QString& text) {
        PostMessage(QCoreApplication::applicationName(), text, MsgIcon::Error);
    });
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::OpenAndPlay()
{
    player_->Open();
    player_->Play();
}

}  // namespace plat
