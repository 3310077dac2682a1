// The stop commands of the menu: what they disarm, their messages, and the
// silencing of a ringing alarm.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "scheduler/AlarmDialog.h"
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

using StopCommands = SchedulingTest;

struct Command {
    const char* item;
    JobKind kind;
    const char* message;
};

const Command kCommands[] = {
    {"N16", JobKind::Reminder, "定时提醒功能已关闭！"},
    {"N15", JobKind::Shutdown, "定时关机功能已关闭！"},
    {"N17", JobKind::Alarm, "闹钟定时已关闭！"},
    {"N18", JobKind::Launch, "定时打开功能已关闭！"},
};

const JobKind kAllKinds[] = {JobKind::Reminder, JobKind::Shutdown, JobKind::Alarm, JobKind::Launch};

TEST_F(StopCommands, WithNothingArmedTheyChangeAndSayNothing)
{
    for (const Command& c : kCommands) Choose(c.item);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    for (JobKind kind : kAllKinds)
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
            EXPECT_EQ(State(kind, mode), Held::None);
        }
}

TEST_F(StopCommands, OneMessageForBothModesAndOnlyTheirOwnKind)
{
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.message);
        fakes.messageBox.shown.clear();
        for (JobKind kind : kAllKinds) {
            ArmCountdown(kind, 600, QStringLiteral("/opt/tool"));
            ArmAt(kind, sched::TimeOfDay{10, 0, 0}, QStringLiteral("/opt/tool"));
        }
        Choose(c.item);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        for (const auto& box : fakes.messageBox.shown) {
            EXPECT_EQ(box.caption, QStringLiteral("提示"));
            EXPECT_TRUE(box.text.startsWith(QString::fromUtf8(c.message))) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("倒计时已取消"))) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("10:00:00 的定时已取消"))) << box.text.toStdString();
            EXPECT_EQ(box.icon, plat::MsgIcon::Information);
        }
        for (JobKind kind : kAllKinds)
            for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
                EXPECT_EQ(State(kind, mode), kind == c.kind ? Held::None : Held::Armed);
    }
}

TEST_F(StopCommands, StoppedJobsFireFromNeitherWindow)
{
    fakes.shell.existingFiles << sched::ShutdownScriptPath();
    ArmCountdown(JobKind::Shutdown, 60);
    ArmAt(JobKind::Shutdown, sched::TimeOfDay{9, 31, 0});
    Tick(10);
    Choose("N4");
    Choose("N15");
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    Tick(100);
    Choose("N3");
    Tick(86400);
    EXPECT_TRUE(fakes.shell.scripts.isEmpty());
}

TEST_F(StopCommands, AJobThatHasFiredIsNotReportedAsCancelled)
{
    // Fired on either face: the stop finds nothing armed and says nothing.
    for (const char* face : {"N3", "N4"}) {
        SCOPED_TRACE(face);
        Choose(face);
        fakes.messageBox.shown.clear();
        ArmCountdown(JobKind::Launch, 0, QStringLiteral("/opt/tool"));
        Tick();
        Choose("N18");
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        EXPECT_EQ(State(JobKind::Launch, JobMode::Countdown), Held::None);
    }
}

TEST_F(StopCommands, BothModesAreStoppedBeforeTheOneMessage)
{
    ArmCountdown(JobKind::Reminder, 600);
    ArmAt(JobKind::Reminder, sched::TimeOfDay{10, 0, 0});
    std::vector<std::pair<Held, Held>> seen;
    fakes.messageBox.onShow = [&](const plat::FakeMessageBox::Shown&) {
        seen.emplace_back(State(JobKind::Reminder, JobMode::Countdown), State(JobKind::Reminder, JobMode::FixedTime));
    };
    Choose("N16");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(Held::None, Held::None));
}

// "停止闹钟" after alarms rang while the round window held the timers.
class StopAlarm : public StopCommands {
protected:
    // Rings `rung` alarms, the last of them with a sound file that cannot
    // be opened when `lastOpenFails`; then gives the stop command.
    void RingThenStop(int rung, bool lastOpenFails)
    {
        Choose("N4");
        for (int i = 0; i < rung; ++i) {
            AlarmPlayer().failOpen = lastOpenFails && i == rung - 1;
            ArmCountdown(JobKind::Alarm, 0);
            Tick();
        }
        fakes.messageBox.shown.clear();
        AlarmPlayer().calls.clear();
        Choose("N17");
    }
};

TEST_F(StopAlarm, SilencesTheAlarmSound)
{
    RingThenStop(1, false);
    EXPECT_EQ(AlarmPlayer().calls, QStringList{QStringLiteral("stop")});
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "the alarms had fired: none is reported cancelled";
}

TEST_F(StopAlarm, BeforeAnyAlarmRangNothingIsStopped)
{
    RingThenStop(0, false);
    EXPECT_TRUE(AlarmPlayer().calls.isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(StopAlarm, APlayerWhoseLastOpeningFailedIsNotStopped)
{
    RingThenStop(2, true);
    ASSERT_TRUE(AlarmRang());
    EXPECT_TRUE(AlarmPlayer().calls.isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "the alarms had fired: none is reported cancelled";
}

// The sequence of a report of one "闹钟定时已关闭！" where two were due: a
// reminder fires on the hidden round clock, both alarm modes are armed
// through the alarm dialog, which is dragged by its title strip, and
// "停止闹钟" is chosen; meanwhile the window system activates the clock
// windows and the ticks go on inside the box. Both armed modes are told in
// the one box, and neither fires afterwards.
TEST_F(StopCommands, BothAlarmModesAreToldAfterAReminderFiredOnTheHiddenRoundClock)
{
    Choose("N4");   // the round face
    Choose("N30");  // hidden
    ArmCountdown(JobKind::Reminder, 0);
    Tick();
    ASSERT_EQ(Noted(QStringLiteral("reminder ")).size(), 1);

    plat::DialogWindow& dialog = program->AlarmDialog();
    Choose("N12");
    const QPoint placed = dialog.pos();
    QWidget* strip = Find<QWidget>(&dialog, "Image2");
    const QPoint grip = strip->rect().center();
    fakes.desktop.cursor = strip->mapToGlobal(grip);
    QTest::mousePress(strip, Qt::LeftButton, {}, grip);
    fakes.desktop.cursor += QPoint(30, 20);
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(30, 20), fakes.desktop.cursor, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(dialog.pos(), placed + QPoint(30, 20)) << "dragged by its title strip";
    ArmCountdown(JobKind::Alarm, 600);
    ArmAt(JobKind::Alarm, sched::TimeOfDay{10, 0, 0});
    dialog.Close();

    fakes.messageBox.shown.clear();
    fakes.messageBox.onShow = [&](const plat::FakeMessageBox::Shown&) {
        for (QWidget* w : {static_cast<QWidget*>(&Square()), static_cast<QWidget*>(&Round())}) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activate);
            Tick();
        }
    };
    Choose("N17");
    fakes.messageBox.onShow = nullptr;
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.startsWith(QStringLiteral("闹钟定时已关闭！")));
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("倒计时已取消")));
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("10:00:00")));
    AlarmPlayer().calls.clear();
    Tick(86400);
    EXPECT_TRUE(AlarmPlayer().calls.isEmpty());
}

}  // namespace
