// Cost of one hand tick of the square clock window: erasing the old hands,
// drawing the new ones, and putting the changed part of the dial on screen.
//
//   BM_DrawHands  the drawing alone, as the tick does it
//   BM_HandTick   the whole tick: the handler, then one turn of the event
//                 loop for anything the tick left to do
//
// Besides the time, the benchmarks report per tick
//   allocs          heap allocations (malloc, calloc, realloc, operator new)
//   handler_allocs  of those, the ones made inside the tick handler
//   paints          paint events of any widget, the dial's included (the
//                   dial's pixels go straight to the window: should stay 0)
//   shown_px        pixels of the dial put on screen
// after an hour of warm-up ticks, so that the figures are those of a clock
// that has been running for a while. Before that, an hour of ticks checks
// that after every tick the screen shows exactly the dial's bitmap; the
// program fails otherwise.
//
// Heap allocations are counted by wrapping the C library's allocator in this
// binary: operator new, Qt's containers and the C library itself all end up
// in malloc, so one counter sees them all.
//
// `bench_dial --ticks=N` runs no benchmark but N drawings (CountedDrawing)
// and N whole ticks (CountedTicks, whose handler part is TickHandler), for
// instruction counts under callgrind that do not depend on the machine's
// load, and prints the allocations and paint events per tick:
//   valgrind --tool=callgrind --toggle-collect='*Counted*' bench_dial --ticks=200
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/Dial.h"
#include "app/Program.h"
#include "app/RoundClockWindow.h"
#include "app/SquareClockWindow.h"
#include "assets/ClockAssets.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/widgets/Timer.h"

// ---- allocation counter --------------------------------------------------------

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}

void* calloc(std::size_t count, std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, n);
}

void* realloc(void* p, std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}

namespace {

std::uint64_t Allocations()
{
    return g_allocations.load(std::memory_order_relaxed);
}

// ---- paint counter ---------------------------------------------------------------

// Counts the paint events of all widgets.
class PaintCounter : public QObject {
public:
    std::uint64_t paints = 0;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) ++paints;
        return false;
    }
};

// ---- the window set --------------------------------------------------------------

struct Setup {
    plat::FakeServices fakes;
    std::unique_ptr<app::Program> program;
    PaintCounter* paints = nullptr;
};
Setup* g_setup = nullptr;
// The square window's hand timer, which the benchmark fires itself.
plat::Timer* g_handTimer = nullptr;

app::SquareClockWindow& Square()
{
    return g_setup->program->Square();
}
// Set when a run did not measure what it claims (a tick that did not reach
// the screen); the program then ends with a failure status.
bool g_invalid = false;

void StopAllTimers()
{
    // The benchmark fires the hand tick itself; the windows' own timers must
    // not tick in between.
    for (app::ClockWindow* w :
         {static_cast<app::ClockWindow*>(&Square()), static_cast<app::ClockWindow*>(&g_setup->program->Round())})
        for (plat::Timer* t : w->findChildren<plat::Timer*>()) t->SetEnabled(false);
}

// Lets the window settle: first paint, pending updates.
void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Heap allocations made inside the tick handler so far.
std::uint64_t g_handlerAllocations = 0;

// Pixels of the dial the ticks put on screen: the box the hands crossed, as
// the handler computes it.
std::uint64_t g_shownPixels = 0;

struct Counts {
    std::uint64_t allocs, handlerAllocs, paints, shownPixels;
};

Counts Snapshot()
{
    return {Allocations(), g_handlerAllocations, g_setup->paints->paints, g_shownPixels};
}

void Report(benchmark::State& state, const Counts& before, const Counts& after)
{
    const double n = double(state.iterations());
    state.counters["allocs"] = double(after.allocs - before.allocs) / n;
    state.counters["handler_allocs"] = double(after.handlerAllocs - before.handlerAllocs) / n;
    state.counters["paints"] = double(after.paints - before.paints) / n;
    state.counters["shown_px"] = double(after.shownPixels - before.shownPixels) / n;
}

// Pixels where the screen does not show the square dial's bitmap.
int ScreenMismatches()
{
    app::SquareClockWindow& square = Square();
    const plat::ImageBox& dial = square.DialImage();
    const QImage screen = square.screen()->grabWindow(square.winId()).toImage();
    const QPoint at = dial.mapTo(&square, QPoint(0, 0));
    const QImage& picture = dial.Picture();
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (screen.pixel(at.x() + x, at.y() + y) != picture.pixel(x, y)) ++wrong;
    return wrong;
}

// The handler of one tick of the hand timer, a second after the last.
[[gnu::noinline]] void TickHandler()
{
    const int h = Square().DialImage().width() / 2;
    const app::HandAngles before = Square().Hands();
    g_setup->fakes.clock.AddSeconds(1);
    const std::uint64_t allocsBefore = Allocations();
    g_handTimer->Fire();
    g_handlerAllocations += Allocations() - allocsBefore;
    const app::HandAngles now = Square().Hands();
    const QRect shown = app::HandsBounds(h, before) | app::HandsBounds(h, now);
    g_shownPixels += std::uint64_t(shown.width()) * std::uint64_t(shown.height());
}

// One tick as the program runs it: the handler, then a turn of the event
// loop for whatever the tick left to do.
void FullTick()
{
    TickHandler();
    QApplication::processEvents();
}

// Drawing angles of second s of the day, as the tick computes them.
app::HandAngles AnglesOfSecond(int s)
{
    return app::AnglesAt(s / 3600 % 24, s / 60 % 60, s % 60);
}

// The tick's drawing alone: the old hands erased and the new ones drawn into
// the dial's bitmap, as the handler does, without asking for a repaint.
void DrawTick(int s)
{
    static const PackedColor erase = kWhite;
    plat::Canvas& canvas = Square().DialImage().DrawingCanvas();
    const int h = Square().DialImage().width() / 2;
    app::DrawHands(canvas, h, AnglesOfSecond(s - 1), &erase);
    app::DrawHands(canvas, h, AnglesOfSecond(s), nullptr);
}

void BM_DrawHands(benchmark::State& state)
{
    StopAllTimers();
    Settle();
    // The drawing here does not follow the clock: the dial is put back after.
    const QImage saved = Square().DialImage().Picture().copy();
    int s = 9 * 3600;
    for (int i = 0; i < 3600; ++i) DrawTick(++s);  // the first hour sets up what later ones reuse
    const Counts before = Snapshot();
    for (auto _ : state) DrawTick(++s);
    const Counts after = Snapshot();
    Report(state, before, after);
    Square().DialImage().Picture() = saved;
    Square().DialImage().update();
    Settle();
}
BENCHMARK(BM_DrawHands)->Unit(benchmark::kMicrosecond);

// The whole tick as the program runs it: the handler, then a turn of the
// event loop.
void BM_HandTick(benchmark::State& state)
{
    StopAllTimers();
    Settle();
    const Counts before = Snapshot();
    for (auto _ : state) FullTick();
    const Counts after = Snapshot();
    Report(state, before, after);
    if (ScreenMismatches() != 0) {
        state.SkipWithError("the screen does not show the dial after the ticks");
        g_invalid = true;
    }
}
BENCHMARK(BM_HandTick)->Unit(benchmark::kMicrosecond);

// The first ticks set up what later ones reuse: the canvas's remembered
// lines, the window's backing store. An hour of ticks covers every hand
// position the minute and second hands can take.
void WarmUp()
{
    StopAllTimers();
    for (int i = 0; i < 3600; ++i) FullTick();
    Settle();
}

// Checks over an hour of ticks that after every tick the screen shows the
// dial's bitmap exactly: it never keeps a stale piece of a hand.
void CheckScreenFollowsDial()
{
    StopAllTimers();
    Settle();
    int stale = 0;
    for (int i = 0; i < 3600 && stale == 0; ++i) {
        FullTick();
        stale = ScreenMismatches();
    }
    if (stale) {
        std::fprintf(stderr, "bench_dial: after a tick, %d pixels on screen differ from the dial\n", stale);
        g_invalid = true;
    }
}

// n times the drawing of a tick.
[[gnu::noinline]] void CountedDrawing(int n)
{
    for (int s = 1; s <= n; ++s) DrawTick(s);
}

// n hand ticks as the program runs them: the handler, then the event loop.
[[gnu::noinline]] void CountedTicks(int n)
{
    for (int i = 0; i < n; ++i) FullTick();
}

// Takes "--ticks=N" out of the arguments; 0 when it is not there.
int TakeTicksArgument(int& argc, char** argv)
{
    int ticks = 0;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--ticks=", 8) == 0)
            ticks = std::atoi(argv[i] + 8);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    return ticks;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int ticks = TakeTicksArgument(argc, argv);
    QApplication qapp(argc, argv);
    InitClockAssets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Setup setup;
    g_setup = &setup;
    setup.fakes.clock.Set(2010, 5, 1, 9, 30, 45);
    const QTemporaryDir stateDir;  // no kept jobs, and none of the user's touched
    setup.program = std::make_unique<app::Program>(stateDir.path());
    g_handTimer = Square().findChild<plat::Timer*>(QStringLiteral("Timer1"));
    Square().show();
    setup.paints = new PaintCounter;
    qapp.installEventFilter(setup.paints);
    Settle();

    CheckScreenFollowsDial();
    WarmUp();
    if (ticks > 0) {
        for (int s = 1; s <= 3600; ++s) DrawTick(s);
        const Counts before = Snapshot();
        CountedDrawing(ticks);
        const Counts middle = Snapshot();
        Settle();
        const Counts ticksBefore = Snapshot();
        CountedTicks(ticks);
        const Counts after = Snapshot();
        const double n = ticks;
        std::printf("ticks %d\ndrawing_allocs %.4g\nhandler_allocs %.4g\ntick_allocs %.4g\npaints %.4g\n", ticks,
                    double(middle.allocs - before.allocs) / n,
                    double(after.handlerAllocs - ticksBefore.handlerAllocs) / n,
                    double(after.allocs - ticksBefore.allocs) / n, double(after.paints - ticksBefore.paints) / n);
        if (ScreenMismatches() != 0) g_invalid = true;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();

    qapp.removeEventFilter(setup.paints);
    delete setup.paints;
    setup.program.reset();
    g_setup = nullptr;
    if (g_invalid) {
        std::fprintf(stderr, "bench_dial: a measurement was not valid (see above)\n");
        return 1;
    }
    return 0;
}
