// How soon after each second of the wall clock the one-second timers tick:
// the clock window's hand, countdown and fixed-time timers, as the program
// holds them, on the platform the environment names.
//
//   bench_second_beat [seconds, default 20]
//
// Prints the milliseconds after the second at which the hand tick ran
// (median and largest), and how far apart the three timers of one wake-up
// ticked.
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/Timer.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;

    plat::Timer hands, countdowns, fixedTimes;
    std::vector<int> after;   // ms after the second, hand tick
    std::vector<int> spread;  // ms from the hand tick to the fixed-time tick
    std::int64_t handAt = 0;
    plat::Connect(&hands, &plat::Timer::Ticked, &hands, [&] {
        handAt = QDateTime::currentMSecsSinceEpoch();
        after.push_back(int(handAt % 1000));
    });
    plat::Connect(&fixedTimes, &plat::Timer::Ticked, &fixedTimes,
                  [&] { spread.push_back(int(QDateTime::currentMSecsSinceEpoch() - handAt)); });
    for (plat::Timer* t : {&hands, &countdowns, &fixedTimes}) t->SetEnabled(true);
    QTimer::singleShot(seconds * 1000 + 500, &app, &QApplication::quit);
    app.exec();

    if (after.empty()) return 1;
    std::sort(after.begin(), after.end());
    std::printf("ticks %zu\nms_after_second_median %d\nms_after_second_max %d\nms_hand_to_fixed_max %d\n", after.size(),
                after[after.size() / 2], after.back(), *std::max_element(spread.begin(), spread.end()));
    return 0;
}
