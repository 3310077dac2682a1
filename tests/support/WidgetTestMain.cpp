// Entry point of the widget tests: a QApplication on the platform that the
// test environment names (offscreen under CTest) and the program's pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "assets/ClockAssets.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program keeps between runs goes to a folder of this run,
    // never to the user's own.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    QApplication app(argc, argv);
    InitClockAssets();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
