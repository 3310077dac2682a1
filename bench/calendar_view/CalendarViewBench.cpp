// Cost of filling the calendar window: one month shown, and stepping from
// month to month through the month menu as a user does.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <array>

#include "calendar_view/CalendarWindow.h"
#include "platform/services/fakes/FakeServices.h"

namespace {

void BM_ShowMonth(benchmark::State& state)
{
    plat::FakeServices fakes;
    calview::CalendarWindow form;
    // Alternate two months of different shapes so every round really refills.
    const DateTime months[2] = {EncodeDate(2010, 5, 14), EncodeDate(2015, 2, 10)};
    int i = 0;
    for (auto _ : state) {
        form.ShowMonth(months[i]);
        i ^= 1;
    }
}
BENCHMARK(BM_ShowMonth)->Unit(benchmark::kMicrosecond);

void BM_MonthToMonth(benchmark::State& state)
{
    plat::FakeServices fakes;
    fakes.clock.Set(2015, 1, 31, 12, 0, 0);
    calview::CalendarWindow form;
    form.show();
    // The month menu's items, found by object name as a test would.
    std::array<QAction*, 13> items{};
    for (int n = 1; n <= 12; ++n) {
        items[n] = form.findChild<QAction*>(QStringLiteral("MenuMonth_%1").arg(n));
        if (!items[n]) {
            state.SkipWithError("the month menu lacks an item");
            return;
        }
    }
    int month = 1;
    for (auto _ : state) {
        month = month % 12 + 1;
        items[month]->trigger();
        QApplication::processEvents();
    }
    form.hide();
}
BENCHMARK(BM_MonthToMonth)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
