// Cost of keeping the armed jobs: one rewrite of the state file with 8 or
// 100 jobs armed and all four dialogs' fields (what a tick that fires a job,
// an arming or a stop pays once), its text alone, and one read at start.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/services/RealServices.h"
#include "platform/services/Services.h"
#include "scheduler/JobStore.h"

namespace {

// `count` jobs of every kind, mode and repeat, a reminder's text and a
// launch's program among them, and all four dialogs' fields.
sched::KeptJobs Full(int count)
{
    using sched::JobKind;
    using sched::JobMode;
    const sched::Repeat repeats[] = {sched::Repeat::Once(), sched::Repeat::Daily(), sched::Repeat::Workdays(),
                                     sched::Repeat::OnWeekdays(0b1100000)};
    sched::KeptJobs kept;
    for (int i = 0; i < count; ++i) {
        const JobKind kind = sched::kAllKinds[i % 4];
        const JobMode mode = i / 4 % 2 ? JobMode::FixedTime : JobMode::Countdown;
        sched::KeptJob& job = kept.jobs.emplace_back();
        job.id = i + 1;
        job.kind = kind;
        job.mode = mode;
        job.due = {1'800'000'000'000LL + i * 60'000LL};
        if (mode == JobMode::FixedTime) {
            job.at = {7, 30, i % 60};
            job.repeat = repeats[i / 8 % 4];
            job.date = QDate(2027, 1, 15).addDays(i % 7);
        }
        if (kind == JobKind::Reminder) job.text = QStringLiteral("下午三点开会，带上季度报告。第 %1 个。").arg(i);
        if (kind == JobKind::Launch) job.programPath = QStringLiteral("/usr/bin/xclock -update 1");
        kept.dialogs[std::size_t(kind)] = sched::DialogFields{
            mode, QStringLiteral("60"), QStringLiteral("7"), QStringLiteral("30"), QStringLiteral("0"), {}};
    }
    kept.nextId = count + 1;
    return kept;
}

// The file's text alone, without the disk.
void BM_Encode(benchmark::State& state)
{
    const sched::KeptJobs kept = Full(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sched::JobsToJson(kept));
}
BENCHMARK(BM_Encode)->Arg(8)->Arg(100);

void BM_Write(benchmark::State& state)
{
    const QTemporaryDir folder;
    sched::JobStore store(folder.path());
    const sched::KeptJobs kept = Full(int(state.range(0)));
    for (auto _ : state)
        if (!store.Save(kept)) state.SkipWithError("write failed");
}
BENCHMARK(BM_Write)->Arg(8)->Arg(100);

void BM_Read(benchmark::State& state)
{
    const QTemporaryDir folder;
    if (!sched::JobStore(folder.path()).Save(Full(int(state.range(0))))) state.SkipWithError("write failed");
    for (auto _ : state) {
        sched::JobStore store(folder.path());
        benchmark::DoNotOptimize(store.Read());
    }
}
BENCHMARK(BM_Read)->Arg(8)->Arg(100);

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
