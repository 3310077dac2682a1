// A stop command is one step: every job of its kind stopped and kept at
// once, then one box saying what was stopped (a daily job's later days
// too), with no tick in between that could run one of them; a shutdown
// armed during the last minute replaces it; a last minute is kept with the
// jobs while it counts, and a start that finds one tells the user.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/services/RealServices.h"
#include "scheduler/JobStore.h"
#include "scheduler/SystemZone.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

class StopInOneStep : public TickFixture {
protected:
    StopInOneStep() : TickFixture(actions)
    {
        store.SetMidWrite([this] {
            ++writes;
            return true;
        });
        scheduler.SaveTo(store);
    }
    sched::KeptJobs InFile() { return store.Read().kept; }

    RecordingActions actions{fakes.journal};
    QTemporaryDir dir;
    sched::JobStore store{dir.path()};
    int writes = 0;
};

TEST_F(StopInOneStep, EverythingOfTheKindIsStoppedAndKeptBeforeOneBoxSaysWhat)
{
    struct Case {
        const char* what;
        bool lastMinute, countdown, fixedTime, daily;
        QStringList told;
    };
    const Case cases[] = {
        {"the countdown", false, true, false, false, {"倒计时已取消"}},
        {"a time of day", false, false, true, false, {"9:31:00 的定时已取消"}},
        {"a daily job", false, false, true, true, {"每天 9:31:00 的定时已取消，以后各天也不再执行"}},
        {"both modes in the last minute",
         true,
         true,
         true,
         true,
         {"正在倒数的关机已取消", "倒计时已取消", "以后各天也不再执行"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.messageBox.shown.clear();
        fakes.journal.clear();
        if (c.countdown) ArmCountdown(JobKind::Shutdown, 6000);
        if (c.fixedTime)
            ArmAt(JobKind::Shutdown, {9, 31, 0}, {}, c.daily ? sched::Repeat::Daily() : sched::Repeat::Once());
        actions.shutdownCounting = c.lastMinute;
        writes = 0;
        int writesBeforeBox = -1;
        fakes.messageBox.onShow = [&](const plat::FakeMessageBox::Shown&) {
            writesBeforeBox = writes;
            EXPECT_NE(State(JobKind::Shutdown, JobMode::Countdown), Held::Armed);
            EXPECT_NE(State(JobKind::Shutdown, JobMode::FixedTime), Held::Armed);
            EXPECT_TRUE(InFile().jobs.empty()) << "kept before the box";
            Tick(86400 + 60);  // the box stands past the time of day, a day long
        };
        scheduler.Stop(JobKind::Shutdown);
        fakes.messageBox.onShow = nullptr;
        EXPECT_EQ(writesBeforeBox, 1) << "kept once";
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u) << "one box";
        const QString text = fakes.messageBox.shown[0].text;
        EXPECT_TRUE(text.startsWith(sched::StopMessage(JobKind::Shutdown))) << text.toStdString();
        for (const QString& part : c.told) EXPECT_TRUE(text.contains(part)) << text.toStdString();
        EXPECT_EQ(fakes.journal.count(QStringLiteral("cancel shutdown")), c.lastMinute ? 1 : 0);
        EXPECT_EQ(fakes.journal.count(QStringLiteral("shutdown")), 0) << "nothing ran while the box stood";
    }
}

TEST_F(StopInOneStep, NothingArmedNothingTold)
{
    scheduler.Stop(JobKind::Shutdown);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(writes, 0);
}

// The real box, standing in its own loop while the clock window's timers
// go on: the fixed-time shutdown's moment passes, and nothing runs.
TEST_F(StopInOneStep, ARealBoxStandsWhileTimersTickAndNoShutdownRuns)
{
    std::unique_ptr<plat::IMessageBox> realBox = plat::MakeQtMessageBox();
    plat::Services services = plat::InstalledServices();
    services.messageBox = realBox.get();
    plat::SetServices(services);

    ArmCountdown(JobKind::Shutdown, 6000);
    ArmAt(JobKind::Shutdown, {9, 30, 50});  // 5 s ahead
    QTimer timers;
    int ticks = 0;
    QObject::connect(&timers, &QTimer::timeout, [this, &ticks] {
        ++ticks;
        Tick();
    });
    timers.start(10);
    int boxes = -1;
    QString text;
    QTimer::singleShot(400, [&] {
        QList<QMessageBox*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) open << box;
        boxes = int(open.size());
        if (open.isEmpty()) return;
        text = open[0]->text();
        open[0]->button(QMessageBox::Ok)->click();
    });
    scheduler.Stop(JobKind::Shutdown);
    timers.stop();
    plat::SetServices({&fakes.clock, &fakes.desktop, &fakes.messageBox, &fakes.shell, &fakes.sound, &fakes.fileDialog,
                       &fakes.powerOff, &fakes.notifications});
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("倒计时已取消"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("9:30:50"))) << text.toStdString();
    EXPECT_GE(ticks, 10) << "the timers ticked while the box stood";
    EXPECT_EQ(fakes.journal.count(QStringLiteral("shutdown")), 0);
}

TEST_F(StopInOneStep, AShutdownArmedDuringTheLastMinuteReplacesIt)
{
    EXPECT_FALSE(scheduler.Arm(JobKind::Shutdown, sched::ChosenJob::After(600)).replacedLastMinute);
    scheduler.StopQuietly(JobKind::Shutdown);
    scheduler.LastMinuteBegan({1000}, {61000});
    actions.shutdownCounting = true;
    EXPECT_TRUE(scheduler.Arm(JobKind::Shutdown, sched::ChosenJob::After(600)).replacedLastMinute);
    EXPECT_EQ(fakes.journal.count(QStringLiteral("cancel shutdown")), 1);
    EXPECT_FALSE(scheduler.InLastMinute());
    EXPECT_FALSE(InFile().lastMinute.has_value());
    Tick(599);
    EXPECT_EQ(fakes.journal.count(QStringLiteral("shutdown")), 0);
    Tick();
    EXPECT_EQ(fakes.journal.count(QStringLiteral("shutdown")), 1) << "at the new time";
    // Other kinds leave the minute alone.
    actions.shutdownCounting = true;
    EXPECT_FALSE(scheduler.Arm(JobKind::Alarm, sched::ChosenJob::After(600)).replacedLastMinute);
    EXPECT_TRUE(actions.shutdownCounting);
}

TEST_F(StopInOneStep, ALastMinuteIsKeptWhileItCountsAndToldAtTheNextStart)
{
    const sched::KeptLastMinute minute{{1'272'706'245'000}, {1'272'706'305'000}};
    scheduler.LastMinuteBegan(minute.due, minute.ends);
    EXPECT_EQ(InFile().lastMinute, minute);
    scheduler.LastMinuteEnded();
    EXPECT_FALSE(InFile().lastMinute.has_value());

    // Ended during the minute (kill -9): the next start tells, once, and
    // runs nothing.
    scheduler.LastMinuteBegan(minute.due, minute.ends);
    const sched::KeptJobs kept = InFile();
    sched::Scheduler next;
    next.SetActions(actions);
    fakes.journal.clear();
    next.Restore(kept);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, sched::InterruptedShutdownMessage(minute));
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("关机没有执行")));
    next.SaveTo(store);
    EXPECT_FALSE(InFile().lastMinute.has_value()) << "told once";
    next.Look();
    EXPECT_TRUE(Noted(QStringLiteral("shutdown")).isEmpty()) << "nothing runs by itself";
}

TEST(KeptLastMinute, TheFieldRoundTripsAndTheVersionStays)
{
    sched::KeptJobs kept;
    kept.lastMinute = sched::KeptLastMinute{{1'000'000}, {1'060'000}};
    const QByteArray text = sched::JobsToJson(kept);
    EXPECT_TRUE(text.contains("\"version\": 2")) << "older releases read the file and pass over the field";
    const auto back = sched::JobsFromJson(text, sched::InstalledZone());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, kept);
    sched::KeptJobs without;
    EXPECT_FALSE(sched::JobsToJson(without).contains("shutdownInLastMinute"));
}

}  // namespace
