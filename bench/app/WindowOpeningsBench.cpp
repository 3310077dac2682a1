// Memory the program keeps per opening of a window: every window the popup
// menu opens is opened and closed again many times, as a user would over a
// long run, and the heap in use (mallinfo2) is compared after a first round
// of warm-up openings and after each of three measured rounds. A window that
// keeps something per opening shows here as bytes per opening in every round.
//
//   bench_window_openings [openings per window, default 200]
//
// Prints one line per window: "<object name> <bytes kept per opening>
// <milliseconds of its first opening> <KiB of heap the made window holds>",
// and fails when a window keeps more than 64 bytes per opening on average.
// The windows are made when first opened, so the first opening's time and
// heap include making the window.
#include <malloc.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/AboutWindow.h"
#include "app/Program.h"
#include "app/SquareClockWindow.h"
#include "assets/ClockAssets.h"
#include "calendar_view/CalendarWindow.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/widgets/DialogWindow.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/JobListWindow.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ShutdownDialog.h"

namespace {

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Opens `window` in front and closes it again, `times` times.
void OpenAndClose(plat::DialogWindow& window, int times)
{
    for (int i = 0; i < times; ++i) {
        window.ShowInFront();
        QApplication::processEvents();
        window.Close();
        QApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    InitClockAssets();
    const int openings = argc > 1 ? std::atoi(argv[1]) : 200;

    plat::FakeServices fakes;
    fakes.clock.Set(2010, 5, 1, 9, 30, 45);
    const QTemporaryDir stateDir;  // no kept jobs, and none of the user's touched
    app::Program program(stateDir.path());
    program.Square().show();
    QApplication::processEvents();
    const std::function<plat::DialogWindow&()> windows[] = {
        [&] -> plat::DialogWindow& { return program.Calendar(); },
        [&] -> plat::DialogWindow& { return program.About(); },
        [&] -> plat::DialogWindow& { return program.ReminderDialog(); },
        [&] -> plat::DialogWindow& { return program.ShutdownDialog(); },
        [&] -> plat::DialogWindow& { return program.AlarmDialog(); },
        [&] -> plat::DialogWindow& { return program.LaunchDialog(); },
        [&] -> plat::DialogWindow& { return program.JobListWindow(); }};
    // Two jobs for the list of them to show at each opening.
    program.Scheduler().Arm(sched::JobKind::Alarm, sched::ChosenJob::At({7, 0, 0}, sched::Repeat::Daily()));
    program.Scheduler().Arm(sched::JobKind::Reminder, sched::ChosenJob::After(600).WithText(QStringLiteral("开会")));
    bool ok = true;
    for (const auto& make : windows) {
        malloc_trim(0);
        const std::size_t heapBefore = HeapInUse();
        QElapsedTimer first;
        first.start();
        plat::DialogWindow* w = &make();
        OpenAndClose(*w, 1);
        const double firstMs = double(first.nsecsElapsed()) / 1e6;
        malloc_trim(0);
        const double madeKiB = (double(HeapInUse()) - double(heapBefore)) / 1024;
        OpenAndClose(*w, 49);  // first openings settle caches and fonts
        // Memory kept per opening grows in every round; a cache that Qt
        // fills once, or work a busy machine left pending at the end of a
        // round, shows in one round only. The smallest round counts.
        double perOpening = 0;
        for (int round = 0; round < 3; ++round) {
            malloc_trim(0);
            const std::size_t before = HeapInUse();
            OpenAndClose(*w, openings);
            malloc_trim(0);
            const double kept = (double(HeapInUse()) - double(before)) / openings;
            perOpening = round == 0 ? kept : std::min(perOpening, kept);
        }
        std::printf("%s %.1f %.2f %.0f\n", qPrintable(w->objectName()), perOpening, firstMs, madeKiB);
        ok = ok && perOpening <= 64;
    }
    return ok ? 0 : 1;
}
