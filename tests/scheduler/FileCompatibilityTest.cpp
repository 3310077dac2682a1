// The state file across releases. A file written by this release, read by
// the previous one (its reader, kept verbatim in previous_release/): it is
// not set aside, its countdowns and its jobs run once or every day load as
// they were armed, and only the jobs of the new repeats are skipped and
// named. A file of a later release, with fields this one does not know,
// loads what this one understands.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/services/fakes/FakeServices.h"
#include "scheduler/Scheduler.h"
#include "tests/scheduler/previous_release/PreviousReader.h"
#include "tests/support/HeldJobs.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::Repeat;

TEST(FileCompatibility, ThePreviousReleaseReadsThisReleasesFile)
{
    plat::FakeServices fakes;
    fakes.clock.baseOffset = 8 * 3600;
    fakes.clock.Set(2026, 12, 20, 9, 0, 0);  // a Sunday
    sched::Scheduler scheduler;
    scheduler.Arm(JobKind::Reminder, sched::ChosenJob::At({7, 0, 0}, Repeat::Once()));
    scheduler.Arm(JobKind::Shutdown, sched::ChosenJob::At({23, 30, 0}, Repeat::Daily()));
    scheduler.Arm(JobKind::Alarm, sched::ChosenJob::At({6, 30, 0}, Repeat::Workdays()));
    scheduler.Arm(
        JobKind::Launch,
        sched::ChosenJob::At({8, 0, 0}, Repeat::OnWeekdays(0b1100000)).WithProgram(QStringLiteral("/usr/bin/xclock")));
    scheduler.Arm(JobKind::Shutdown, sched::ChosenJob::After(600));
    scheduler.Arm(JobKind::Launch, sched::ChosenJob::After(120).WithProgram(QStringLiteral("/usr/bin/xterm")));
    sched::DialogFields daily{JobMode::FixedTime,
                              QStringLiteral("1"),
                              QStringLiteral("23"),
                              QStringLiteral("30"),
                              QStringLiteral("0"),
                              Repeat::Daily(),
                              {}};
    sched::DialogFields workdays{JobMode::FixedTime,
                                 QStringLiteral("1"),
                                 QStringLiteral("6"),
                                 QStringLiteral("30"),
                                 QStringLiteral("0"),
                                 Repeat::Workdays(),
                                 {}};
    scheduler.SaveDialog(JobKind::Shutdown, daily);
    scheduler.SaveDialog(JobKind::Alarm, workdays);
    const QByteArray text = sched::JobsToJson(scheduler.Kept());

    QStringList skipped;
    const std::optional<previous::KeptJobs> read = previous::JobsFromJson(text, &skipped);
    ASSERT_TRUE(read.has_value()) << "the whole file would be set aside:\n" << text.toStdString();
    const std::int64_t nowMs = fakes.clock.UtcMs();
    using previous::KeptJob;
    const auto momentOf = [&scheduler](JobKind kind) {
        return scheduler.DueOf(*FirstOf(scheduler.Jobs(), kind, JobMode::FixedTime)).utcMs;
    };
    EXPECT_EQ(read->jobs,
              (std::vector<KeptJob>{
                  // Kept soonest first, one of each kind and mode.
                  {previous::JobKind::Launch,
                   previous::JobMode::Countdown,
                   {nowMs + 120'000},
                   {},
                   false,
                   QStringLiteral("/usr/bin/xterm")},
                  {previous::JobKind::Shutdown, previous::JobMode::Countdown, {nowMs + 600'000}, {}, false, {}},
                  {previous::JobKind::Shutdown,
                   previous::JobMode::FixedTime,
                   {momentOf(JobKind::Shutdown)},
                   {23, 30, 0},
                   true,
                   {}},
                  {previous::JobKind::Reminder,
                   previous::JobMode::FixedTime,
                   {momentOf(JobKind::Reminder)},
                   {7, 0, 0},
                   false,
                   {}},
              }));
    // 2026-12-20 23:30 and 2026-12-21 7:00 in UTC+8.
    EXPECT_EQ(momentOf(JobKind::Shutdown), 1'797'780'600'000LL);
    EXPECT_EQ(momentOf(JobKind::Reminder), 1'797'807'600'000LL);
    // The jobs it cannot run on the right days are skipped and named.
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("第 4 个任务（定时闹钟，定时）"),
                                    QStringLiteral("第 6 个任务（定时开启，定时）")}));
    ASSERT_TRUE(read->dialogs[std::size_t(JobKind::Shutdown)].has_value());
    EXPECT_TRUE(read->dialogs[std::size_t(JobKind::Shutdown)]->daily);
    ASSERT_TRUE(read->dialogs[std::size_t(JobKind::Alarm)].has_value());
    EXPECT_FALSE(read->dialogs[std::size_t(JobKind::Alarm)]->daily);
    EXPECT_EQ(read->dialogs[std::size_t(JobKind::Alarm)]->hour, QStringLiteral("6"));
}

// A file of a later release: a higher version, fields unknown at the top, in
// the jobs and in the dialogs, a repeat unknown here.
TEST(FileCompatibility, ALaterReleasesFileLoadsWhatThisOneUnderstands)
{
    const sched::ZoneRules china = [](std::int64_t) { return 8 * 3600; };
    const QByteArray text = R"({"format": "qingchuan-clock jobs", "version": 9, "createdBy": {"release": "9.1"},
        "jobs": [
        {"kind": "shutdown", "mode": "countdown", "dueUtcMs": 1800000000000, "snooze": 3},
        {"kind": "alarm", "mode": "fixed-time", "at": {"hour": 6, "minute": 30, "second": 0, "zone": "Asia/Tokyo"},
         "repeat": "workdays", "date": "2027-01-15", "sound": "bell"},
        {"kind": "reminder", "mode": "fixed-time", "at": {"hour": 9, "minute": 0, "second": 0},
         "repeat": "monthly:15", "date": "2027-01-15"},
        {"kind": "launch", "mode": "fixed-time", "at": {"hour": 8, "minute": 0, "second": 0},
         "repeat": "every-other-day", "daily": true, "date": "2027-01-16", "program": "/usr/bin/xclock"},
        {"kind": "reminder", "mode": "sunrise", "offsetMinutes": -10},
        {"kind": "shutdown", "mode": "fixed-time", "repeat": "daily", "date": "2027-01-15"}],
        "dialogs": {"alarm": {"mode": "fixed-time", "minutes": "1", "hour": "6", "minute": "30", "second": "0",
                              "program": "", "repeat": "1-5", "daily": false, "volume": 80}}})";
    QStringList skipped;
    const std::optional<sched::KeptJobs> kept = sched::JobsFromJson(text, china, &skipped);
    ASSERT_TRUE(kept.has_value()) << "not set aside";
    const std::vector<sched::KeptJob> expected{
        {JobKind::Shutdown, JobMode::Countdown, {1'800'000'000'000LL}, {}, {}, {}, {}},
        // No moment kept: the one its date gives.
        {JobKind::Alarm,
         JobMode::FixedTime,
         sched::DueMoment({6, 30, 0}, {2027, 1, 15}, china),
         {6, 30, 0},
         Repeat::Workdays(),
         {2027, 1, 15},
         {}},
        // A repeat not known here, which the release that wrote it says is
        // run every day as far as a reader that knows only that can tell.
        {JobKind::Launch,
         JobMode::FixedTime,
         sched::DueMoment({8, 0, 0}, {2027, 1, 16}, china),
         {8, 0, 0},
         Repeat::Daily(),
         {2027, 1, 16},
         QStringLiteral("/usr/bin/xclock")},
    };
    EXPECT_EQ(kept->jobs, expected);
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("第 3 个任务（定时提醒，定时）"), QStringLiteral("第 5 个任务"),
                                    QStringLiteral("第 6 个任务（定时关机，定时）")}));
    ASSERT_TRUE(kept->dialogs[std::size_t(JobKind::Alarm)].has_value());
    EXPECT_EQ(kept->dialogs[std::size_t(JobKind::Alarm)]->repeat, Repeat::OnWeekdays(0b0011111));
}

// Several jobs of one kind and mode, each with its own text, round-trip
// with their ids. For the releases that keep one job of each kind and mode
// and one text for every reminder, "jobs" holds the soonest of each, and a
// reminder only with the text that "reminderText" gives it: such a release
// never runs a reminder with another's text.
TEST(FileCompatibility, SeveralJobsOfAKindRoundTripAndEarlierReleasesGetNoWrongText)
{
    const sched::ZoneRules china = [](std::int64_t) { return 8 * 3600; };
    sched::KeptJobs kept;
    const auto add = [&kept, &china](int id, JobKind kind, JobMode mode, QDate date, sched::TimeOfDay at,
                                     const char* text) {
        sched::KeptJob& job = kept.jobs.emplace_back();
        job.id = id;
        job.kind = kind;
        job.mode = mode;
        if (mode == JobMode::FixedTime) {
            job.at = at;
            job.date = date;
            job.repeat = Repeat::Daily();
            job.due = sched::DueMoment(at, date, china);
        } else {
            job.due = sched::DueMoment(at, date, china);
        }
        job.text = QString::fromUtf8(text);
    };
    add(3, JobKind::Alarm, JobMode::FixedTime, {2027, 1, 15}, {7, 0, 0}, "");
    add(5, JobKind::Alarm, JobMode::FixedTime, {2027, 1, 16}, {9, 0, 0}, "");
    add(7, JobKind::Reminder, JobMode::Countdown, {2027, 1, 15}, {10, 0, 0}, "A: 开会");
    add(8, JobKind::Reminder, JobMode::FixedTime, {2027, 1, 15}, {23, 59, 0}, "B: 吃药");
    add(9, JobKind::Reminder, JobMode::FixedTime, {2027, 1, 16}, {8, 0, 0}, "A: 开会");
    kept.jobs[2].putOff = true;
    kept.nextId = 10;
    const QByteArray text = sched::JobsToJson(kept);
    EXPECT_EQ(sched::JobsFromJson(text, china), kept) << text.toStdString();

    // As the previous release reads it (it knows no list and keeps one job
    // of each kind and mode): the soonest of each armed, a reminder only
    // with its own text, the others skipped and named.
    QStringList skipped;
    const std::optional<previous::KeptJobs> earlier = previous::JobsFromJson(text, &skipped);
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(earlier->reminderText, QStringLiteral("A: 开会"));
    QStringList armed;
    for (const previous::KeptJob& job : earlier->jobs) armed << QString::number(job.due.utcMs);
    const auto due = [&kept](int i) { return QString::number(kept.jobs[std::size_t(i)].due.utcMs); };
    // The 7:00 alarm, the 10:00 reminder; the 8:00 reminder of the 16th with
    // the same text, not the sooner one of the 15th with another.
    EXPECT_EQ(armed, (QStringList{due(0), due(2), due(4)}));
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("第 4 个任务（定时提醒，定时）"),
                                    QStringLiteral("第 5 个任务（定时闹钟，定时）")}));
}

// The files of the previous releases load as they did; a job kept for the
// next day by the second version without a date keeps its moment's date,
// also when the zone changed since by a few hours.
TEST(FileCompatibility, ASecondVersionJobWithoutADateKeepsItsDay)
{
    // 7:00 on 2027-01-15 in UTC+8 is 23:00 UTC the day before.
    const QByteArray text = R"({"format": "qingchuan-clock jobs", "version": 2, "jobs": [
        {"kind": "alarm", "mode": "fixed-time", "dueUtcMs": 1799967600000,
         "at": {"hour": 7, "minute": 0, "second": 0}, "daily": true}]})";
    for (int hours : {8, 7, 9, 5, 12, -3}) {
        SCOPED_TRACE(hours);
        const sched::ZoneRules zone = [hours](std::int64_t) { return hours * 3600; };
        const std::optional<sched::KeptJobs> kept = sched::JobsFromJson(text, zone);
        ASSERT_TRUE(kept.has_value());
        ASSERT_EQ(kept->jobs.size(), 1u);
        EXPECT_EQ(kept->jobs[0].date, QDate(2027, 1, 15));
        EXPECT_EQ(kept->jobs[0].repeat, Repeat::Daily());
    }
}

}  // namespace
