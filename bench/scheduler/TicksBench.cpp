// Cost of a look at the armed jobs, paid at every wake-up: each armed job's
// moment is worked out afresh (a time of day from its date in the zone in
// force, here the system's own rules, a zone with summer time, through the
// program's real clock), with jobs of all four kinds armed and none due.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QCoreApplication>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/services/RealServices.h"
#include "scheduler/model/DayFacts.h"
#include "scheduler/model/Ticks.h"
#include "scheduler/model/WallClock.h"

namespace {

// `count` jobs of every kind and repeat, none due for days: half of them
// countdowns, half at times of day.
sched::JobList ArmedJobs(int count, std::int64_t clockNowMs)
{
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const sched::Repeat repeats[] = {sched::Repeat::Once(), sched::Repeat::Daily(), sched::Repeat::Workdays(),
                                     sched::Repeat::OnWeekdays(0b1100000)};
    sched::JobList jobs;
    for (int i = 0; i < count; ++i) {
        sched::Job job;
        job.kind = sched::kAllKinds[i % 4];
        job.mode = i % 2 ? sched::JobMode::FixedTime : sched::JobMode::Countdown;
        job.deadline = {clockNowMs + 86'400'000LL * (1 + i)};
        job.at = {7, 30, i % 60};
        job.repeat = repeats[(i / 2) % 4];
        job.date = tomorrow.addDays(i % 7);
        if (job.kind == sched::JobKind::Reminder) job.text = QStringLiteral("下午三点开会，带上季度报告。");
        if (job.kind == sched::JobKind::Launch) job.programPath = QStringLiteral("/usr/bin/xclock -update 1");
        jobs.Add(job);
    }
    return jobs;
}

// The time-of-day tick alone, with one job of each repeat (range 4) or a
// hundred jobs of every kind (range 100).
void BM_TickFixedTimes(benchmark::State& state)
{
    const std::unique_ptr<plat::IClock> clock = plat::MakeSystemClock();
    const sched::ZoneRules zone = [&clock](std::int64_t s) { return clock->UtcOffsetAt(s); };
    const sched::WorkingDayRule workingDays = sched::WorkingDayRule::MondayToFriday();
    sched::JobList jobs = ArmedJobs(int(state.range(0)) * 2, clock->BootMs());
    jobs.KeepOnly([](const sched::Job& job) { return job.mode == sched::JobMode::FixedTime; });
    for (auto _ : state) {
        const sched::WallMoment now{clock->UtcMs()};
        benchmark::DoNotOptimize(sched::TakeDueFixedTimes(jobs, now, zone, workingDays));
    }
}
BENCHMARK(BM_TickFixedTimes)->Arg(4)->Arg(100);

// One look at the jobs as the wake timer's wake-up makes it: the countdowns,
// then the times of day, with `range` jobs armed and none due. The heap the
// list holds is counted once, in bytes.
void BM_LookAtJobs(benchmark::State& state)
{
    const std::unique_ptr<plat::IClock> clock = plat::MakeSystemClock();
    const sched::ZoneRules zone = [&clock](std::int64_t s) { return clock->UtcOffsetAt(s); };
    const sched::WorkingDayRule workingDays = sched::WorkingDayRule::MondayToFriday();
    const std::size_t before = mallinfo2().uordblks;
    sched::JobList jobs = ArmedJobs(int(state.range(0)), clock->BootMs());
    const std::size_t held = mallinfo2().uordblks - before;
    for (auto _ : state) {
        const sched::WallMoment now{clock->UtcMs()};
        benchmark::DoNotOptimize(sched::TakeDueCountdowns(jobs, {clock->BootMs()}, now));
        benchmark::DoNotOptimize(sched::TakeDueFixedTimes(jobs, now, zone, workingDays));
    }
    state.counters["list_heap_bytes"] = double(held);
}
BENCHMARK(BM_LookAtJobs)->Arg(100);

// The search for a job's next date after it ran, by repeat: 每月 on the 31st,
// 农历每月三十, 农历每年 of a leap month's day (2023's 闰二月初一, next on
// 二月初一), and the whole four-year search of a 工作日 rule without a
// working day, the longest a search can take.
void BM_NextDate(benchmark::State& state)
{
    using Kind = sched::Repeat::Kind;
    const sched::ZoneRules zone = [](std::int64_t) { return 8 * 3600; };
    const sched::DayFacts facts;
    const sched::DayFacts noWorkingDays(sched::WorkingDayRule{[](QDate) { return false; }, {}}, facts.lunar);
    const QDate leapDay(2023, 3, 22);  // 闰二月初一
    const QDate monthEnd(2027, 1, 31);
    // The first 三十 of 2027.
    QDate lunarEnd(2027, 1, 1);
    while (facts.Lunar(lunarEnd)->day != 30) lunarEnd = lunarEnd.addDays(1);
    struct Case {
        sched::Repeat repeat;
        QDate date;
        const sched::DayFacts* facts;
    };
    const Case cases[] = {
        {*sched::Repeat::OfKind(Kind::Monthly).WithDayOf(monthEnd, facts), monthEnd, &facts},
        {*sched::Repeat::OfKind(Kind::LunarMonthly).WithDayOf(lunarEnd, facts), lunarEnd, &facts},
        {*sched::Repeat::OfKind(Kind::LunarYearly).WithDayOf(leapDay, facts), leapDay, &facts},
        {sched::Repeat::Workdays(), monthEnd, &noWorkingDays},
    };
    const Case& c = cases[state.range(0)];
    const sched::WallMoment after = sched::DueMoment({8, 0, 0}, c.date, zone);
    for (auto _ : state)
        benchmark::DoNotOptimize(sched::NextDate({8, 0, 0}, c.repeat, c.date.addDays(1), after, zone, *c.facts));
}
BENCHMARK(BM_NextDate)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The dates of 100 armed jobs in the six weeks a month of the calendar
// shows, as its marks are refreshed: jobs of every repeat, the lunar and
// dated ones among them.
void BM_CalendarMonthDates(benchmark::State& state)
{
    using Kind = sched::Repeat::Kind;
    const sched::DayFacts facts;
    const QDate first(2027, 8, 30);
    std::vector<sched::Job> jobs;
    for (int i = 0; i < 100; ++i) {
        const QDate date = first.addDays(i % 40);
        const sched::Repeat repeats[] = {sched::Repeat::Daily(),
                                         sched::Repeat::Workdays(),
                                         sched::Repeat::OnWeekdays(0b0010101),
                                         *sched::Repeat::OfKind(Kind::Monthly).WithDayOf(date, facts),
                                         *sched::Repeat::OfKind(Kind::Yearly).WithDayOf(date, facts),
                                         *sched::Repeat::OfKind(Kind::LunarMonthly).WithDayOf(date, facts),
                                         *sched::Repeat::OfKind(Kind::LunarYearly).WithDayOf(date, facts),
                                         sched::Repeat::Once()};
        sched::Job job;
        job.mode = sched::JobMode::FixedTime;
        job.at = {9, 0, 0};
        job.date = date;
        job.repeat = repeats[i % 8];
        jobs.push_back(job);
    }
    for (auto _ : state)
        for (const sched::Job& job : jobs)
            benchmark::DoNotOptimize(sched::JobDates(job, first, first.addDays(41), facts));
}
BENCHMARK(BM_CalendarMonthDates)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // A zone with summer time, whatever the machine's.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
