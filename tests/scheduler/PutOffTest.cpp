// 稍后提醒: the reminder window's and the ringing alarm's window's answers,
// ticked on one bank with the program's own actions, and the notifications
// of what came with their actions.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "scheduler/CameJobAnswers.h"
#include "scheduler/PutOffChoice.h"
#include "tests/scheduler/ActionsFixture.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

using sched::Job;
using sched::JobKind;
using sched::JobMode;

class PutOff : public ActionsFixture {
protected:
    PutOff() { actions.ShowRingingIn(laterAlarm); }

    // The jobs put off, as armed now.
    std::vector<Job> PutOffJobs() const
    {
        std::vector<Job> found;
        for (const Job& job : scheduler.Jobs().All())
            if (job.putOff) found.push_back(job);
        return found;
    }
    // Chooses `minutes` in the delays of `window`.
    static void Choose(QWidget* window, int minutes)
    {
        auto* delays = Find<QComboBox>(window, "PutOffDelay");
        const int index = delays->findData(minutes);
        ASSERT_GE(index, 0) << minutes << " minutes offered";
        delays->setCurrentIndex(index);
    }
    int Shown(const QString& text) const { return Noted(QStringLiteral("reminder ") + text).size(); }
    int Rang() { return AlarmPlayer().calls.count(QStringLiteral("play")); }
    QString LastSoundCall() { return AlarmPlayer().calls.isEmpty() ? QString() : AlarmPlayer().calls.last(); }
    const plat::Notification* Notified(const Job& job) const
    {
        return fakes.notifications.Standing(sched::CameJobAnswers::NotificationKey(job));
    }

    plat::LaterWindow<sched::AlarmRingingWindow> laterAlarm{
        windows, [] { return std::make_unique<sched::AlarmRingingWindow>(); }};
    sched::CameJobAnswers answers{scheduler, laterWindow, laterAlarm};
};

TEST_F(PutOff, TheWindowsOfferTheDelaysBesideTheirButtons)
{
    sched::AlarmRingingWindow& alarm = laterAlarm.Get();
    EXPECT_EQ(alarm.objectName(), QStringLiteral("AlarmRinging"));
    EXPECT_EQ(alarm.windowTitle(), QStringLiteral("定时闹钟"));
    EXPECT_TRUE(alarm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(alarm.isModal());
    EXPECT_EQ(Find<QPushButton>(&alarm, "StopRinging")->text(), QStringLiteral("停止"));
    EXPECT_EQ(Find<QPushButton>(&alarm, "PutOffAlarm")->text(), QStringLiteral("稍后提醒"));
    EXPECT_EQ(Find<QPushButton>(&window, "PutOffReminder")->text(), QStringLiteral("稍后提醒"));
    EXPECT_EQ(Find<QPushButton>(&window, "Button1")->geometry(), QRect(160, 248, 60, 25)) << "关 闭 stays";
    EXPECT_EQ(window.size(), QSize(229, 315));
    for (QWidget* w : std::initializer_list<QWidget*>{&alarm, &window}) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto* delays = Find<QComboBox>(w, "PutOffDelay");
        QStringList items;
        for (int i = 0; i < delays->count(); ++i) items << delays->itemText(i);
        EXPECT_EQ(items, (QStringList{"5 分钟", "10 分钟", "15 分钟", "30 分钟"}));
        EXPECT_EQ(delays->currentText(), QStringLiteral("5 分钟"));
        // Every control lies inside the window's body.
        for (QWidget* control : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(QRect(QPoint(), w->size()).contains(control->geometry()))
                << control->objectName().toStdString();
    }
}

TEST_F(PutOff, WhatCameIsSaidByItsKindAndTiming)
{
    Job job;
    job.kind = JobKind::Alarm;
    job.mode = JobMode::FixedTime;
    job.at = {7, 0, 0};
    job.repeat = sched::Repeat::Workdays();
    EXPECT_EQ(sched::CameJobText(job), QStringLiteral("定时闹钟 7:00:00 工作日"));
    job.mode = JobMode::Countdown;
    EXPECT_EQ(sched::CameJobText(job), QStringLiteral("定时闹钟 倒计时"));
    job.putOff = true;
    EXPECT_EQ(sched::CameJobText(job), QStringLiteral("定时闹钟 稍后提醒"));
}

// The reminder shows again with its text after the delay chosen, 5 minutes
// until another is chosen; the last choice stays for the next reminder.
TEST_F(PutOff, TheReminderShowsAgainAfterTheChosenDelay)
{
    struct Case {
        int choose;  // 0: the choice as it stands
        int minutes;
    };
    const Case cases[] = {{0, 5}, {10, 10}, {0, 10}, {30, 30}};
    ArmCountdown(JobKind::Reminder, 0, QStringLiteral("开会"));
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        ASSERT_TRUE(window.IsShowing());
        const int shown = Shown(QStringLiteral("开会"));
        if (c.choose)
            Choose(&window, c.choose);
        else
            EXPECT_EQ(window.ChosenMinutes(), c.minutes) << "the default, or the last choice";
        Click(&window, "PutOffReminder");
        EXPECT_FALSE(window.IsShowing()) << "closed";
        const std::vector<Job> putOff = PutOffJobs();
        ASSERT_EQ(putOff.size(), 1u);
        EXPECT_EQ(putOff[0].kind, JobKind::Reminder);
        EXPECT_EQ(putOff[0].mode, JobMode::Countdown);
        EXPECT_EQ(putOff[0].text, QStringLiteral("开会"));
        EXPECT_EQ(putOff[0].deadline.ms - plat::BootMs(), c.minutes * 60'000LL);
        EXPECT_TRUE(fakes.notifications.shown.empty()) << "its notification is taken away";
        Tick(c.minutes * 60 - 1);
        EXPECT_EQ(Shown(QStringLiteral("开会")), shown) << "not before the delay";
        Tick();
        EXPECT_EQ(Shown(QStringLiteral("开会")), shown + 1);
        EXPECT_TRUE(PutOffJobs().empty()) << "the put-off job ran once";
        EXPECT_EQ(window.ShownJob().putOff, true);
        EXPECT_EQ(window.Text(), QStringLiteral("开会"));
    }
}

// 停止, the title strip's close and Escape silence the alarm and arm nothing;
// so does 停止闹钟 of the menu, which closes the window.
TEST_F(PutOff, StoppingOrClosingTheAlarmWindowSilencesItAndArmsNothing)
{
    const std::pair<const char*, std::function<void(sched::AlarmRingingWindow&)>> ways[] = {
        {"停止", [](sched::AlarmRingingWindow& w) { Click(&w, "StopRinging"); }},
        {"title strip", [](sched::AlarmRingingWindow& w) { Click(&w, "SpeedButton1"); }},
        {"Escape", [](sched::AlarmRingingWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Enter", [](sched::AlarmRingingWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"停止闹钟", [this](sched::AlarmRingingWindow&) { scheduler.StopAlarm(); }},
    };
    for (const auto& [what, way] : ways) {
        SCOPED_TRACE(what);
        AlarmPlayer().calls.clear();
        ArmCountdown(JobKind::Alarm, 0);
        Tick();
        sched::AlarmRingingWindow& alarm = laterAlarm.Get();
        ASSERT_TRUE(alarm.IsRinging());
        ASSERT_TRUE(alarm.isVisible());
        EXPECT_EQ(alarm.Text(), QStringLiteral("定时闹钟 倒计时"));
        ASSERT_NE(Notified(alarm.RingingJob()), nullptr);
        way(alarm);
        EXPECT_EQ(AlarmPlayer().calls, (QStringList{"open", "play", "stop"}));
        EXPECT_FALSE(alarm.isVisible());
        EXPECT_FALSE(alarm.IsRinging());
        EXPECT_TRUE(scheduler.Jobs().Empty());
        EXPECT_TRUE(fakes.notifications.shown.empty());
    }
}

// 稍后提醒 silences the alarm and arms a put-off alarm that rings after the
// delay; a repeating alarm's own next day stays as it was.
TEST_F(PutOff, ThePutOffAlarmRingsAfterTheDelayAndTheRepeatingOneKeepsItsDay)
{
    ArmAt(JobKind::Alarm, {9, 30, 46}, {}, sched::Repeat::Daily());
    Tick();
    sched::AlarmRingingWindow& alarm = laterAlarm.Get();
    ASSERT_TRUE(alarm.IsRinging());
    EXPECT_EQ(alarm.Text(), QStringLiteral("定时闹钟 9:30:46 每天"));
    ASSERT_EQ(scheduler.Jobs().Size(), 1);
    const Job daily = scheduler.Jobs().All()[0];
    EXPECT_EQ(daily.date, QDate(2010, 5, 2));
    Choose(&alarm, 15);
    Click(&alarm, "PutOffAlarm");
    EXPECT_EQ(LastSoundCall(), QStringLiteral("stop"));
    EXPECT_FALSE(alarm.isVisible());
    ASSERT_EQ(scheduler.Jobs().Size(), 2);
    EXPECT_EQ(*scheduler.Jobs().Find(daily.id), daily) << "the daily alarm is not moved";
    const std::vector<Job> putOff = PutOffJobs();
    ASSERT_EQ(putOff.size(), 1u);
    EXPECT_EQ(putOff[0].kind, JobKind::Alarm);
    EXPECT_EQ(putOff[0].deadline.ms - plat::BootMs(), 15 * 60'000LL);

    const int rang = Rang();
    Tick(15 * 60 - 1);
    EXPECT_EQ(Rang(), rang);
    Tick();
    EXPECT_EQ(Rang(), rang + 1);
    EXPECT_TRUE(alarm.IsRinging());
    EXPECT_EQ(alarm.Text(), QStringLiteral("定时闹钟 稍后提醒"));
    EXPECT_EQ(alarm.ChosenMinutes(), 15) << "the choice is remembered";
    EXPECT_EQ(*scheduler.Jobs().Find(daily.id), daily);
    EXPECT_EQ(scheduler.Jobs().Size(), 1);
}

// An alarm and a reminder come at once: each has its notification, named by
// its job; an action acts on its own job and leaves the other standing.
TEST_F(PutOff, ANotificationsActionActsOnItsOwnJob)
{
    ArmCountdown(JobKind::Alarm, 0);
    ArmCountdown(JobKind::Reminder, 0, QStringLiteral("吃药"));
    Tick();
    sched::AlarmRingingWindow& alarm = laterAlarm.Get();
    ASSERT_TRUE(alarm.IsRinging());
    ASSERT_TRUE(window.IsShowing());
    const Job rang = alarm.RingingJob();
    const Job shown = window.ShownJob();
    ASSERT_NE(rang.id, shown.id);
    ASSERT_EQ(fakes.notifications.shown.size(), 2u);
    const plat::Notification* alarmNote = Notified(rang);
    const plat::Notification* reminderNote = Notified(shown);
    ASSERT_TRUE(alarmNote && reminderNote);
    EXPECT_EQ(alarmNote->summary, QStringLiteral("定时闹钟"));
    EXPECT_EQ(alarmNote->body, QStringLiteral("定时闹钟 倒计时"));
    EXPECT_EQ(reminderNote->body, QStringLiteral("吃药"));
    for (const plat::Notification* n : {alarmNote, reminderNote}) {
        QStringList labels;
        for (const plat::NotificationAction& action : n->actions) labels << action.label;
        EXPECT_EQ(labels.size(), 2);
        EXPECT_EQ(labels.last(), QStringLiteral("稍后提醒（5 分钟）"));
    }

    // 稍后提醒 of the alarm's: an alarm put off, the reminder untouched.
    ASSERT_TRUE(fakes.notifications.Invoke(sched::CameJobAnswers::NotificationKey(rang), QStringLiteral("later")));
    EXPECT_EQ(LastSoundCall(), QStringLiteral("stop"));
    EXPECT_FALSE(alarm.isVisible());
    std::vector<Job> putOff = PutOffJobs();
    ASSERT_EQ(putOff.size(), 1u);
    EXPECT_EQ(putOff[0].kind, JobKind::Alarm);
    EXPECT_EQ(putOff[0].deadline.ms - plat::BootMs(), 5 * 60'000LL);
    EXPECT_TRUE(window.IsShowing());
    EXPECT_NE(Notified(shown), nullptr);
    EXPECT_EQ(Notified(rang), nullptr);

    // 关闭 of the reminder's closes the window and puts nothing off.
    ASSERT_TRUE(fakes.notifications.Invoke(sched::CameJobAnswers::NotificationKey(shown), QStringLiteral("close")));
    EXPECT_FALSE(window.IsShowing());
    EXPECT_EQ(PutOffJobs().size(), 1u);
    EXPECT_TRUE(fakes.notifications.shown.empty());

    // The put-off alarm rings with a notification of its own, whose 停止
    // silences it and arms nothing.
    Tick(5 * 60);
    ASSERT_TRUE(alarm.IsRinging());
    const Job again = alarm.RingingJob();
    EXPECT_TRUE(again.putOff);
    ASSERT_NE(Notified(again), nullptr);
    EXPECT_EQ(Notified(again)->body, QStringLiteral("定时闹钟 稍后提醒"));
    ASSERT_TRUE(fakes.notifications.Invoke(sched::CameJobAnswers::NotificationKey(again), QStringLiteral("stop")));
    EXPECT_FALSE(alarm.IsRinging());
    EXPECT_EQ(LastSoundCall(), QStringLiteral("stop"));
    EXPECT_TRUE(scheduler.Jobs().Empty());
}

// A second reminder shown over the first: the first's notification goes, so
// that no action of it acts on what the window no longer shows; 稍后提醒 of
// the second's puts off the second text.
TEST_F(PutOff, ASecondReminderTakesTheFirstsNotificationAway)
{
    ArmCountdown(JobKind::Reminder, 0, QStringLiteral("开会"));
    Tick();
    const Job first = window.ShownJob();
    ArmCountdown(JobKind::Reminder, 0, QStringLiteral("吃药"));
    Tick();
    const Job second = window.ShownJob();
    ASSERT_NE(first.id, second.id);
    EXPECT_EQ(Notified(first), nullptr);
    ASSERT_NE(Notified(second), nullptr);
    ASSERT_TRUE(fakes.notifications.Invoke(sched::CameJobAnswers::NotificationKey(second), QStringLiteral("later")));
    const std::vector<Job> putOff = PutOffJobs();
    ASSERT_EQ(putOff.size(), 1u);
    EXPECT_EQ(putOff[0].text, QStringLiteral("吃药"));
    EXPECT_FALSE(window.IsShowing());
}

}  // namespace
