// 晴川桌面时钟: an analogue desktop clock with a Chinese perpetual calendar
// and timed jobs.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/Program.h"
#include "assets/ClockAssets.h"
#include "platform/RealServices.h"

namespace {

bool HaveDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!HaveDisplay()) {
        std::fprintf(stderr,
                     "qingchuan-clock: no display found (DISPLAY is not set).\n"
                     "It is a desktop program; start it inside a desktop session, or under a virtual X server:\n"
                     "  xvfb-run -s '-screen 0 1024x768x24' qingchuan-clock\n");
        return 1;
    }
    // The windows are small. Over shared memory, Qt makes each repaint of an
    // area it sent before wait for the X server to finish with it: a round
    // trip every second, which wakes Qt's event thread and the main thread
    // twice more. Plain image requests carry the 88 x 88 dial just as well
    // and wait for nothing.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("晴川桌面时钟"));
    InitClockAssets();
    QApplication::setWindowIcon(ClockAppIcon());
    plat::RealServices services;
    plat::SetServices(services.Get());
    app::Program program;
    return program.Run();
}
