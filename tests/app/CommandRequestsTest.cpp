// The running clock's answers to the command line: --arm is the dialog's
// OK, --stop the menu's stop command, both without a box; a bad request
// changes nothing, not even the kept file.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/CommandRequests.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ShutdownDialog.h"
#include "scheduler/model/JobCommand.h"
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

// The kept jobs with their ids left out, to compare jobs armed one after the other.
std::vector<sched::KeptJob> WithoutIds(std::vector<sched::KeptJob> jobs)
{
    for (sched::KeptJob& job : jobs) job.id = 0;
    return jobs;
}

class CommandRequests : public SchedulingTest {
protected:
    plat::InstanceReply Ask(const QByteArray& line) { return app::AnswerRequest(program->Scheduler(), line); }
    QByteArray KeptFile() const
    {
        QFile file(program->JobStore().FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

struct KindCase {
    JobKind kind;
    const char* argument;
    const char* ok;  // the dialog's 确 定
};
const KindCase kKinds[] = {
    {JobKind::Reminder, "reminder", "Button1"},
    {JobKind::Shutdown, "shutdown", "Button1"},
    {JobKind::Alarm, "alarm", "Button1"},
    {JobKind::Launch, "launch", "Button2"},
};

TEST_F(CommandRequests, ArmIsTheDialogsOkWithItsMessageAndNoBox)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.argument);
        for (const bool countdown : {true, false}) {
            SCOPED_TRACE(countdown ? "countdown" : "time of day");
            // Through the dialog.
            fakes.messageBox.shown.clear();
            plat::DialogWindow& dialog = DialogOf(c.kind);
            dialog.ShowInFront();
            Find<QRadioButton>(&dialog, countdown ? "RadioButton1" : "RadioButton2")->click();
            Find<QComboBox>(&dialog, "ComboBox1")->setEditText(QStringLiteral("25"));
            Find<QComboBox>(&dialog, "ComboBox2")->setEditText(QStringLiteral("22"));
            Find<QComboBox>(&dialog, "ComboBox3")->setEditText(QStringLiteral("30"));
            Find<QComboBox>(&dialog, "ComboBox4")->setEditText(QStringLiteral("0"));
            if (c.kind == JobKind::Launch)
                Find<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("/usr/bin/xclock -update 1"));
            if (c.kind == JobKind::Reminder)
                Find<QPlainTextEdit>(&dialog, "Memo1")->setPlainText(QStringLiteral("该休息了"));
            Find<QAbstractButton>(&dialog, c.ok)->click();
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            const QString boxText = fakes.messageBox.shown.front().text;
            const JobMode mode = countdown ? JobMode::Countdown : JobMode::FixedTime;
            const sched::Job byDialog = *FirstOf(program->Scheduler().Jobs(), c.kind, mode);
            const std::vector<sched::KeptJob> keptByDialog = WithoutIds(program->Scheduler().Kept().jobs);
            program->Scheduler().StopQuietly(c.kind);

            // From the command line.
            fakes.messageBox.shown.clear();
            sched::CommandArguments arguments;
            arguments.command = sched::CommandArguments::Command::Arm;
            arguments.kind = QString::fromLatin1(c.argument);
            if (countdown)
                arguments.in = QStringLiteral("25");
            else
                arguments.at = QStringLiteral("22:30");
            if (c.kind == JobKind::Launch) arguments.program = QStringLiteral("/usr/bin/xclock -update 1");
            if (c.kind == JobKind::Reminder) arguments.text = QStringLiteral("该休息了");
            const plat::InstanceReply reply =
                Ask(QJsonDocument(sched::RequestObject(arguments)).toJson(QJsonDocument::Compact));
            EXPECT_EQ(reply.status, 0) << reply.error.toStdString();
            EXPECT_TRUE(fakes.messageBox.shown.empty()) << "no box for a request";
            ASSERT_EQ(program->Scheduler().Jobs().Size(), 1);
            const sched::Job& byCommand = program->Scheduler().Jobs().All().front();
            // The message, then the new job's id.
            EXPECT_EQ(reply.out, boxText + QStringLiteral("\n编号：%1\n").arg(byCommand.id));
            EXPECT_GT(byCommand.id, byDialog.id) << "an id is never given twice";
            sched::Job same = byCommand;
            same.id = byDialog.id;
            EXPECT_EQ(same, byDialog);
            // The same jobs kept, the reminder's text with them.
            EXPECT_EQ(WithoutIds(program->Scheduler().Kept().jobs), keptByDialog);
            program->Scheduler().StopQuietly(c.kind);
        }
    }
}

TEST_F(CommandRequests, StopSaysWhatItStoppedOrThatNothingWasArmed)
{
    ArmCountdown(JobKind::Shutdown, 600);
    ArmAt(JobKind::Shutdown, sched::TimeOfDay{23, 30, 0}, {}, sched::Repeat::Daily());
    ArmCountdown(JobKind::Alarm, 600);
    const QByteArray stop = R"({"v":1,"command":"stop","kind":"shutdown"})";
    plat::InstanceReply reply = Ask(stop);
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.out.startsWith(QStringLiteral("定时关机功能已关闭！\n"))) << reply.out.toStdString();
    EXPECT_TRUE(reply.out.contains(QStringLiteral("倒计时已取消")));
    EXPECT_TRUE(reply.out.contains(QStringLiteral("每天 23:30:00 的定时已取消")));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(State(JobKind::Shutdown, JobMode::Countdown), Held::None);
    EXPECT_EQ(State(JobKind::Shutdown, JobMode::FixedTime), Held::None);
    EXPECT_EQ(State(JobKind::Alarm, JobMode::Countdown), Held::Armed);
    ASSERT_EQ(program->Scheduler().Kept().jobs.size(), 1u);

    reply = Ask(stop);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.out, sched::NothingToStopMessage(JobKind::Shutdown) + QLatin1Char('\n'));
    EXPECT_TRUE(reply.out.contains(QStringLiteral("定时关机")));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(CommandRequests, ListIsTheArmedJobsSoonestFirst)
{
    EXPECT_EQ(Ask(R"({"v":1,"command":"list"})").out, QStringLiteral("没有设定的定时任务。\n"));
    ArmAt(JobKind::Launch, sched::TimeOfDay{9, 31, 0}, QStringLiteral("/opt/tool"));
    ArmCountdown(JobKind::Alarm, 30);
    const plat::InstanceReply reply = Ask(R"({"v":1,"command":"list"})");
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.out, QStringLiteral("1\t定时开启\t定时\t2010-05-01 09:31:00\t仅一次\t/opt/tool\n"
                                        "2\t定时闹钟\t倒计时\t2010-05-01 09:31:15\t仅一次\t\n"));
}

// Two reminders armed one after the other are two jobs, each with its own
// text; --stop ID stops that one alone, and an id not armed changes nothing.
TEST_F(CommandRequests, JobsOfOneKindStandSideBySideAndStopOneByOne)
{
    const auto arm = [this](const char* timing, const char* text) {
        const plat::InstanceReply reply =
            Ask(QStringLiteral(R"({"v":1,"command":"arm","kind":"reminder",%1,"text":"%2"})")
                    .arg(QString::fromUtf8(timing), QString::fromUtf8(text))
                    .toUtf8());
        EXPECT_EQ(reply.status, 0) << reply.error.toStdString();
        return reply.out;
    };
    EXPECT_EQ(arm(R"("in":"60")", "A: 开会"), QStringLiteral("定时消息提醒已开始！\n编号：1\n"));
    EXPECT_TRUE(
        arm(R"("at":"23:59")", "B: 吃药").startsWith(QStringLiteral("定时消息提醒已开始！（共 2 个定时提醒）\n")));
    EXPECT_EQ(Ask(R"({"v":1,"command":"list"})").out,
              QStringLiteral("1\t定时提醒\t倒计时\t2010-05-01 10:30:45\t仅一次\tA: 开会\n"
                             "2\t定时提醒\t定时\t2010-05-01 23:59:00\t仅一次\tB: 吃药\n"));

    const sched::KeptJobs before = program->Scheduler().Kept();
    const plat::InstanceReply missing = Ask(R"({"v":1,"command":"stop","kind":"9"})");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.error, QStringLiteral("qingchuan-clock: ") + sched::NoSuchJobMessage(9));
    EXPECT_EQ(program->Scheduler().Kept(), before);

    const plat::InstanceReply stopped = Ask(R"({"v":1,"command":"stop","kind":"1"})");
    EXPECT_EQ(stopped.status, 0);
    EXPECT_EQ(stopped.out, QStringLiteral("已停止定时任务 1（定时提醒）：倒计时已取消。\n"));
    EXPECT_EQ(Ask(R"({"v":1,"command":"list"})").out,
              QStringLiteral("2\t定时提醒\t定时\t2010-05-01 23:59:00\t仅一次\tB: 吃药\n"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(CommandRequests, ABadRequestChangesNothingNotEvenTheKeptFile)
{
    ArmCountdown(JobKind::Alarm, 600);
    ArmAt(JobKind::Launch, sched::TimeOfDay{10, 0, 0}, QStringLiteral("/opt/tool"));
    const QByteArray kept = KeptFile();
    ASSERT_FALSE(kept.isEmpty());
    const sched::KeptJobs before = program->Scheduler().Kept();
    const char* const lines[] = {
        "junk",
        R"({"v":1,"command":"arm","kind":"alarm","at":"25:00"})",
        R"({"v":1,"command":"arm","kind":"launch","at":"10:00"})",
        R"({"v":1,"command":"arm","kind":"alarm","in":"-5"})",
        R"({"v":1,"command":"arm","kind":"clock","in":"5"})",
        R"({"v":1,"command":"arm","kind":"alarm","at":"7:00","repeat":"often"})",
        R"({"v":1,"command":"stop","kind":"all"})",
        R"({"v":1,"command":"stop","kind":"3"})",
        R"({"v":1,"command":"stop","kind":"0"})",
        R"({"v":1,"command":"reboot"})",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const plat::InstanceReply reply = Ask(QByteArray(line));
        EXPECT_EQ(reply.status, 2);
        EXPECT_TRUE(reply.out.isEmpty());
        EXPECT_TRUE(reply.error.startsWith(QStringLiteral("qingchuan-clock: "))) << reply.error.toStdString();
    }
    EXPECT_EQ(program->Scheduler().Kept(), before);
    EXPECT_EQ(KeptFile(), kept);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

}  // namespace
