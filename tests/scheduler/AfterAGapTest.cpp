// The look at the jobs after a gap (a suspend, a wall-clock step, a restart
// of the program): every occurrence of a repeating job that fell in the gap
// is judged by its own moment. The ones more than a minute late are told
// missed, all in one box; the latest one at most a minute late runs now,
// once; the job is then armed for its next occurrence after now.
#include <optional>

#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::Repeat;
using sched::TimeOfDay;

enum class Gap { Suspend, WallStep, Restart };

const char* GapName(Gap gap)
{
    switch (gap) {
    case Gap::Suspend: return "suspend";
    case Gap::WallStep: return "wall clock set forward";
    case Gap::Restart: return "program ended and started again";
    }
    return "";
}

class AfterAGap : public TickFixture {
protected:
    AfterAGap() : TickFixture(actions) {}

    int Launches() const { return Noted(QStringLiteral("launch")).size(); }
    int Alarms() const { return Noted(QStringLiteral("alarm")).size(); }

    RecordingActions actions{fakes.journal};
};

constexpr TimeOfDay kAt{9, 0, 30};

QString MomentText(QDate date)
{
    return date.toString(Qt::ISODate) + QStringLiteral(" 09:00:30");
}

// A one-off alarm and a repeating launch, both for 9:00:30, armed at 8:00 on
// the first day of the gap; the gap ends on Monday 10 May 2010, `lateSeconds`
// after 9:00:30. The one box names the alarm and every occurrence of the
// launch more than a minute late; the launch runs now exactly when Monday's
// is at most a minute late, and is armed for Tuesday.
TEST_F(AfterAGap, EachOccurrenceIsJudgedByItsOwnMoment)
{
    const QDate monday(2010, 5, 10);
    const QDate tuesday = monday.addDays(1);
    struct RepeatCase {
        Repeat repeat;
        std::function<bool(QDate)> admits;  // the repeat's days, said plainly
    };
    const RepeatCase repeats[] = {
        {Repeat::Daily(), [](QDate) { return true; }},
        {Repeat::Workdays(), [](QDate d) { return d.dayOfWeek() <= 5; }},
    };
    for (const RepeatCase& r : repeats)
        for (int days : {1, 2, 3, 4})
            for (int lateSeconds : {10, 59, 61})
                for (Gap gap : {Gap::Suspend, Gap::WallStep, Gap::Restart}) {
                    const QDate first = monday.addDays(-days);
                    SCOPED_TRACE(testing::Message() << sched::RepeatName(r.repeat).toStdString() << ", " << GapName(gap)
                                                    << " from " << first.toString(Qt::ISODate).toStdString()
                                                    << " 08:00 to Monday, " << lateSeconds << " s after the moment");
                    fakes.journal.clear();
                    fakes.messageBox.shown.clear();
                    fakes.clock.Set(first.year(), first.month(), first.day(), 8, 0, 0);
                    std::optional<sched::Scheduler> program(std::in_place);
                    program->SetActions(actions);
                    program->Arm(JobKind::Alarm, sched::ChosenJob::At(kAt));
                    program->Arm(JobKind::Launch,
                                 sched::ChosenJob::At(kAt, r.repeat).WithProgram(QStringLiteral("/opt/tool")));
                    const sched::KeptJobs kept = program->Kept();
                    if (gap == Gap::Restart) program.reset();

                    // From 8:00 on the first day to Monday 9:00:30 + late.
                    const std::int64_t gapMs = (std::int64_t(days) * 86400 + 3600 + 30 + lateSeconds) * 1000;
                    if (gap == Gap::WallStep)
                        fakes.clock.StepWall(int(gapMs / 1000));
                    else
                        fakes.clock.AddMs(gapMs);
                    if (gap == Gap::Restart) {
                        program.emplace();
                        program->SetActions(actions);
                        program->Restore(kept);
                    }
                    FireTicks();
                    FireTicks();

                    QStringList missedLaunches;
                    for (QDate d = first; d < monday; d = d.addDays(1))
                        if (r.admits(d)) missedLaunches << MomentText(d);
                    const bool runsNow = lateSeconds <= sched::kMaxLateSeconds;
                    if (!runsNow) missedLaunches << MomentText(monday);
                    const QString alarm = MomentText(first);
                    const QString expected =
                        missedLaunches.isEmpty()
                            ? sched::MissedJobText(
                                  JobKind::Alarm,
                                  EncodeDate(first.year(), first.month(), first.day()) + EncodeTime(9, 0, 30, 0))
                            : QStringLiteral(
                                  "以下定时任务错过了预定时刻，没有执行：\n定时闹钟 %1\n定时开启 %2"
                                  "（仍按“%3”定时，下次：2010-05-11 星期二 9:00:30）")
                                  .arg(alarm, missedLaunches.join(QStringLiteral("、")), sched::RepeatName(r.repeat));
                    EXPECT_EQ(fakes.messageBox.Texts(), QStringList{expected});
                    EXPECT_EQ(Launches(), runsNow ? 1 : 0);
                    EXPECT_EQ(Alarms(), 0) << "a one-off job a day late never runs";
                    ASSERT_EQ(program->Jobs().Size(), 1) << "the one-off alarm is spent";
                    EXPECT_EQ(program->Jobs().All()[0].date, tuesday);

                    // Tuesday's moment runs once more, and nothing else.
                    const int before = Launches();
                    fakes.clock.Set(tuesday.year(), tuesday.month(), tuesday.day(), 9, 0, 30);
                    FireTicks();
                    FireTicks();
                    EXPECT_EQ(Launches() - before, 1);
                    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
                }
}

// A gap of weeks names its first and last missed days and how many there were.
TEST_F(AfterAGap, ALongGapIsToldByItsFirstAndLastDays)
{
    fakes.clock.Set(2010, 5, 1, 8, 0, 0);
    scheduler.Arm(JobKind::Launch, sched::ChosenJob::At(kAt, Repeat::Daily()).WithProgram(QStringLiteral("/x")));
    fakes.clock.Set(2010, 5, 31, 9, 0, 40);
    FireTicks();
    EXPECT_EQ(fakes.messageBox.Texts(),
              QStringList{QStringLiteral("以下定时任务错过了预定时刻，没有执行：\n定时开启 2010-05-01 09:00:30、"
                                         "2010-05-02 09:00:30、2010-05-03 09:00:30、……、2010-05-28 09:00:30、"
                                         "2010-05-29 09:00:30、2010-05-30 09:00:30（共 30 次）"
                                         "（仍按“每天”定时，下次：2010-06-01 星期二 9:00:30）")});
    EXPECT_EQ(Launches(), 1) << "the 31st, ten seconds late";
}

}  // namespace
