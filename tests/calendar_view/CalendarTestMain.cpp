// Entry point of the calendar window tests: a QApplication on the offscreen
// platform, the program's pictures, and a Chinese default locale so that the
// date lines read the same on every machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "assets/ClockAssets.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitClockAssets();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
