// Any number of jobs of one kind and mode, each a value with its own id and
// payload: they fire on their own moments, each once; one is stopped by its
// id, a kind all at once; a job that came can be put off; what a tick took
// and what was missed is kept and told job by job.
#include <QTemporaryDir>

#include "scheduler/JobStore.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::ChosenJob;
using sched::JobId;
using sched::JobKind;
using sched::JobMode;
using sched::Repeat;

class JobList : public TickFixture {
protected:
    JobList() : TickFixture(actions) {}

    JobId Arm(JobKind kind, const ChosenJob& job) { return scheduler.Arm(kind, job).id; }
    QStringList Launched() const { return Noted(QStringLiteral("launch ")); }
    // The reminders shown, with their texts.
    QStringList Shown() const
    {
        QStringList shown = Noted(QStringLiteral("reminder "));
        shown.removeAll(QStringLiteral("reminder sound"));
        return shown;
    }

    RecordingActions actions{fakes.journal};
};

// Three launches and two reminders at the same second, and launches at
// neighbouring seconds: each runs once, with its own program or text, in
// the order armed within a kind.
TEST_F(JobList, JobsOfOneKindAndModeEachRunOnceAtTheirOwnSecond)
{
    // 9:30:45.
    for (const char* path : {"/opt/a", "/opt/b", "/opt/c"})
        Arm(JobKind::Launch, ChosenJob::After(10).WithProgram(QString::fromLatin1(path)));
    Arm(JobKind::Reminder, ChosenJob::After(10).WithText(QStringLiteral("开会")));
    Arm(JobKind::Reminder, ChosenJob::At({9, 30, 55}).WithText(QStringLiteral("吃药")));
    Arm(JobKind::Launch, ChosenJob::At({9, 30, 56}).WithProgram(QStringLiteral("/opt/d")));
    Arm(JobKind::Launch, ChosenJob::After(12).WithProgram(QStringLiteral("/opt/e")));
    EXPECT_EQ(scheduler.Jobs().Size(), 7);
    Tick(9);
    EXPECT_TRUE(Launched().isEmpty());
    Tick();
    EXPECT_EQ(Launched(), (QStringList{"launch /opt/a", "launch /opt/b", "launch /opt/c"}));
    EXPECT_EQ(Shown(), (QStringList{"reminder 开会", "reminder 吃药"})) << "each reminder with its own text";
    Tick();
    Tick();
    EXPECT_EQ(Launched(),
              (QStringList{"launch /opt/a", "launch /opt/b", "launch /opt/c", "launch /opt/d", "launch /opt/e"}));
    Tick(120);
    EXPECT_EQ(Launched().size(), 5) << "none twice";
    EXPECT_TRUE(scheduler.Jobs().Empty());
}

// A daily alarm and a one-off alarm at the same time: both ring on the day;
// the next day only the daily one, still with its own id.
TEST_F(JobList, ARepeatingJobAndAOneOffOfOneKindGoTheirOwnWays)
{
    const JobId daily = Arm(JobKind::Alarm, ChosenJob::At({9, 31, 0}, Repeat::Daily()));
    const JobId once = Arm(JobKind::Alarm, ChosenJob::At({9, 31, 0}));
    Tick(15);
    EXPECT_EQ(Noted(QStringLiteral("alarm")).size(), 2);
    EXPECT_EQ(scheduler.Jobs().Find(once), nullptr);
    ASSERT_NE(scheduler.Jobs().Find(daily), nullptr);
    EXPECT_EQ(scheduler.Jobs().Find(daily)->date, QDate(2010, 5, 2));
    TickAt(9, 31, 0, 2);
    EXPECT_EQ(Noted(QStringLiteral("alarm")).size(), 3);
}

// A stop by id takes that job alone, a repeating one for good; a stop of
// the kind takes every one left and names each; an id that is gone stops
// nothing, and no id is given twice.
TEST_F(JobList, OneJobStopsByItsIdAKindAllAtOnce)
{
    const JobId seven = Arm(JobKind::Alarm, ChosenJob::At({7, 0, 0}, Repeat::Workdays()));
    const JobId nine = Arm(JobKind::Alarm, ChosenJob::At({9, 0, 0}, Repeat::OnWeekdays(0b1100000)));
    const JobId soon = Arm(JobKind::Alarm, ChosenJob::After(60));
    const JobId launch = Arm(JobKind::Launch, ChosenJob::After(60).WithProgram(QStringLiteral("/opt/tool")));
    EXPECT_EQ(
        scheduler.StopJob(seven),
        QStringLiteral("已停止定时任务 %1（定时闹钟）：工作日 7:00:00 的定时已取消，以后各天也不再执行。").arg(seven));
    EXPECT_EQ(scheduler.StopJob(seven), QString()) << "gone already";
    EXPECT_NE(scheduler.Jobs().Find(nine), nullptr);

    scheduler.Stop(JobKind::Alarm);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u) << "one box";
    EXPECT_EQ(fakes.messageBox.shown[0].text,
              QStringLiteral("闹钟定时已关闭！\n周六、周日 9:00:00 的定时已取消，以后各天也不再执行；倒计时已取消。"));
    EXPECT_EQ(scheduler.Jobs().Find(soon), nullptr);
    EXPECT_NE(scheduler.Jobs().Find(launch), nullptr) << "another kind stays";
    EXPECT_GT(Arm(JobKind::Alarm, ChosenJob::After(60)), launch) << "ids only grow";
    Tick(61);
    EXPECT_EQ(Noted(QStringLiteral("alarm")).size(), 1) << "only the alarm armed after the stop";
}

// 稍后提醒: the reminder that came is armed again, once, after the delay,
// with its text; the daily job it came from keeps its own next day.
TEST_F(JobList, AJobPutOffComesAgainAfterTheDelayAndTheRepeatStays)
{
    const JobId daily =
        Arm(JobKind::Reminder, ChosenJob::At({9, 31, 0}, Repeat::Daily()).WithText(QStringLiteral("喝水")));
    sched::Job came;
    actions.whileReminderShown = [&] { came = *scheduler.Jobs().Find(daily); };
    Tick(15);
    ASSERT_EQ(came.id, daily);
    const JobId later = scheduler.PutOff(came, 5).id;
    const sched::Job* putOff = scheduler.Jobs().Find(later);
    ASSERT_NE(putOff, nullptr);
    EXPECT_TRUE(putOff->putOff);
    EXPECT_EQ(putOff->mode, JobMode::Countdown);
    EXPECT_EQ(putOff->text, QStringLiteral("喝水"));
    EXPECT_EQ(scheduler.Jobs().Find(daily)->date, QDate(2010, 5, 2)) << "the daily job is not moved";
    EXPECT_EQ(scheduler.Kept().jobs.back().putOff, true);
    Tick(299);
    EXPECT_EQ(Shown().size(), 1);
    Tick();
    EXPECT_EQ(Shown(), (QStringList{"reminder 喝水", "reminder 喝水"}));
    EXPECT_EQ(scheduler.Jobs().Find(later), nullptr) << "put off once";
    EXPECT_EQ(scheduler.Jobs().Size(), 1);
}

// The list has room for a hundred jobs; the next is refused and says why,
// and nothing changes.
TEST_F(JobList, AFullListRefusesTheNextJobWithAClearMessage)
{
    for (int i = 0; i < sched::JobList::kMaxJobs; ++i) ASSERT_GT(Arm(JobKind::Alarm, ChosenJob::After(600 + i)), 0);
    const sched::KeptJobs before = scheduler.Kept();
    const auto [message, armed] = sched::ArmAndDescribe(scheduler, JobKind::Alarm, ChosenJob::After(60));
    EXPECT_FALSE(armed.Armed());
    EXPECT_EQ(message, QStringLiteral("已设定 100 个定时任务，不能再添加。请先停止不再需要的任务。"));
    EXPECT_EQ(scheduler.Kept(), before);
    EXPECT_FALSE(scheduler.PutOff(scheduler.Jobs().All().front(), 5).Armed());
}

// Two daily launches of one kind missed in a suspend: one box names both,
// each with its next day; what was taken while the disk was full is
// recorded by job, so a start leaves out the one taken, not its sibling.
TEST_F(JobList, MissedAndTakenJobsAreToldAndRecordedOneByOne)
{
    QTemporaryDir dir;
    sched::JobStore store(dir.path());
    scheduler.SaveTo(store);
    const JobId eight =
        Arm(JobKind::Launch, ChosenJob::At({8, 0, 0}, Repeat::Daily()).WithProgram(QStringLiteral("/opt/a")));
    const JobId nine =
        Arm(JobKind::Launch, ChosenJob::At({9, 0, 0}, Repeat::Daily()).WithProgram(QStringLiteral("/opt/b")));
    // Asleep from 9:30:45 on 1 May to 9:30 on 2 May.
    fakes.clock.AddMs((86400 - 45) * 1000LL);
    Tick();
    ASSERT_EQ(fakes.messageBox.Texts().size(), 1);
    EXPECT_EQ(fakes.messageBox.Texts()[0],
              QStringLiteral("以下定时任务错过了预定时刻，没有执行：\n"
                             "定时开启 2010-05-02 08:00:00（仍按“每天”定时，下次：2010-05-03 星期一 8:00:00）\n"
                             "定时开启 2010-05-02 09:00:00（仍按“每天”定时，下次：2010-05-03 星期一 9:00:00）"));
    EXPECT_TRUE(Launched().isEmpty());

    sched::TakenJobs taken;
    sched::RecordTaken(taken, {{*scheduler.Jobs().Find(eight), true, {0}, true, QDate(2010, 5, 3)}});
    sched::KeptJobs file = scheduler.Kept();
    EXPECT_TRUE(sched::LeaveOutTaken(file, taken, scheduler.Zone(), scheduler.WorkingDays()));
    ASSERT_EQ(file.jobs.size(), 2u);
    EXPECT_EQ(file.jobs[0].id, eight);
    EXPECT_EQ(file.jobs[0].date, QDate(2010, 5, 4)) << "the one taken moves on";
    EXPECT_EQ(file.jobs[1].id, nine);
    EXPECT_EQ(file.jobs[1].date, QDate(2010, 5, 3)) << "its sibling stays";
    EXPECT_EQ(sched::TakenFromText(sched::TakenToText(taken)), taken);
}

// The jobs come back from the file with their ids, texts and the next id;
// a file of the releases before, with one text for its reminders, gives
// each reminder that text and every job an id.
TEST_F(JobList, JobsComeBackWithTheirIdsAndTexts)
{
    Arm(JobKind::Reminder, ChosenJob::After(600).WithText(QStringLiteral("A: 开会")));
    Arm(JobKind::Reminder, ChosenJob::At({23, 59, 0}).WithText(QStringLiteral("B: 吃药")));
    scheduler.StopJob(Arm(JobKind::Alarm, ChosenJob::After(60)));
    const sched::KeptJobs kept = scheduler.Kept();
    sched::Scheduler again;
    again.Restore(*sched::JobsFromJson(sched::JobsToJson(kept), scheduler.Zone()));
    EXPECT_EQ(again.Jobs().All(), scheduler.Jobs().All());
    EXPECT_EQ(again.Jobs().NextId(), 4);

    const QByteArray older = R"({"format": "qingchuan-clock jobs", "version": 2, "reminderText": "开会", "jobs": [
        {"kind": "reminder", "mode": "countdown", "dueUtcMs": 1272706905000},
        {"kind": "reminder", "mode": "fixed-time", "at": {"hour": 23, "minute": 0, "second": 0}, "daily": true,
         "date": "2010-05-01"}]})";
    sched::Scheduler fromOlder;
    fromOlder.Restore(*sched::JobsFromJson(older, scheduler.Zone()));
    ASSERT_EQ(fromOlder.Jobs().Size(), 2);
    EXPECT_EQ(fromOlder.Jobs().All()[0].id, 1);
    EXPECT_EQ(fromOlder.Jobs().All()[1].id, 2);
    for (const sched::Job& job : fromOlder.Jobs().All()) EXPECT_EQ(job.text, QStringLiteral("开会"));
}

}  // namespace
