#pragma once
// One bank ticked on fakes with the program's own actions: two sound players
// on the fake sound service, the reminder window (each showing noted in the
// journal as "reminder <text>"), the fake shell for scripts and programs.
#include <QDir>

#include "platform/desktop/ProgramFiles.h"
#include "platform/services/SoundPlayer.h"
#include "platform/widgets/WindowSet.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownWarning.h"
#include "scheduler/SystemActions.h"
#include "tests/scheduler/TickFixture.h"

class ActionsFixture : public TickFixture {
protected:
    ActionsFixture() : TickFixture(actions)
    {
        const QString dir = plat::ProgramDir() + QDir::separator();
        alarmSound.SetFileName(dir + QStringLiteral("call.wav"));
        reminderSound.SetFileName(dir + QStringLiteral("wake.wav"));
        QObject::connect(&window, &sched::ReminderWindow::ReminderShown,
                         [this](const QString& text) { fakes.journal << QStringLiteral("reminder ") + text; });
    }

    plat::FakeSoundPlayer& AlarmPlayer() { return *fakes.sound.players.at(0); }
    plat::FakeSoundPlayer& ReminderPlayer() { return *fakes.sound.players.at(1); }
    static QString ScriptPath() { return sched::ShutdownScriptPath(); }

    plat::SoundPlayer alarmSound{nullptr, QStringLiteral("MediaPlayer1")};
    plat::SoundPlayer reminderSound{nullptr, QStringLiteral("MediaPlayer2")};
    plat::WindowSet windows;
    plat::LaterWindow<sched::ReminderWindow> laterWindow{windows,
                                                         [] { return std::make_unique<sched::ReminderWindow>(); }};
    sched::Reminder reminder{laterWindow};
    // Made before any reminder, as the cases listen to it from the start.
    sched::ReminderWindow& window = laterWindow.Get();
    plat::LaterWindow<sched::ShutdownWarning> laterWarning{windows,
                                                           [] { return std::make_unique<sched::ShutdownWarning>(); }};
    sched::SystemActions actions{alarmSound, reminderSound, reminder, laterWarning};
    // Made before any shutdown, as the cases look at it from the start.
    sched::ShutdownWarning& warning = laterWarning.Get();
};
