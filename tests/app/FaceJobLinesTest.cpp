// The face's tooltip lines: soonest first, each with its repeat (or how a
// countdown is timed), its moment (with 明天 or the date when not today) and
// the time left.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "app/FaceJobLines.h"

namespace {

using sched::JobKind;
using sched::JobMode;

// Local time is UTC + 8 hours, as in Beijing.
const sched::ZoneRules kBeijing = [](std::int64_t) { return 8 * 3600; };

// Schedules known up to 2026, as shipped; 2027 has Monday to Friday less its
// New Year's Day, as the law gives it.
const sched::WorkingDayRule kScheduledTo2026{[](QDate d) { return d.dayOfWeek() <= 5 && d != QDate(2027, 1, 1); },
                                             [](int year) { return year <= 2026; }};

sched::WallMoment Beijing(int y, int mo, int d, int h, int mi, int s)
{
    return {QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(8 * 3600)).toMSecsSinceEpoch()};
}

sched::KeptJob Countdown(JobKind kind, sched::WallMoment due)
{
    return {kind, JobMode::Countdown, due, {}, {}, {}, {}, {}, false, 0};
}

sched::KeptJob AtTime(JobKind kind, sched::TimeOfDay at, QDate date, sched::Repeat repeat, const QString& program = {})
{
    return {kind, JobMode::FixedTime, {}, at, repeat, date, program, {}, false, 0};
}

TEST(FaceJobLines, TheFaceSaysWhenEachJobIsDueAndHowLongIsLeft)
{
    sched::KeptJobs kept;
    const sched::WallMoment now = Beijing(2026, 12, 17, 21, 25, 0);
    EXPECT_TRUE(app::FaceJobLines(kept, now, kBeijing, kScheduledTo2026).isEmpty());
    kept.jobs = {
        AtTime(JobKind::Shutdown, {23, 30, 0}, QDate(2026, 12, 17), sched::Repeat::Daily()),
        Countdown(JobKind::Reminder, Beijing(2026, 12, 17, 21, 29, 30)),
        AtTime(JobKind::Alarm, {7, 0, 0}, QDate(2026, 12, 18), sched::Repeat::Workdays()),
        AtTime(JobKind::Launch, {8, 0, 0}, QDate(2026, 12, 21), sched::Repeat::Once(), QStringLiteral("/bin/x")),
        Countdown(JobKind::Alarm, Beijing(2026, 12, 17, 21, 30, 0)),
    };
    kept.jobs.back().putOff = true;
    const QStringList expected{
        QStringLiteral("定时提醒 倒计时 21:29:30（还有 4 分 30 秒）"),
        QStringLiteral("定时闹钟 稍后提醒 21:30:00（还有 5 分 0 秒）"),
        QStringLiteral("定时关机 每天 23:30:00（还有 2 小时 5 分）"),
        QStringLiteral("定时闹钟 工作日 明天 7:00:00（还有 9 小时 35 分）"),
        QStringLiteral("定时开启 仅一次 2026-12-21 8:00:00（还有 3 天 10 小时）"),
    };
    EXPECT_EQ(app::FaceJobLines(kept, now, kBeijing, kScheduledTo2026), expected);
}

// A 工作日 job whose next run falls in a year without a schedule says how it
// counts; one still in the scheduled year and the jobs of other repeats do
// not.
TEST(FaceJobLines, AWorkingDaysJobIntoAYearWithoutAScheduleSaysHowItCounts)
{
    const sched::WallMoment now = Beijing(2026, 12, 30, 21, 0, 0);
    sched::KeptJobs kept;
    kept.jobs = {
        AtTime(JobKind::Alarm, {7, 0, 0}, QDate(2026, 12, 31), sched::Repeat::Workdays()),
        AtTime(JobKind::Alarm, {6, 30, 0}, QDate(2027, 1, 4), sched::Repeat::Workdays()),
        AtTime(JobKind::Shutdown, {23, 0, 0}, QDate(2027, 1, 1), sched::Repeat::Daily()),
        AtTime(JobKind::Reminder, {8, 0, 0}, QDate(2027, 1, 5), sched::Repeat::OnWeekdays(0x1f)),
        AtTime(JobKind::Launch, {9, 0, 0}, QDate(2027, 1, 6), sched::Repeat::Once(), QStringLiteral("/bin/x")),
    };
    const QStringList expected{
        QStringLiteral("定时闹钟 工作日 明天 7:00:00（还有 10 小时 0 分）"),
        QStringLiteral("定时关机 每天 2027-01-01 23:00:00（还有 2 天 2 小时）"),
        QStringLiteral("定时闹钟 工作日 2027-01-04 6:30:00（还有 4 天 9 小时），"
                       "2027 年调休安排未公布，按法定节日和周一至周五计算"),
        QStringLiteral("定时提醒 %1 2027-01-05 8:00:00（还有 5 天 11 小时）")
            .arg(sched::RepeatName(sched::Repeat::OnWeekdays(0x1f))),
        QStringLiteral("定时开启 仅一次 2027-01-06 9:00:00（还有 6 天 12 小时）"),
    };
    EXPECT_EQ(app::FaceJobLines(kept, now, kBeijing, kScheduledTo2026), expected);
}

}  // namespace
