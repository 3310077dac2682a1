#include "platform/fakes/FakeServices.h"

#include "platform/Errors.h"

namespace plat {

QStringList FakeMessageBox::Texts() const
{
    QStringList t;
    for (const auto& s : shown) t << s.text;
    return t;
}

void FakeSoundPlayer::Open()
{
    calls << QStringLiteral("open");
    open = false;
    if (failOpen) throw ESoundError(("声音文件不存在：" + fileName).toStdString());
    open = true;
}

std::unique_ptr<ISoundPlayer> FakeSoundFactory::CreatePlayer()
{
    auto p = std::make_unique<FakeSoundPlayer>();
    players.push_back(p.get());
    return p;
}

FakeServices::FakeServices() : previous_(Svc())
{
    SetServices({&clock, &desktop, &messageBox, &shell, &sound, &fileDialog});
}

FakeServices::~FakeServices()
{
    SetServices(previous_);
}

}  // namespace plat
