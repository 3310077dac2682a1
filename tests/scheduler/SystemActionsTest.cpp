// The actions of fired jobs as the program runs them, ticked on one bank:
// the two sounds, the reminder window, the shutdown (the user's script, or
// the last minute and the login manager) and the start of programs, and
// what the user is told when one of them fails.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/desktop/ProgramFiles.h"
#include "tests/scheduler/ActionsFixture.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

class SystemActionsTick : public ActionsFixture {
protected:
    void SetUp() override { fakes.shell.existingFiles << ScriptPath(); }

    // What each kind is armed with: the launch's program, the reminder's text.
    static QString PayloadOf(JobKind kind)
    {
        return kind == JobKind::Reminder ? QStringLiteral("开会") : QStringLiteral("/opt/tool");
    }

    // The journal entries that show the action of `kind`.
    int Fired(JobKind kind) const
    {
        switch (kind) {
        case JobKind::Alarm: return Noted(QStringLiteral("play call.wav")).size();
        case JobKind::Shutdown: return Noted(QStringLiteral("script ")).size();  // the user's script
        case JobKind::Reminder: return Noted(QStringLiteral("reminder ")).size();
        case JobKind::Launch: return Noted(QStringLiteral("start ")).size();
        }
        return -1;
    }
};

TEST_F(SystemActionsTick, KindsFiringOnOneTickGoAlarmShutdownReminderLaunch)
{
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        SCOPED_TRACE(int(mode));
        fakes.journal.clear();
        fakes.clock.AddSeconds(10);  // the rounds are moments apart
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        for (JobKind kind : kAllKinds)
            if (mode == JobMode::Countdown)
                ArmCountdown(kind, 0, PayloadOf(kind));
            else
                ArmAt(kind, {9, 30, 46}, PayloadOf(kind));
        Tick();
        EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("open call.wav"), QStringLiteral("play call.wav"),
                                              QStringLiteral("script ") + ScriptPath(), QStringLiteral("open wake.wav"),
                                              QStringLiteral("play wake.wav"), QStringLiteral("reminder 开会"),
                                              QStringLiteral("start /opt/tool")}));
        EXPECT_EQ(scheduler.AlarmRang(), true);
    }
}

TEST_F(SystemActionsTick, WhileTheReminderIsOpenTheTicksGoOnAndNothingFiresTwice)
{
    ArmCountdown(JobKind::Reminder, 0, QStringLiteral("开会"));
    ArmCountdown(JobKind::Launch, 2, QStringLiteral("/opt/tool"));
    ArmAt(JobKind::Reminder, sched::TimeOfDay{9, 30, 48}, QStringLiteral("开会"));
    Tick();
    ASSERT_TRUE(window.IsShowing()) << "the tick returned with the reminder open";
    EXPECT_FALSE(window.isModal()) << "blocks no other window";
    Tick(2);  // the launch runs out and the fixed-time reminder comes due
    EXPECT_EQ(Fired(JobKind::Launch), 1) << "launch started while the reminder is open";
    EXPECT_EQ(State(JobKind::Reminder, JobMode::FixedTime), Held::None);
    EXPECT_EQ(Fired(JobKind::Reminder), 2) << "the second reminder brings the open window to the front";
    EXPECT_EQ(QApplication::topLevelWidgets().count(&window), 1);
    EXPECT_EQ(window.Text(), QStringLiteral("开会"));
    window.Close();
    EXPECT_FALSE(window.IsShowing());
    Tick(5);
    EXPECT_EQ(Fired(JobKind::Reminder), 2);
    EXPECT_EQ(Fired(JobKind::Launch), 1);
}

TEST_F(SystemActionsTick, ASoundThatCannotBeOpenedIsReportedAndTheTickGoesOn)
{
    ReminderPlayer().failOpen = true;
    AlarmPlayer().failOpen = true;
    for (JobKind kind : kAllKinds) ArmCountdown(kind, 0, PayloadOf(kind));
    Tick();
    ASSERT_EQ(fakes.journal.size(), 7) << fakes.journal.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fakes.journal[0], QStringLiteral("open call.wav"));
    EXPECT_TRUE(fakes.journal[1].startsWith(QStringLiteral("message ")) &&
                fakes.journal[1].contains(QStringLiteral("call.wav")));
    EXPECT_EQ(fakes.journal[2], QStringLiteral("script ") + ScriptPath());
    EXPECT_EQ(fakes.journal[3], QStringLiteral("open wake.wav"));
    EXPECT_TRUE(fakes.journal[4].startsWith(QStringLiteral("message ")) &&
                fakes.journal[4].contains(QStringLiteral("wake.wav")));
    EXPECT_EQ(fakes.journal[5], QStringLiteral("reminder 开会")) << "the reminder is shown all the same";
    EXPECT_EQ(fakes.journal[6], QStringLiteral("start /opt/tool"));
    EXPECT_EQ(fakes.messageBox.shown.at(0).icon, plat::MsgIcon::Error);
    EXPECT_EQ(scheduler.AlarmRang(), false) << "no alarm sound was started";
    for (JobKind kind : kAllKinds) EXPECT_EQ(State(kind, JobMode::Countdown), Held::None);
}

TEST_F(SystemActionsTick, ShutdownRunsTheUsersScriptOrElseBeginsTheLastMinute)
{
    struct Case {
        const char* what;
        bool exists;
        bool starts;
        bool ran;
        bool warned;
        const char* complaint;
    };
    const Case cases[] = {
        {"a script that runs", true, true, true, false, nullptr},
        {"no script", false, true, false, true, nullptr},
        {"a script that does not start", true, false, true, false, "未能运行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.journal.clear();
        fakes.messageBox.shown.clear();
        fakes.shell.existingFiles = c.exists ? QStringList{ScriptPath()} : QStringList{};
        fakes.shell.succeed = c.starts;
        ArmCountdown(JobKind::Shutdown, 60);
        Tick(59);
        EXPECT_FALSE(warning.IsCounting());
        Tick();
        EXPECT_EQ(Fired(JobKind::Shutdown), c.ran ? 1 : 0);
        EXPECT_EQ(warning.IsCounting(), c.warned);
        EXPECT_EQ(warning.isVisible(), c.warned);
        if (c.complaint) {
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QString::fromUtf8(c.complaint)));
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(ScriptPath()));
            EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
        } else {
            EXPECT_TRUE(fakes.messageBox.shown.empty());
        }
        // The script decides how to shut down: no power-off of the program's own.
        Tick(70);
        warning.Count();
        fakes.clock.AddMs(sched::ShutdownWarning::kInputGraceMs);  // found late, it waits a moment
        warning.Count();
        EXPECT_EQ(fakes.powerOff.requests, c.warned ? 1 : 0);
        fakes.powerOff.requests = 0;
    }
}

TEST_F(SystemActionsTick, TheScriptBesideTheProgramComesBeforeTheOneInTheUsersFolder)
{
    const QString beside = ScriptPath();
    const QString inUserFolder = plat::UserConfigDir() + QStringLiteral("/down.bat");
    struct Case {
        const char* what;
        QStringList existing;
        QString runs;  // empty: none runs, the last minute begins
    };
    const Case cases[] = {
        {"both", {inUserFolder, beside}, beside},
        {"the user's only", {inUserFolder}, inUserFolder},
        {"neither", {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.clock.AddSeconds(5);  // the cases are moments apart
        fakes.shell.scripts.clear();
        fakes.shell.existingFiles = c.existing;
        ArmCountdown(JobKind::Shutdown, 0);
        Tick();
        EXPECT_EQ(fakes.shell.scripts, c.runs.isEmpty() ? QStringList{} : QStringList{c.runs});
        EXPECT_EQ(warning.IsCounting(), c.runs.isEmpty());
        warning.Cancel();
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// Without a script: the last minute, then the login manager; the ticks go
// on meanwhile, and what the login manager refuses is told.
TEST_F(SystemActionsTick, WithoutAScriptTheMachinePowersOffAfterTheLastMinute)
{
    fakes.shell.existingFiles.clear();
    ArmCountdown(JobKind::Shutdown, 0);
    ArmCountdown(JobKind::Launch, 30, QStringLiteral("/opt/tool"));
    Tick();
    ASSERT_TRUE(warning.IsCounting());
    EXPECT_FALSE(warning.isModal()) << "the menu stays usable";
    for (int second = 1; second < sched::ShutdownWarning::kSeconds; ++second) {
        fakes.clock.AddSeconds(1);
        FireTicks();
        warning.Count();
    }
    EXPECT_EQ(Fired(JobKind::Launch), 1) << "a launch fired during the last minute";
    EXPECT_EQ(fakes.powerOff.requests, 0) << "not before the minute is up";
    fakes.clock.AddSeconds(1);
    warning.Count();
    EXPECT_EQ(fakes.powerOff.requests, 1);
    EXPECT_FALSE(warning.isVisible());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(State(JobKind::Shutdown, JobMode::Countdown), Held::None);
}

TEST_F(SystemActionsTick, WhatKeepsTheLoginManagerFromPoweringOffIsToldWithoutWaiting)
{
    for (const char* refusal : {"", "系统不允许此用户关机", "关机被 Brasero（正在刻录光盘）阻止"}) {
        SCOPED_TRACE(refusal);
        fakes.messageBox.shown.clear();
        fakes.powerOff.refusal = QString::fromUtf8(refusal);
        fakes.powerOff.answerLater = true;
        actions.PowerOff();
        EXPECT_TRUE(fakes.messageBox.shown.empty()) << "nothing before the answer";
        fakes.powerOff.AnswerWaiting();
        if (*refusal == '\0') {
            EXPECT_TRUE(fakes.messageBox.shown.empty());
            continue;
        }
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].text,
                  QStringLiteral("定时关机无法执行：%1。").arg(QString::fromUtf8(refusal)));
        EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
        EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    }
}

// A script that fails is told with its exit status and the first lines of
// what it wrote to standard error, in a box that does not wait; so is a
// Windows batch file, whose commands sh does not know.
TEST_F(SystemActionsTick, AShutdownScriptThatFailsIsToldWithItsStatusAndErrors)
{
    struct Case {
        const char* what;
        int status;
        const char* errors;
        QStringList told;  // parts of the message; none: nothing is told
    };
    const Case cases[] = {
        {"ends well", 0, "", {}},
        {"exits 1", 1, "poweroff: permission denied", {"退出状态 1", "poweroff: permission denied"}},
        {"a batch file", 0, "down.bat: 1: @echo: not found", {"shell 脚本", "@echo: not found"}},
        {"a batch file exiting 127", 127, "down.bat: 2: shutdown.exe: not found", {"退出状态 127", "shell 脚本"}},
        {"killed", -1, "", {"被终止"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.messageBox.shown.clear();
        fakes.shell.scriptEnds.clear();
        fakes.clock.AddSeconds(5);
        ArmCountdown(JobKind::Shutdown, 0);
        Tick();
        ASSERT_EQ(fakes.shell.scriptEnds.size(), 1u);
        EXPECT_TRUE(fakes.messageBox.shown.empty()) << "nothing before the script ended";
        fakes.shell.scriptEnds[0](c.status, QString::fromUtf8(c.errors));
        if (c.told.isEmpty()) {
            EXPECT_TRUE(fakes.messageBox.shown.empty());
            continue;
        }
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        const QString text = fakes.messageBox.shown[0].text;
        EXPECT_TRUE(text.contains(ScriptPath())) << text.toStdString();
        for (const QString& part : c.told) EXPECT_TRUE(text.contains(part)) << text.toStdString();
        EXPECT_FALSE(fakes.messageBox.shown[0].waited);
        EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
    }
}

TEST_F(SystemActionsTick, TwoShutdownsDueAtOneMomentRunTheScriptOnce)
{
    actions.Shutdown();
    fakes.clock.AddMs(900);
    actions.Shutdown();
    EXPECT_EQ(fakes.shell.scripts.size(), 1);
    fakes.clock.AddSeconds(5);
    actions.Shutdown();
    EXPECT_EQ(fakes.shell.scripts.size(), 2) << "a later moment runs it again";
}

// CanPowerOff "challenge": the login manager asks for a password first.
// The window says so until the answer; 取消关机 stops waiting and tells the
// user that the system's password window is theirs to cancel.
TEST_F(SystemActionsTick, WhileTheLoginManagerAsksForAPasswordTheWindowSaysSo)
{
    fakes.powerOff.challenge = true;
    fakes.powerOff.answerLater = true;
    actions.PowerOff();
    ASSERT_TRUE(warning.WaitingForPassword());
    EXPECT_TRUE(warning.isVisible());
    EXPECT_TRUE(Find<QLabel>(&warning, "ShutdownCountdown")->text().contains(QStringLiteral("密码")));
    EXPECT_FALSE(Find<QPushButton>(&warning, "PowerOffNow")->isVisibleTo(&warning));
    fakes.powerOff.AnswerWaiting();
    EXPECT_FALSE(warning.isVisible()) << "the answer came";
    EXPECT_FALSE(warning.WaitingForPassword());
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    // 停止关机 (or 取消关机) while the password is asked.
    actions.PowerOff();
    ASSERT_TRUE(warning.WaitingForPassword());
    EXPECT_TRUE(actions.CancelShutdown());
    EXPECT_FALSE(warning.isVisible());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("密码窗口")));
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    fakes.powerOff.AnswerWaiting();
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    // A new minute shows 立即关机 again.
    warning.Begin();
    EXPECT_TRUE(Find<QPushButton>(&warning, "PowerOffNow")->isVisibleTo(&warning));
    warning.Cancel();
}

TEST_F(SystemActionsTick, CancellingTheShutdownClosesTheLastMinute)
{
    fakes.shell.existingFiles.clear();
    EXPECT_FALSE(actions.CancelShutdown()) << "nothing to cancel";
    ArmCountdown(JobKind::Shutdown, 0);
    Tick();
    ASSERT_TRUE(warning.isVisible());
    EXPECT_TRUE(actions.CancelShutdown());
    EXPECT_FALSE(warning.isVisible());
    EXPECT_FALSE(actions.CancelShutdown());
    Tick(90);
    warning.Count();
    EXPECT_EQ(fakes.powerOff.requests, 0);
}

// The last minute's window is made by the first shutdown that needs it, and
// then wired as one made at start: the minute's end powers off.
TEST_F(SystemActionsTick, TheLastMinutesWindowIsMadeByTheFirstShutdownWithoutAScript)
{
    fakes.shell.existingFiles.clear();
    plat::LaterWindow<sched::ShutdownWarning> later{windows, [] { return std::make_unique<sched::ShutdownWarning>(); }};
    sched::SystemActions own{alarmSound, reminderSound, reminder, later};
    EXPECT_FALSE(own.CancelShutdown()) << "nothing to cancel";
    EXPECT_EQ(later.IfMade(), nullptr) << "a stop does not make the window";
    own.Shutdown();
    ASSERT_NE(later.IfMade(), nullptr);
    EXPECT_TRUE(later.IfMade()->isVisible());
    fakes.clock.AddSeconds(sched::ShutdownWarning::kSeconds);
    later.IfMade()->Count();
    EXPECT_EQ(fakes.powerOff.requests, 1);
}

// The reminder window is made by the first reminder that fires, with the
// text of the latest arming, kept until then without it.
TEST_F(SystemActionsTick, TheReminderWindowIsMadeByTheFirstReminderWithItsText)
{
    plat::LaterWindow<sched::ReminderWindow> later{windows, [] { return std::make_unique<sched::ReminderWindow>(); }};
    sched::Reminder own{later};
    sched::SystemActions ownActions{alarmSound, reminderSound, own, laterWarning};
    EXPECT_EQ(later.IfMade(), nullptr);
    ownActions.ShowReminder(
        AtTimeJob(JobKind::Reminder, {9, 0, 0}, sched::Repeat::Once(), {2010, 5, 1}, QStringLiteral("给花浇水")));
    ASSERT_NE(later.IfMade(), nullptr);
    EXPECT_TRUE(later.IfMade()->IsShowing());
    EXPECT_EQ(later.IfMade()->Text(), QStringLiteral("给花浇水"));
    later.IfMade()->Close();
}

TEST_F(SystemActionsTick, LaunchStartsAWholeFileNameOrASplitCommandLine)
{
    struct Case {
        const char* commandLine;
        bool wholeIsAFile;
        const char* program;
        QStringList args;
    };
    const Case cases[] = {
        {"/opt/my tools/run.sh", true, "/opt/my tools/run.sh", {}},
        {"/opt/my tools/run.sh", false, "/opt/my", {QStringLiteral("tools/run.sh")}},
        {"\"/opt/my tools/run.sh\" --fast \"a b\"",
         false,
         "/opt/my tools/run.sh",
         {QStringLiteral("--fast"), QStringLiteral("a b")}},
        {"notepad readme.txt", false, "notepad", {QStringLiteral("readme.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        fakes.shell.programs.clear();
        fakes.shell.existingFiles = c.wholeIsAFile ? QStringList{QString::fromUtf8(c.commandLine)} : QStringList{};
        ArmCountdown(JobKind::Launch, 0, QString::fromUtf8(c.commandLine));
        Tick();
        ASSERT_EQ(fakes.shell.programs.size(), 1u);
        EXPECT_EQ(fakes.shell.programs[0].program, QString::fromUtf8(c.program));
        EXPECT_EQ(fakes.shell.programs[0].args, c.args);
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(SystemActionsTick, AProgramThatDoesNotStartIsReportedWithItsCommandLineAndWhy)
{
    struct Case {
        const char* commandLine;
        const char* why;
    };
    for (const Case& c : {Case{"/opt/missing --now", "（文件不存在）"}, Case{"   ", "（命令行是空的）"}}) {
        SCOPED_TRACE(c.commandLine);
        fakes.messageBox.shown.clear();
        fakes.shell.succeed = std::string(c.commandLine) == "   ";  // a blank line starts nothing at all
        ArmCountdown(JobKind::Launch, 0, QString::fromUtf8(c.commandLine));
        Tick();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        const QString told = fakes.messageBox.shown[0].text;
        EXPECT_TRUE(told.contains(QStringLiteral("“%1”").arg(QString::fromUtf8(c.commandLine)))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.why))) << "the reason: " << told.toStdString();
        EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
    }
}

}  // namespace
