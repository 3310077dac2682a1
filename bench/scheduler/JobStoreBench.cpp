// Cost of keeping the armed jobs: one rewrite of the state file with every
// slot armed and all four dialogs' fields (what a tick that fires a job, an
// arming or a stop pays once), and one read at start.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/services/RealServices.h"
#include "platform/services/Services.h"
#include "scheduler/JobStore.h"

namespace {

sched::KeptJobs Full()
{
    using sched::JobKind;
    using sched::JobMode;
    sched::KeptJobs kept;
    for (JobKind kind : {JobKind::Reminder, JobKind::Shutdown, JobKind::Alarm, JobKind::Launch})
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
            kept.jobs.push_back({kind,
                                 mode,
                                 {1'800'000'000'000LL},
                                 {7, 30, 0},
                                 mode == JobMode::FixedTime ? sched::Repeat::Workdays() : sched::Repeat(),
                                 mode == JobMode::FixedTime ? QDate(2027, 1, 15) : QDate(),
                                 kind == JobKind::Launch ? QStringLiteral("/usr/bin/xclock -update 1") : QString()});
            kept.dialogs[std::size_t(kind)] = sched::DialogFields{
                mode, QStringLiteral("60"), QStringLiteral("7"), QStringLiteral("30"), QStringLiteral("0"), {}};
        }
    kept.reminderText = QStringLiteral("下午三点开会，带上季度报告。");
    return kept;
}

void BM_Write(benchmark::State& state)
{
    const QTemporaryDir folder;
    sched::JobStore store(folder.path());
    const sched::KeptJobs kept = Full();
    for (auto _ : state)
        if (!store.Save(kept)) state.SkipWithError("write failed");
}
BENCHMARK(BM_Write);

void BM_Read(benchmark::State& state)
{
    const QTemporaryDir folder;
    if (!sched::JobStore(folder.path()).Save(Full())) state.SkipWithError("write failed");
    for (auto _ : state) {
        sched::JobStore store(folder.path());
        benchmark::DoNotOptimize(store.Read());
    }
}
BENCHMARK(BM_Read);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Reading asks the clock for the moment a bad file is set aside.
    const std::unique_ptr<plat::IClock> clock = plat::MakeSystemClock();
    plat::InstalledServices().clock = clock.get();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
