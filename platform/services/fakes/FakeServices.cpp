#include "platform/services/fakes/FakeServices.h"

#include <QFileInfo>

#include "platform/core/Errors.h"

namespace plat {

QStringList FakeMessageBox::Texts() const
{
    QStringList t;
    for (const auto& s : shown) t << s.text;
    return t;
}

void FakeSoundPlayer::Call(const QString& what)
{
    calls << what;
    if (journal) *journal << what + QLatin1Char(' ') + QFileInfo(fileName).fileName();
}

void FakeSoundPlayer::Open()
{
    Call(QStringLiteral("open"));
    open = false;
    if (failOpen) throw ESoundError(("声音文件不存在：" + fileName).toStdString());
    open = true;
}

std::unique_ptr<ISoundPlayer> FakeSoundFactory::CreatePlayer()
{
    auto p = std::make_unique<FakeSoundPlayer>();
    p->journal = journal;
    players.push_back(p.get());
    return p;
}

FakeServices::FakeServices() : previous_(InstalledServices())
{
    messageBox.journal = &journal;
    shell.journal = &journal;
    sound.journal = &journal;
    powerOff.journal = &journal;
    notifications.journal = &journal;
    SetServices({&clock, &desktop, &messageBox, &shell, &sound, &fileDialog, &powerOff, &notifications});
}

FakeServices::~FakeServices()
{
    SetServices(previous_);
}

}  // namespace plat
