#pragma once
// Sound players over Qt Multimedia.
#include "platform/Services.h"

namespace plat {

class QtSoundFactory : public ISoundFactory {
public:
    std::unique_ptr<ISoundPlayer> CreatePlayer() override;
};

}  // namespace plat
