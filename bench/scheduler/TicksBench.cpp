// Cost of the time-of-day tick, paid every second: each armed job's moment
// is worked out afresh from its date and time of day in the zone in force,
// here the system's own rules (a zone with summer time) through the
// program's real clock, with all four kinds armed and none due.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/services/RealServices.h"
#include "scheduler/model/Ticks.h"

namespace {

void BM_TickFixedTimes(benchmark::State& state)
{
    const std::unique_ptr<plat::IClock> clock = plat::MakeSystemClock();
    const sched::ZoneRules zone = [&clock](std::int64_t s) { return clock->UtcOffsetAt(s); };
    const sched::WorkingDayRule workingDays = sched::WorkingDayRule::MondayToFriday();
    sched::JobSlots jobs;
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const sched::Repeat repeats[] = {sched::Repeat::Once(), sched::Repeat::Daily(), sched::Repeat::Workdays(),
                                     sched::Repeat::OnWeekdays(0b1100000)};
    for (int i = 0; i < 4; ++i)
        jobs.fixedTimes[std::size_t(i)] = {sched::Armed, {7, 30, i}, repeats[i], tomorrow.addDays(i), {}};
    for (auto _ : state) {
        const sched::WallMoment now{clock->UtcMs()};
        benchmark::DoNotOptimize(sched::TakeDueFixedTimes(jobs, now, zone, workingDays));
    }
}
BENCHMARK(BM_TickFixedTimes);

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
