#pragma once
// A window set on fakes, with the square clock holding the timers, and the
// means to let seconds pass and to see what the jobs did.
#include <QDir>
#include <QRegularExpression>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "platform/Application.h"
#include "platform/fakes/FakeServices.h"
#include "scheduler/DialogParts.h"
#include "scheduler/Unit6.h"
#include "tests/support/FormsFixture.h"

class SchedulerTest : public FormsTest {
protected:
    void SetUp() override
    {
        fakes.sound.players.clear();
        FormsTest::SetUp();
        // The reminder window's modal showing: noted in the journal, with
        // its text; a test may act while it is "open".
        Form6->RunModal = [this] {
            fakes.journal << QStringLiteral("reminder ") + Form6->Memo1->toPlainText();
            if (whileReminderOpen) whileReminderOpen();
        };
    }

    // One second passes: the clock moves on and every scheduler timer that
    // runs delivers its tick, as the timer service would.
    void Tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            fakes.clock.AddSeconds(1);
            FireRunningTimers();
        }
    }

    // The scheduler timers that run deliver a tick at the current time. A
    // timer stopped meanwhile does not; one started meanwhile waits a whole
    // interval, so it is not among them.
    static void FireRunningTimers()
    {
        std::vector<plat::Timer*> running;
        for (app::TClockWindow* w : {static_cast<app::TClockWindow*>(Form1), static_cast<app::TClockWindow*>(Form2)})
            for (plat::Timer* t : {w->Timer3, w->Timer4})
                if (t->Enabled()) running.push_back(t);
        for (plat::Timer* t : running)
            if (t->Enabled()) t->Fire();
    }

    // Arms one job in both banks, as a dialog's OK does.
    static void Arm(sched::JobKind kind, sched::JobMode mode, std::int32_t value, const QString& path = {})
    {
        sched::ArmBoth(kind, {mode, value}, kind == sched::JobKind::Launch ? &path : nullptr);
    }

    static sched::JobSlot& SlotOf(app::TClockWindow* w, sched::JobKind kind, sched::JobMode mode)
    {
        return w->Bank.Slot(kind, mode);
    }

    plat::FakeSoundPlayer& AlarmPlayer() { return *fakes.sound.players.at(0); }
    plat::FakeSoundPlayer& ReminderPlayer() { return *fakes.sound.players.at(1); }

    static QString ScriptPath() { return plat::ProgramDir() + QStringLiteral("/down.bat"); }

    // Journal entries that start with `prefix`.
    QStringList Noted(const QString& prefix) const { return fakes.journal.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))); }

    std::function<void()> whileReminderOpen;
};
