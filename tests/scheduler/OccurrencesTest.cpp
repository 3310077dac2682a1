// The next occurrence of a time-of-day job on the model alone: each repeat
// across weeks, China's working days with a made-up holiday schedule, a
// year without one, a year's end, summer time in a zone that has it (the
// system's own rules, TZ set by the test), and a change of time zone
// between two firings.
#include <gtest/gtest.h>

#include "tests/support/HeldJobs.h"

#include <QDateTime>
#include <QSet>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/services/RealServices.h"
#include "scheduler/Scheduler.h"
#include "scheduler/model/Ticks.h"
#include "scheduler/model/WallClock.h"

namespace {

using sched::JobKind;
using sched::Repeat;
using sched::TimeOfDay;
using sched::WallMoment;
using sched::WorkingDayRule;

// A zone a whole number of hours ahead of UTC all year.
sched::ZoneRules FixedZone(int hours)
{
    return [hours](std::int64_t) { return hours * 3600; };
}

// The moment local time in `zone` shows `date` at `at`.
WallMoment At(QDate date, TimeOfDay at, const sched::ZoneRules& zone)
{
    return sched::DueMoment(at, date, zone);
}

// A made-up holiday schedule for 2026 (the test's own, not the State
// Council's): Monday 28 September off, a long weekend after Friday the 25th;
// 1 to 7 October off; Saturday 10 October worked. Other years unknown:
// Monday to Friday.
WorkingDayRule MadeUpSchedule()
{
    static const QSet<QDate> off{QDate(2026, 9, 28), QDate(2026, 10, 1), QDate(2026, 10, 2), QDate(2026, 10, 3),
                                 QDate(2026, 10, 4), QDate(2026, 10, 5), QDate(2026, 10, 6), QDate(2026, 10, 7)};
    static const QSet<QDate> worked{QDate(2026, 10, 10)};
    return {[](QDate d) {
                if (d.year() != 2026) return d.dayOfWeek() <= 5;
                if (off.contains(d)) return false;
                return worked.contains(d) || d.dayOfWeek() <= 5;
            },
            [](int year) { return year == 2026; }};
}

// A job armed at `armedAt` and ticked every minute for `days` days: the
// local dates and times at which it came due and ran, as "MM-dd HH:mm".
QStringList Firings(const Repeat& repeat, TimeOfDay at, WallMoment armedAt, int days, const sched::ZoneRules& zone,
                    const WorkingDayRule& workingDays = WorkingDayRule::MondayToFriday())
{
    sched::JobList jobs;
    const auto date =
        sched::NextDate(at, repeat, sched::LocalDateOf(armedAt, zone).addDays(-1), armedAt, zone, workingDays);
    if (!date) return {QStringLiteral("never armed")};
    jobs.Add(AtTimeJob(JobKind::Alarm, at, repeat, *date));
    QStringList fired;
    for (std::int64_t t = armedAt.utcMs; t < armedAt.utcMs + days * 86'400'000LL; t += 60'000)
        for (const sched::Occurrence& due : sched::TakeDueFixedTimes(jobs, {t}, zone, workingDays)) {
            EXPECT_TRUE(due.runs) << "ticked every minute, nothing is late";
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(t, Qt::UTC).addSecs(zone(t / 1000));
            fired << local.toString(QStringLiteral("MM-dd HH:mm"));
        }
    return fired;
}

TEST(Occurrences, EachRepeatAcrossTwoWeeks)
{
    const auto china = FixedZone(8);
    // Armed on Sunday 20 December 2026 at 9:00, for 7:00.
    const WallMoment armed = At({2026, 12, 20}, {9, 0, 0}, china);
    struct Case {
        const char* what;
        Repeat repeat;
        QStringList fired;
    };
    const Case cases[] = {
        {"once: the next morning only", Repeat::Once(), {QStringLiteral("12-21 07:00")}},
        {"every day",
         Repeat::Daily(),
         {"12-21 07:00", "12-22 07:00", "12-23 07:00", "12-24 07:00", "12-25 07:00", "12-26 07:00", "12-27 07:00",
          "12-28 07:00", "12-29 07:00", "12-30 07:00", "12-31 07:00", "01-01 07:00", "01-02 07:00", "01-03 07:00"}},
        {"working days, Monday to Friday without a schedule",
         Repeat::Workdays(),
         {"12-21 07:00", "12-22 07:00", "12-23 07:00", "12-24 07:00", "12-25 07:00", "12-28 07:00", "12-29 07:00",
          "12-30 07:00", "12-31 07:00", "01-01 07:00"}},
        {"Monday, Wednesday and Friday",
         Repeat::OnWeekdays(0b0010101),
         {"12-21 07:00", "12-23 07:00", "12-25 07:00", "12-28 07:00", "12-30 07:00", "01-01 07:00"}},
        {"Saturday and Sunday",
         Repeat::OnWeekdays(0b1100000),
         {"12-26 07:00", "12-27 07:00", "01-02 07:00", "01-03 07:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Firings(c.repeat, {7, 0, 0}, armed, 14, china), c.fired);
    }
}

// 工作日 with a holiday schedule: the next working day after a firing.
TEST(Occurrences, WorkingDaysFollowTheHolidaySchedule)
{
    const auto china = FixedZone(8);
    const WorkingDayRule schedule = MadeUpSchedule();
    struct Case {
        const char* what;
        QDate fired;  // at 7:00; the next occurrence is asked just after
        QDate next;
    };
    const Case cases[] = {
        {"a Friday before a three-day holiday: the Tuesday after", {2026, 9, 25}, {2026, 9, 29}},
        {"the day before a week off: the day after it", {2026, 9, 30}, {2026, 10, 8}},
        {"the Friday before an adjusted Saturday: that Saturday", {2026, 10, 9}, {2026, 10, 10}},
        {"the adjusted Saturday: the Monday", {2026, 10, 10}, {2026, 10, 12}},
        {"a year without data: Monday to Friday (1 January 2027, a Friday)", {2026, 12, 31}, {2027, 1, 1}},
        {"a year's end on a Friday: the Monday of the new year", {2027, 12, 31}, {2028, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WallMoment justAfter{At(c.fired, {7, 0, 0}, china).utcMs + 1000};
        EXPECT_EQ(sched::NextDate({7, 0, 0}, Repeat::Workdays(), c.fired.addDays(1), justAfter, china, schedule),
                  c.next);
    }
    // Ticked through the holiday: exactly the working days.
    EXPECT_EQ(Firings(Repeat::Workdays(), {7, 0, 0}, At({2026, 9, 24}, {12, 0, 0}, china), 18, china, schedule),
              (QStringList{"09-25 07:00", "09-29 07:00", "09-30 07:00", "10-08 07:00", "10-09 07:00", "10-10 07:00",
                           "10-12 07:00"}));
}

// The arming message's part for the next occurrence, with a known and an
// unknown year.
TEST(Occurrences, TheMessageNamesTheRepeatTheDateAndAnUnknownYear)
{
    const WorkingDayRule schedule = MadeUpSchedule();
    struct Case {
        sched::Job job;
        const char* text;
    };
    const Case cases[] = {
        {AtTimeJob(JobKind::Alarm, {7, 0, 0}, Repeat::Once(), {2026, 12, 21}),
         "重复：仅一次\n下次：2026-12-21 星期一 7:00:00"},
        {AtTimeJob(JobKind::Alarm, {23, 30, 5}, Repeat::Daily(), {2026, 12, 27}),
         "重复：每天，直到停止。\n下次：2026-12-27 星期日 23:30:05"},
        {AtTimeJob(JobKind::Alarm, {7, 0, 0}, Repeat::Workdays(), {2026, 10, 10}),
         "重复：工作日，直到停止。\n下次：2026-10-10 星期六 7:00:00"},
        {AtTimeJob(JobKind::Alarm, {7, 0, 0}, Repeat::Workdays(), {2027, 1, 4}),
         "重复：工作日，直到停止。\n下次：2027-01-04 星期一 7:00:00\n2027 "
         "年调休安排未公布，按法定节日和周一至周五计算"},
        // Armed in December: the runs of the next year, without a schedule, come soon.
        {AtTimeJob(JobKind::Alarm, {7, 0, 0}, Repeat::Workdays(), {2026, 12, 21}),
         "重复：工作日，直到停止。\n下次：2026-12-21 星期一 7:00:00\n2027 "
         "年调休安排未公布，按法定节日和周一至周五计算"},
        {AtTimeJob(JobKind::Alarm, {7, 0, 0}, Repeat::Daily(), {2026, 12, 21}),
         "重复：每天，直到停止。\n下次：2026-12-21 星期一 7:00:00"},
        {AtTimeJob(JobKind::Alarm, {6, 0, 0}, Repeat::OnWeekdays(0b1100000), {2027, 1, 2}),
         "重复：周六、周日，直到停止。\n下次：2027-01-02 星期六 6:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(sched::NextOccurrenceText(c.job, schedule), QString::fromUtf8(c.text));
}

// The system's own zone with TZ set for the test, as the program reads it.
class SystemZone : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        clock_ = plat::MakeSystemClock();
        zone_ = [this](std::int64_t s) { return clock_->UtcOffsetAt(s); };
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> saved_;
    std::unique_ptr<plat::IClock> clock_;
    sched::ZoneRules zone_;
};

// In central Europe summer time began on 29 March 2026 (2:00 became 3:00)
// and ended on 25 October 2026 (3:00 became 2:00 again).
TEST_F(SystemZone, SummerTimeDaysOnceADayNeitherSkippedNorTwice)
{
    ASSERT_EQ(zone_(1774746000 - 1), 3600) << "Europe/Berlin's rules are installed (tzdata)";
    struct Case {
        const char* what;
        QDate armedOn;  // at 12:00
        TimeOfDay at;
        QStringList fired;
    };
    const Case cases[] = {
        {"a time in the skipped hour: as the clock jumps",
         {2026, 3, 27},
         {2, 30, 0},
         {"03-28 02:30", "03-29 03:00", "03-30 02:30"}},
        {"a time after the skip", {2026, 3, 27}, {7, 0, 0}, {"03-28 07:00", "03-29 07:00", "03-30 07:00"}},
        {"a time in the repeated hour: the first only",
         {2026, 10, 23},
         {2, 30, 0},
         {"10-24 02:30", "10-25 02:30", "10-26 02:30"}},
        {"a time after the repeated hour", {2026, 10, 23}, {7, 0, 0}, {"10-24 07:00", "10-25 07:00", "10-26 07:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Firings(Repeat::Daily(), c.at, At(c.armedOn, {12, 0, 0}, zone_), 3, zone_), c.fired);
    }
    // The first 2:30 of 25 October is 0:30 UTC, in summer time.
    EXPECT_EQ(At({2026, 10, 25}, {2, 30, 0}, zone_).utcMs, 1792888200000LL);
}

// The zone changes between two firings (travel, or the system's zone set
// anew): the job runs at its local time in the new zone, once per local date.
TEST(Occurrences, AChangeOfZoneBetweenTwoFiringsKeepsTheLocalTimeOncePerDate)
{
    struct Case {
        const char* what;
        int hoursAfter;  // the zone's offset from 12:00 UTC on 21 December
        Repeat repeat;
        QStringList fired;  // local dates and times, in the zone in force then
    };
    const Case cases[] = {
        {"west, UTC+8 to UTC+7: 7:00 the next day, not 6:00",
         7,
         Repeat::Daily(),
         {"12-21 07:00", "12-22 07:00", "12-23 07:00"}},
        {"east, UTC+8 to UTC+9", 9, Repeat::Daily(), {"12-21 07:00", "12-22 07:00", "12-23 07:00"}},
        {"far west, UTC+8 to UTC-5: 7:00 on the 21st comes again, and is not run again",
         -5,
         Repeat::Daily(),
         {"12-21 07:00", "12-22 07:00"}},
        {"far east, UTC+8 to UTC+14", 14, Repeat::Daily(), {"12-21 07:00", "12-22 07:00", "12-23 07:00"}},
        {"working days, west", 7, Repeat::Workdays(), {"12-21 07:00", "12-22 07:00", "12-23 07:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int offset = 8 * 3600;
        const sched::ZoneRules zone = [&offset](std::int64_t) { return offset; };
        // Armed on Sunday 20 December at 9:00, UTC+8, for 7:00.
        const WallMoment armed = At({2026, 12, 20}, {9, 0, 0}, zone);
        sched::JobList jobs;
        jobs.Add(AtTimeJob(JobKind::Alarm, {7, 0, 0}, c.repeat, {2026, 12, 21}));
        const std::int64_t change = QDateTime(QDate(2026, 12, 21), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
        QStringList fired;
        for (std::int64_t t = armed.utcMs; t < armed.utcMs + 3 * 86'400'000LL; t += 60'000) {
            if (t >= change) offset = c.hoursAfter * 3600;
            for (const sched::Occurrence& due :
                 sched::TakeDueFixedTimes(jobs, {t}, zone, WorkingDayRule::MondayToFriday())) {
                EXPECT_TRUE(due.runs);
                fired << QDateTime::fromMSecsSinceEpoch(t, Qt::UTC)
                             .addSecs(offset)
                             .toString(QStringLiteral("MM-dd HH:mm"));
            }
        }
        EXPECT_EQ(fired, c.fired);
    }
    // A job run once, armed at UTC+8 for 7:00, the zone then UTC+7: at 7:00
    // local, not at 6:00 (the old zone's 7:00).
    int offset = 8 * 3600;
    const sched::ZoneRules zone = [&offset](std::int64_t) { return offset; };
    sched::JobList jobs;
    jobs.Add(AtTimeJob(JobKind::Alarm, {7, 0, 0}, Repeat::Once(), {2026, 12, 21}));
    offset = 7 * 3600;
    const WallMoment sixLocal = At({2026, 12, 21}, {6, 0, 0}, zone);
    EXPECT_TRUE(sched::TakeDueFixedTimes(jobs, sixLocal, zone, {}).empty()) << "not at 6:00 local";
    EXPECT_EQ(sched::TakeDueFixedTimes(jobs, {sixLocal.utcMs + 3'600'000}, zone, {}).size(), 1u);
}

}  // namespace
