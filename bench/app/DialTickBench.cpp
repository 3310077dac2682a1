// Cost of one hand tick of the square clock window: erasing the old hands,
// drawing the new ones, and the repaint of the dial that the tick asks for.
//
//   BM_DrawHands        the drawing alone, as the tick does it
//   BM_HandTickRepaint  the whole tick: the handler, then the event loop
//                       delivers the update and the dial is repainted
//
// Besides the time, the benchmarks report per tick
//   allocs          heap allocations (malloc, calloc, realloc, operator new)
//   handler_allocs  of those, the ones made inside the tick handler
//   dial_paints     paint events the dial image received
//   dial_px         pixels of the dial those paint events covered
//   other_paints    paint events of any other widget (should stay 0)
// after an hour of warm-up ticks, so that the figures are those of a clock
// that has been running for a while. Before that, an hour of ticks checks that
// every pixel a tick changes is repainted; the program fails otherwise.
//
// Heap allocations are counted by wrapping the C library's allocator in this
// binary: operator new, Qt's containers and the C library itself all end up
// in malloc, so one counter sees them all.
//
// `bench_dial --ticks=N` runs no benchmark but N drawings (CountedDrawing)
// and N whole ticks (CountedTicks, whose handler part is TickHandler), for
// instruction counts under callgrind that do not depend on the machine's
// load, and prints the allocations and paints per tick:
//   valgrind --tool=callgrind --toggle-collect='*Counted*' bench_dial --ticks=200
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Dial.h"
#include "app/Forms.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "assets/ClockAssets.h"
#include "platform/Application.h"
#include "platform/fakes/FakeServices.h"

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

// Counts the paint events of the dial image and of every other widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QWidget* dial) : dial_(dial) {}

    std::uint64_t dialPaints = 0;
    std::uint64_t dialPixels = 0;
    std::uint64_t otherPaints = 0;
    // The part of the dial painted since the last Forget(), kept only while
    // `keepRegion` is on (keeping it allocates).
    bool keepRegion = false;
    QRegion painted;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            if (o == dial_) {
                ++dialPaints;
                if (keepRegion) painted += static_cast<QPaintEvent*>(e)->region();
                for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                    dialPixels += std::uint64_t(r.width()) * std::uint64_t(r.height());
            } else if (o->isWidgetType()) {
                ++otherPaints;
            }
        }
        return false;
    }

private:
    const QWidget* dial_;
};

// ---- the window set --------------------------------------------------------------

struct Setup {
    plat::FakeServices fakes;
    plat::TApplication app;
    PaintCounter* paints = nullptr;
};
Setup* g_setup = nullptr;
// Set when a run did not measure what it claims (a tick that did not reach
// the screen); the program then ends with a failure status.
bool g_invalid = false;

void StopAllTimers()
{
    // The benchmark fires the hand tick itself; the windows' own timers must
    // not tick in between.
    for (app::TClockWindow* w : {static_cast<app::TClockWindow*>(Form1), static_cast<app::TClockWindow*>(Form2)})
        for (plat::TTimer* t : {w->Timer1, w->Timer2, w->Timer3, w->Timer4}) t->SetEnabled(false);
}

// Lets the window settle: first paint, pending updates.
void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Heap allocations made inside the tick handler so far.
std::uint64_t g_handlerAllocations = 0;

struct Counts {
    std::uint64_t allocs, handlerAllocs, dialPaints, dialPixels, otherPaints;
};

Counts Snapshot()
{
    const PaintCounter& p = *g_setup->paints;
    return {Allocations(), g_handlerAllocations, p.dialPaints, p.dialPixels, p.otherPaints};
}

void Report(benchmark::State& state, const Counts& before, const Counts& after)
{
    const double n = double(state.iterations());
    state.counters["allocs"] = double(after.allocs - before.allocs) / n;
    state.counters["handler_allocs"] = double(after.handlerAllocs - before.handlerAllocs) / n;
    state.counters["dial_paints"] = double(after.dialPaints - before.dialPaints) / n;
    state.counters["dial_px"] = double(after.dialPixels - before.dialPixels) / n;
    state.counters["other_paints"] = double(after.otherPaints - before.otherPaints) / n;
}

// The handler of one tick of the hand timer, a second after the last.
[[gnu::noinline]] void TickHandler()
{
    g_setup->fakes.clock.AddSeconds(1);
    const std::uint64_t before = Allocations();
    Form1->Timer1->Fire();
    g_handlerAllocations += Allocations() - before;
}

// One tick as the program runs it: the handler, then the event loop delivers
// the update and the dial is repainted and flushed to the window.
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
    static const TColor erase = clWhite;
    plat::TCanvas& canvas = Form1->Image1->Canvas();
    const int h = Form1->Image1->width() / 2;
    app::DrawHands(canvas, h, AnglesOfSecond(s - 1), &erase);
    app::DrawHands(canvas, h, AnglesOfSecond(s), nullptr);
}

void BM_DrawHands(benchmark::State& state)
{
    StopAllTimers();
    Settle();
    int s = 9 * 3600;
    for (int i = 0; i < 3600; ++i) DrawTick(++s);  // the first hour sets up what later ones reuse
    const Counts before = Snapshot();
    for (auto _ : state) DrawTick(++s);
    const Counts after = Snapshot();
    Report(state, before, after);
}
BENCHMARK(BM_DrawHands)->Unit(benchmark::kMicrosecond);

// The whole tick as the program runs it: the handler, then the event loop
// delivers the update and the dial is repainted and flushed to the window.
void BM_HandTickRepaint(benchmark::State& state)
{
    StopAllTimers();
    Settle();
    const Counts before = Snapshot();
    for (auto _ : state) FullTick();
    const Counts after = Snapshot();
    Report(state, before, after);
    if (after.dialPaints - before.dialPaints < std::uint64_t(state.iterations())) {
        state.SkipWithError("the dial was not repainted after every tick");
        g_invalid = true;
    }
}
BENCHMARK(BM_HandTickRepaint)->Unit(benchmark::kMicrosecond);

// The first ticks set up what later ones reuse: the painter and pens of the
// canvas, buffers of Qt's line stroker that grow to the longest outline seen,
// the window's backing store. An hour of ticks covers every hand position
// the minute and second hands can take.
void WarmUp()
{
    StopAllTimers();
    for (int i = 0; i < 3600; ++i) FullTick();
    Settle();
}

// Checks over an hour of ticks that every pixel a tick changes in the dial's
// bitmap lies in the part of the dial that was repainted: the screen never
// keeps a stale piece of a hand.
void CheckRepaintCoversChanges()
{
    StopAllTimers();
    Settle();
    PaintCounter& paints = *g_setup->paints;
    paints.keepRegion = true;
    const plat::TImage& dial = *Form1->Image1;
    int stale = 0;
    for (int i = 0; i < 3600 && stale == 0; ++i) {
        const QImage before = dial.Picture().copy();
        paints.painted = QRegion();
        FullTick();
        const QImage& after = dial.Picture();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y) && !paints.painted.contains(QPoint(x, y))) ++stale;
    }
    paints.keepRegion = false;
    paints.painted = QRegion();
    if (stale) {
        std::fprintf(stderr, "bench_dial: a tick changed %d pixels of the dial outside the repainted part\n", stale);
        g_invalid = true;
    }
}

// n times the drawing of a tick.
[[gnu::noinline]] void CountedDrawing(int n)
{
    for (int s = 1; s <= n; ++s) DrawTick(s);
}

// n hand ticks as the program runs them: the handler, then the repaint.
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
    CreateForms(setup.app);
    Form1->show();
    setup.paints = new PaintCounter(Form1->Image1);
    qapp.installEventFilter(setup.paints);
    Settle();

    CheckRepaintCoversChanges();
    WarmUp();
    if (ticks > 0) {
        for (int s = 1; s <= 3600; ++s) DrawTick(s);
        const Counts before = Snapshot();
        CountedDrawing(ticks);
        const Counts middle = Snapshot();
        Settle();
        const Counts repaintBefore = Snapshot();
        CountedTicks(ticks);
        const Counts after = Snapshot();
        const double n = ticks;
        std::printf("ticks %d\ndrawing_allocs %.4g\nhandler_allocs %.4g\ntick_allocs %.4g\ndial_paints %.4g\n"
                    "other_paints %.4g\n",
                    ticks, double(middle.allocs - before.allocs) / n,
                    double(after.handlerAllocs - repaintBefore.handlerAllocs) / n,
                    double(after.allocs - repaintBefore.allocs) / n,
                    double(after.dialPaints - repaintBefore.dialPaints) / n,
                    double(after.otherPaints - repaintBefore.otherPaints) / n);
        if (after.dialPaints - repaintBefore.dialPaints < std::uint64_t(ticks)) g_invalid = true;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();

    qapp.removeEventFilter(setup.paints);
    delete setup.paints;
    setup.app.DestroyForms();
    g_setup = nullptr;
    if (g_invalid) {
        std::fprintf(stderr, "bench_dial: a measurement was not valid (see above)\n");
        return 1;
    }
    return 0;
}
