#pragma once
// Sound players over Qt Multimedia. The players themselves live in the sound
// module (SoundModule.cpp), which the first opening of a sound file loads;
// until then a player only keeps its file name.
#include "platform/services/Services.h"

namespace plat {

class QtSoundFactory : public ISoundFactory {
public:
    std::unique_ptr<ISoundPlayer> CreatePlayer() override;
};

// Inside the sound module: a new player over Qt Multimedia.
ISoundPlayer* NewQtSoundPlayer();

}  // namespace plat
