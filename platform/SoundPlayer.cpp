#include "platform/SoundPlayer.h"

namespace plat {

SoundPlayer::SoundPlayer(QObject* parent, const QString& objectName)
    : QObject(parent), player_(Svc().sound->CreatePlayer())
{
    setObjectName(objectName);
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::OpenAndPlay()
{
    player_->Open();
    player_->Play();
}

}  // namespace plat
