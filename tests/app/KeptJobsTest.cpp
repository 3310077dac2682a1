// Armed jobs outlive the run: the program is ended and started again on the
// same state folder, as at a logout or a reboot, and finds its jobs armed;
// those whose moment passed meanwhile run or are reported missed, once.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "scheduler/AlarmDialog.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ShutdownDialog.h"
#include "scheduler/ShutdownWarning.h"

#include "scheduler/JobStore.h"
#include "scheduler/Messages.h"
#include "scheduler/RunJobs.h"
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

class KeptJobs : public SchedulingTest {
protected:
    QString FilePath() const { return stateDir.path() + QStringLiteral("/jobs.json"); }
    // Puts `text` in the file, as another version or a damaged disk left it.
    void WriteFile(const QByteArray& text) const
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // What the file holds now, as the next start reads it.
    sched::KeptJobs InFile() const
    {
        sched::JobStore store(stateDir.path());
        const sched::JobStore::ReadResult read = store.Read();
        EXPECT_NE(read.outcome, sched::JobStore::Outcome::Unreadable);
        return read.kept;
    }

    // The program ends; `seconds` later the machine has been restarted (its
    // boot clock begins again) and the program starts anew.
    void Restart(int seconds)
    {
        fakes.clock.StepWall(seconds);
        fakes.clock.bootMs = 20'000;
        fakes.journal.clear();
        StartAnew(stateDir.path());
        Square().show();
        QObject::connect(&program->ReminderWindow(), &sched::ReminderWindow::ReminderShown,
                         [this](const QString& text) { fakes.journal << QStringLiteral("reminder ") + text; });
    }

    // The two jobs of the restart cases, both due ten minutes from now: a
    // launch counted down and an alarm at that time of day.
    void ArmTwoJobs()
    {
        ArmCountdown(JobKind::Launch, 600, QStringLiteral("/usr/bin/xclock"));
        const std::int64_t dueOfDay = (fakes.clock.wallMs / 1000 + 600) % 86400;
        ArmAt(JobKind::Alarm, {int(dueOfDay / 3600), int(dueOfDay / 60 % 60), int(dueOfDay % 60)});
    }
    // Empties the state folder and starts a fresh program on it.
    void FirstStart()
    {
        for (const QString& name : QDir(stateDir.path()).entryList(QDir::Files))
            QFile::remove(stateDir.path() + QLatin1Char('/') + name);
        Restart(0);
    }
    int Launches() const { return Noted(QStringLiteral("start /usr/bin/xclock")).size(); }
    int AlarmPlays()
    {
        return fakes.sound.players.empty() ? 0 : int(AlarmPlayer().calls.count(QStringLiteral("play")));
    }
};

TEST_F(KeptJobs, EachArmingAndStopRewritesTheFileWithTheArmedJobs)
{
    EXPECT_FALSE(QFile::exists(FilePath()));  // nothing armed, nothing written
    ArmCountdown(JobKind::Reminder, 90, QStringLiteral("喝水"));
    ArmAt(JobKind::Launch, sched::TimeOfDay{8, 0, 0}, QStringLiteral("/usr/bin/xclock -digital"));

    // The fake zone is UTC: the moment's local time is its UTC time.
    const std::int64_t nowMs = fakes.clock.UtcMs();
    const std::int64_t tomorrowAt8 = ((nowMs / 1000 / 86400 + 1) * 86400 + 8 * 3600) * 1000;
    sched::KeptJobs expected;
    expected.jobs = {
        {JobKind::Reminder, JobMode::Countdown, {nowMs + 90'000}, {}, {}, {}, {}, QStringLiteral("喝水"), false, 1},
        {JobKind::Launch,
         JobMode::FixedTime,
         {tomorrowAt8},
         {8, 0, 0},
         sched::Repeat::Once(),
         QDate::fromJulianDay(tomorrowAt8 / 86'400'000 + 2440588),
         QStringLiteral("/usr/bin/xclock -digital"),
         {},
         false,
         2},
    };
    expected.nextId = 3;
    EXPECT_EQ(InFile(), expected);

    // The reminder's text goes with its job.
    Choose("N16");  // 停止提醒
    expected.jobs.erase(expected.jobs.begin());
    EXPECT_EQ(InFile(), expected);
    Choose("N18");  // 停止开启
    expected.jobs.clear();
    EXPECT_EQ(InFile(), expected) << "ids are not given again";
}

TEST_F(KeptJobs, AfterARestartJobsDueLaterRunAtTheirMomentNotBefore)
{
    ArmTwoJobs();
    Restart(60);  // both still nine minutes ahead
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(State(JobKind::Launch, JobMode::Countdown), Held::Armed);
    EXPECT_EQ(State(JobKind::Alarm, JobMode::FixedTime), Held::Armed);
    EXPECT_EQ(FirstOf(program->Scheduler().Jobs(), JobKind::Launch, JobMode::Countdown)->programPath,
              QStringLiteral("/usr/bin/xclock"));

    Tick(539);
    EXPECT_EQ(Launches(), 0);
    EXPECT_EQ(AlarmPlays(), 0);
    Tick();  // 9:40:45
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(AlarmPlays(), 1);
    EXPECT_TRUE(HoldsNothing(InFile()));
    Tick(5);
    EXPECT_EQ(Launches(), 1);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// Jobs whose moment passed while the program was not running.
struct LateCase {
    const char* what;
    int restartAfter;  // seconds after arming; the jobs were due after 600
    bool run;          // else reported missed
};

TEST_F(KeptJobs, AfterARestartJobsThatPassedRunWhenALittleLateAndAreReportedWhenLong)
{
    const LateCase cases[] = {
        {"30 s late", 600 + 30, true},
        {"60 s late", 600 + 60, true},
        {"two hours late", 600 + 2 * 3600, false},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        FirstStart();
        const std::int64_t armedMs = fakes.clock.wallMs;  // local, as the message shows it
        ArmTwoJobs();
        Restart(c.restartAfter - 1);
        EXPECT_EQ(Launches(), 0);
        Tick();  // the first tick of the new run

        EXPECT_EQ(Launches(), c.run ? 1 : 0);
        EXPECT_EQ(AlarmPlays(), c.run ? 1 : 0);
        const DateTime due = double(armedMs + 600'000) / 86400000.0;
        // Both in one box, the countdown first.
        const QString when = sched::DateTimeText(due);
        const QStringList missed{
            QStringLiteral("以下定时任务错过了预定时刻，没有执行：\n定时开启 %1\n定时闹钟 %1").arg(when)};
        EXPECT_EQ(fakes.messageBox.Texts(), c.run ? QStringList{} : missed);
        for (const auto& box : fakes.messageBox.shown) EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_TRUE(HoldsNothing(InFile()));

        // Never twice: neither on the following ticks nor in the next run.
        Tick(3);
        Restart(1);
        Tick(3);
        EXPECT_EQ(Launches(), 0);
        EXPECT_EQ(AlarmPlays(), 0);
        EXPECT_TRUE(fakes.messageBox.shown.empty());
    }
}

// A kept shutdown without a script of the user's: its last minute begins
// only when it is found at most a minute late, and a minute that was
// counting when the program ended does not come back: the start tells.
TEST_F(KeptJobs, AfterARestartAShutdownBeginsItsLastMinuteOnlyWhenALittleLate)
{
    sched::ShutdownWarning* warning = nullptr;
    const auto powerOffAfterTheMinute = [&] {
        for (int i = 0; i < 61; ++i) {
            Tick();
            warning->Count();
        }
    };
    const LateCase cases[] = {
        {"30 s late", 600 + 30, true},
        {"60 s late", 600 + 60, true},
        {"61 s late", 600 + 61, false},
        {"a night late", 600 + 9 * 3600, false},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        FirstStart();
        fakes.powerOff.requests = 0;
        const std::int64_t armedMs = fakes.clock.wallMs;
        ArmCountdown(JobKind::Shutdown, 600);
        Restart(c.restartAfter - 1);
        warning = &program->ShutdownWarning();
        Tick();
        EXPECT_EQ(warning->IsCounting(), c.run);
        const DateTime due = double(armedMs + 600'000) / 86400000.0;
        EXPECT_EQ(fakes.messageBox.Texts(),
                  c.run ? QStringList{} : QStringList{sched::MissedJobText(JobKind::Shutdown, due)});
        powerOffAfterTheMinute();
        EXPECT_EQ(fakes.powerOff.requests, c.run ? 1 : 0);
    }

    FirstStart();
    fakes.powerOff.requests = 0;
    ArmCountdown(JobKind::Shutdown, 0);
    Tick();
    ASSERT_TRUE(program->ShutdownWarning().IsCounting());
    ASSERT_TRUE(InFile().lastMinute.has_value()) << "kept while it counts";
    Restart(5);
    warning = &program->ShutdownWarning();
    Tick();
    // Ended during its last minute: told at the start, never run again by itself.
    EXPECT_FALSE(warning->IsCounting());
    powerOffAfterTheMinute();
    EXPECT_EQ(fakes.powerOff.requests, 0);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("关机没有执行")));
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    EXPECT_FALSE(InFile().lastMinute.has_value()) << "told once";
}

TEST_F(KeptJobs, QuittingWithJobsArmedKeepsThemForTheNextStart)
{
    ArmCountdown(JobKind::Shutdown, 3600);
    ArmAt(JobKind::Alarm, sched::TimeOfDay{7, 0, 0});
    const sched::KeptJobs armed = InFile();
    ASSERT_EQ(armed.jobs.size(), 2u);

    Choose("N2");  // 退出软件: the main window closes, the run ends
    EXPECT_FALSE(Square().isVisible());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(InFile(), armed);

    Restart(60);
    EXPECT_EQ(State(JobKind::Shutdown, JobMode::Countdown), Held::Armed);
    EXPECT_EQ(State(JobKind::Alarm, JobMode::FixedTime), Held::Armed);
    EXPECT_EQ(InFile(), armed);
}

TEST_F(KeptJobs, AStateFolderThatCannotBeMadeIsReportedOnceAndTheJobsStillRun)
{
    StartAnew(UnmakeableFolder());
    Square().show();

    ArmCountdown(JobKind::Launch, 60, QStringLiteral("/usr/bin/xclock"));
    ArmCountdown(JobKind::Shutdown, 120);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("无法保存")));
    // The reason, and no promise of jobs saved before where none were.
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("不是文件夹")))
        << fakes.messageBox.shown[0].text.toStdString();
    EXPECT_FALSE(fakes.messageBox.shown[0].text.contains(QStringLiteral("原来保存的")))
        << fakes.messageBox.shown[0].text.toStdString();
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    Tick(60);
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
}

TEST_F(KeptJobs, AReminderComesBackWithItsText)
{
    ArmAt(JobKind::Reminder, sched::TimeOfDay{9, 31, 0}, QStringLiteral("给花浇水"));
    Restart(5);
    EXPECT_EQ(FirstOf(program->Scheduler().Jobs(), JobKind::Reminder, JobMode::FixedTime)->text,
              QStringLiteral("给花浇水"));
    Tick(10);
    EXPECT_EQ(Noted(QStringLiteral("reminder ")), QStringList{QStringLiteral("reminder 给花浇水")});
}

TEST_F(KeptJobs, AnUnreadableFileStartsWithNothingArmedSaysSoOnceAndIsKept)
{
    const QByteArray good = sched::JobsToJson(
        {{{JobKind::Alarm, JobMode::FixedTime, {1'800'000'000'000LL}, {9, 40, 45}, {}, {2027, 1, 15}, {}}}, {}});
    struct Bad {
        const char* what;
        QByteArray text;
    };
    const Bad cases[] = {
        {"junk", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 3)},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        FirstStart();
        WriteFile(c.text);

        Restart(1);
        for (JobKind kind : {JobKind::Reminder, JobKind::Shutdown, JobKind::Alarm, JobKind::Launch})
            for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) EXPECT_EQ(State(kind, mode), Held::None);
        const QStringList bad = QDir(stateDir.path()).entryList({QStringLiteral("jobs.json.bad-*")}, QDir::Files);
        ASSERT_EQ(bad.size(), 1);
        QFile kept(stateDir.path() + QLatin1Char('/') + bad.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.text);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("保存的定时任务无法读取")));
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(bad.first()));

        // The run goes on: a new arming starts a new file, the bad one stays.
        Tick(2);
        ArmCountdown(JobKind::Shutdown, 60);
        EXPECT_EQ(InFile().jobs.size(), 1u);
        EXPECT_EQ(QDir(stateDir.path()).entryList({QStringLiteral("jobs.json.bad-*")}, QDir::Files), bad);
        EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    }
}

TEST_F(KeptJobs, AJobThatCannotBeReadIsNamedAndTheOthersRun)
{
    // Two good jobs due in a minute, a broken one between them.
    const std::int64_t due = fakes.clock.UtcMs() + 60'000;
    const std::int64_t dueOfDay = due / 1000 % 86400;
    const QByteArray text = QStringLiteral(R"({"format": "qingchuan-clock jobs", "version": 2, "jobs": [
        {"kind": "launch", "mode": "countdown", "dueUtcMs": %1, "program": "/usr/bin/xclock"},
        {"kind": "shutdown", "mode": "fixed-time", "dueUtcMs": "tomorrow"},
        {"kind": "alarm", "mode": "fixed-time", "dueUtcMs": %1, "daily": true,
         "at": {"hour": %2, "minute": %3, "second": %4}}]})")
                                .arg(due)
                                .arg(dueOfDay / 3600)
                                .arg(dueOfDay / 60 % 60)
                                .arg(dueOfDay % 60)
                                .toUtf8();
    WriteFile(text);

    Restart(0);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("第 2 个任务（定时关机，定时）")))
        << fakes.messageBox.shown[0].text.toStdString();
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    EXPECT_TRUE(QDir(stateDir.path()).entryList({QStringLiteral("jobs.json.bad-*")}, QDir::Files).isEmpty())
        << "a file that could be read is not set aside";
    Tick(60);
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(AlarmPlays(), 1);
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    // The daily alarm stays armed for tomorrow; the broken job is gone.
    ASSERT_EQ(InFile().jobs.size(), 1u);
    EXPECT_EQ(InFile().jobs[0].due.utcMs, due + 86'400'000);
}

// A file written by a later version is read as far as it is understood, and
// the start says where it came from.
TEST_F(KeptJobs, AFileOfANewerVersionIsReadAsFarAsItIsUnderstoodAndSaysSo)
{
    const std::int64_t due = fakes.clock.UtcMs() + 60'000;
    const QByteArray text = QStringLiteral(R"({"format": "qingchuan-clock jobs", "version": 7, "future": [1, 2],
        "jobs": [{"kind": "launch", "mode": "countdown", "dueUtcMs": %1, "program": "/usr/bin/xclock",
                  "priority": "high"},
                 {"kind": "teleport", "mode": "countdown", "dueUtcMs": %1}]})")
                                .arg(due)
                                .toUtf8();
    WriteFile(text);

    Restart(0);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const QString told = fakes.messageBox.shown[0].text;
    EXPECT_TRUE(told.contains(QStringLiteral("“%1”由更新的版本保存").arg(FilePath()))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("已跳过的：第 2 个任务"))) << told.toStdString();
    Tick(60);
    EXPECT_EQ(Launches(), 1) << "the job it understands runs";
}

// A scheduling dialog of the running program, its kind and its close button.
struct DialogCase {
    const char* what;
    JobKind kind;
    const char* closeButton;
};

const DialogCase kDialogs[] = {
    {"reminder", JobKind::Reminder, "Button2"},
    {"shutdown", JobKind::Shutdown, "Button2"},
    {"alarm", JobKind::Alarm, "Button2"},
    {"launch", JobKind::Launch, "Button3"},
};

class KeptDialogs : public KeptJobs {
protected:
    // The fields as the dialog shows them.
    static QStringList Shown(plat::DialogWindow& d)
    {
        QStringList shown;
        for (const char* radio : {"RadioButton1", "RadioButton2"})
            shown << (Find<QRadioButton>(&d, radio)->isChecked() ? QStringLiteral("chosen") : QStringLiteral("-"));
        for (const char* list : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
            shown << Find<QComboBox>(&d, list)->currentText();
        if (auto* path = d.findChild<QLineEdit*>(QStringLiteral("Edit1"))) shown << path->text();
        return shown;
    }
};

TEST_F(KeptDialogs, EachDialogOpensInTheNextRunAsItWasLeft)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.what);
        FirstStart();
        plat::DialogWindow& dialog = DialogOf(c.kind);
        dialog.ShowInFront();
        Find<QRadioButton>(&dialog, "RadioButton2")->click();
        Find<QComboBox>(&dialog, "ComboBox1")->setEditText(QStringLiteral("45"));
        Find<QComboBox>(&dialog, "ComboBox2")->setEditText(QStringLiteral("6"));
        Find<QComboBox>(&dialog, "ComboBox3")->setEditText(QStringLiteral("3O"));  // not yet corrected
        Find<QComboBox>(&dialog, "ComboBox4")->setEditText(QStringLiteral("15"));
        if (c.kind == JobKind::Launch)
            Find<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("/usr/bin/xclock -update 1"));
        if (c.kind == JobKind::Reminder)
            Find<QPlainTextEdit>(&dialog, "Memo1")->setPlainText(QStringLiteral("没有定时的提醒"));
        const QStringList left = Shown(dialog);
        Find<QAbstractButton>(&dialog, c.closeButton)->click();
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_TRUE(InFile().dialogs[std::size_t(c.kind)].has_value());
        EXPECT_TRUE(InFile().jobs.empty());

        Restart(1);
        plat::DialogWindow& again = DialogOf(c.kind);
        EXPECT_EQ(Shown(again), left);
        // A reminder's text without an armed reminder is not kept.
        if (c.kind == JobKind::Reminder) EXPECT_EQ(Find<QPlainTextEdit>(&again, "Memo1")->toPlainText(), QString());
        for (const DialogCase& other : kDialogs)
            if (other.kind != c.kind) EXPECT_FALSE(InFile().dialogs[std::size_t(other.kind)].has_value());
    }
}

TEST_F(KeptDialogs, ArmingThroughTheDialogKeepsItsFieldsWithTheJob)
{
    plat::DialogWindow& dialog = DialogOf(JobKind::Alarm);
    dialog.ShowInFront();
    Find<QRadioButton>(&dialog, "RadioButton1")->click();
    Find<QComboBox>(&dialog, "ComboBox1")->setEditText(QStringLiteral("20"));
    Find<QAbstractButton>(&dialog, "Button1")->click();  // 确 定
    const sched::KeptJobs kept = InFile();
    ASSERT_EQ(kept.jobs.size(), 1u);
    EXPECT_EQ(kept.jobs[0].due.utcMs, fakes.clock.UtcMs() + 20 * 60 * 1000);
    ASSERT_TRUE(kept.dialogs[std::size_t(JobKind::Alarm)].has_value());
    EXPECT_EQ(kept.dialogs[std::size_t(JobKind::Alarm)]->mode, JobMode::Countdown);
    EXPECT_EQ(kept.dialogs[std::size_t(JobKind::Alarm)]->minutes, QStringLiteral("20"));

    Restart(1);
    EXPECT_TRUE(Find<QRadioButton>(&DialogOf(JobKind::Alarm), "RadioButton1")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&DialogOf(JobKind::Alarm), "ComboBox1")->currentText(), QStringLiteral("20"));
}

}  // namespace
