#pragma once
// The whole program on fakes with the means to let seconds pass through the
// clock windows' scheduler timers and to see what the jobs did.
#include <QRegularExpression>
#include <stdexcept>
#include <vector>

#include "scheduler/AlarmDialog.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownDialog.h"
#include "scheduler/SystemActions.h"
#include "tests/app/ProgramFixture.h"
#include "tests/support/HeldJobs.h"

class SchedulingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Each showing of the reminder window, noted in the journal.
        QObject::connect(&program->ReminderWindow(), &sched::ReminderWindow::ReminderShown,
                         [this](const QString& text) { fakes.journal << QStringLiteral("reminder ") + text; });
    }

    // One second passes: the clock moves on and the scheduler's wake timer
    // wakes it when its moment has come, as the kernel's timers would.
    void Tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            fakes.clock.AddSeconds(1);
            fakes.clock.WakeDue();
        }
    }

    // The scheduling dialog of `kind`.
    plat::DialogWindow& DialogOf(sched::JobKind kind)
    {
        switch (kind) {
        case sched::JobKind::Reminder: return program->ReminderDialog();
        case sched::JobKind::Shutdown: return program->ShutdownDialog();
        case sched::JobKind::Alarm: return program->AlarmDialog();
        case sched::JobKind::Launch: return program->LaunchDialog();
        }
        throw std::logic_error("no such dialog");
    }

    // Arms a countdown of `seconds` now, as a dialog's OK does; `payload` is
    // a launch's program or a reminder's text.
    void ArmCountdown(sched::JobKind kind, std::int32_t seconds, const QString& payload = {})
    {
        program->Scheduler().Arm(kind, sched::ChosenJob::After(seconds).WithProgram(payload).WithText(payload));
    }
    // Arms a job at a time of day now, with its repeat.
    void ArmAt(sched::JobKind kind, sched::TimeOfDay at, const QString& payload = {},
               sched::Repeat repeat = sched::Repeat::Once())
    {
        program->Scheduler().Arm(kind, sched::ChosenJob::At(at, repeat).WithProgram(payload).WithText(payload));
    }

    Held State(sched::JobKind kind, sched::JobMode mode) const
    {
        return HeldOf(program->Scheduler().Jobs(), kind, mode);
    }
    bool AlarmRang() const { return program->Scheduler().AlarmRang(); }
    plat::FakeSoundPlayer& AlarmPlayer() { return *fakes.sound.players.at(0); }
    QStringList Noted(const QString& prefix) const
    {
        return fakes.journal.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }
};
