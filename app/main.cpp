// 晴川桌面时钟: an analogue desktop clock with a Chinese perpetual calendar
// and timed jobs.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/PopupMenu.h"
#include "app/Program.h"
#include "assets/ClockAssets.h"
#include "platform/desktop/ProgramFiles.h"
#include "platform/desktop/QtTranslations.h"
#include "platform/desktop/Session.h"
#include "platform/services/RealServices.h"

namespace {

void PrintHelp()
{
    const QByteArray userDir = plat::UserConfigDir().toLocal8Bit();
    const QByteArray dataDir = plat::InstalledDataDir().toLocal8Bit();
    const QByteArray stateDir = plat::UserStateDir().toLocal8Bit();
    std::printf(
        "Usage: qingchuan-clock [--help | --version]\n"
        "\n"
        "Qingchuan Desktop Clock (晴川桌面时钟) %s: an analogue clock at the lower right\n"
        "corner of the screen, with a Chinese perpetual calendar and timed reminders,\n"
        "shutdowns, alarms and program launches. Right-click the clock or its tray\n"
        "icon for the menu. It needs a display.\n"
        "\n"
        "Options:\n"
        "  --help       print this text and exit\n"
        "  --version    print the version and exit\n"
        "Qt's own options (-platform, -display and so on) are accepted too.\n"
        "\n"
        "Files, each looked for in the program's folder, then in the user's folder\n"
        "%s ($XDG_CONFIG_HOME/qingchuan-clock):\n"
        "  call.wav     the alarm sound\n"
        "  wake.wav     the reminder sound\n"
        "  down.bat     your own shutdown script, if you want one (none is installed)\n"
        "The two sounds are then looked for in %s.\n"
        "China's public holidays and adjusted working days (休, 班) are read at start\n"
        "from workdays.txt in the program's folder or that folder, then from your own\n"
        "workdays.txt in the user's folder, whose years are added or replace those.\n"
        "\n"
        "Timed shutdown (定时关机): without a down.bat, a window counts the last 60\n"
        "seconds down (立即关机 powers off at once; 取消关机, closing it, or 停止关机 in\n"
        "the menu cancels), then the program asks the login manager (systemd-logind,\n"
        "over the system D-Bus) to power off; it may ask for a password. What keeps it\n"
        "from powering off (not allowed, a program blocking the shutdown, no login\n"
        "manager) is shown in a message. With a down.bat, the program runs it with\n"
        "/bin/sh at the job's moment instead, without the last minute; for example:\n"
        "  mkdir -p \"%s\"\n"
        "  printf 'systemctl poweroff\\n' > \"%s/down.bat\"\n"
        "A shutdown found more than 60 seconds late is reported missed, never run.\n"
        "\n"
        "Armed jobs stay armed when the program ends (also by 退出软件) and are armed\n"
        "again at the next start; the stop commands of the menu cancel them. They are\n"
        "kept, with the dialogs' last settings, in %s/jobs.json\n"
        "($XDG_STATE_HOME/qingchuan-clock). The face in use, whether the clock was\n"
        "hidden and where it was dragged are kept beside them in clock.json.\n"
        "\n"
        "This program is free software under the GNU General Public License, version 3\n"
        "or (at your option) any later version (GPL-3.0-or-later), and comes with NO\n"
        "WARRANTY; see the file COPYING that comes with it, or\n"
        "/usr/share/common-licenses/GPL-3 on Debian.\n",
        CLOCK_VERSION, userDir.constData(), dataDir.constData(), userDir.constData(), userDir.constData(),
        stateDir.constData());
}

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
    // Answered before anything of Qt starts: no display needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("qingchuan-clock %s\n", CLOCK_VERSION);
            return 0;
        }
    }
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
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    const plat::SessionChoice session =
        plat::ChooseSession(qgetenv("QT_QPA_PLATFORM"), display, waylandDisplay, plat::XServerAnswers(display),
                            plat::WaylandAnswers(waylandDisplay, qgetenv("XDG_RUNTIME_DIR")));
    if (!session.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(session.error));
        return 1;
    }
    if (!session.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", session.platform);
    // The names the desktop knows the program by are ASCII: the X class
    // (WM_CLASS), the Wayland app id and the launcher's file name, so that
    // the desktop matches the windows with qingchuan-clock.desktop. The
    // Chinese name is the one shown: the clock's title (_NET_WM_NAME, in
    // UTF-8), after each dialog's own title, and the message boxes' caption.
    QApplication::setApplicationName(QStringLiteral("qingchuan-clock"));
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("晴川桌面时钟"));
    QGuiApplication::setDesktopFileName(QStringLiteral("qingchuan-clock"));
    // One clock per session: a second start shows the running clock and ends.
    // Without a socket folder of the user's own the clock runs on its own.
    const plat::InstanceSocket socket = plat::FindInstanceSocket();
    if (!socket.refusal.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(socket.refusal));
    std::unique_ptr<plat::SingleInstance> instance;
    if (!socket.path.isEmpty()) {
        instance = std::make_unique<plat::SingleInstance>(socket.path);
        if (instance->HandOverToRunning()) return 0;
        instance->Listen();
    }
    // Said by the clock that runs, not by a start that only hands over.
    if (!session.notice.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(session.notice));
    plat::LoadQtTranslations(qapp);
    InitClockAssets();
    QApplication::setWindowIcon(ClockAppIcon());
    plat::RealServices services;
    plat::SetServices(services.Get());
    app::Program program;
    if (instance)
        QObject::connect(instance.get(), &plat::SingleInstance::ShowRequested,
                         [&program] { program.Menu().BringClockBack(); });
    // The end of a session ends the program as 退出软件 does.
    plat::OnEndOfSession([&program] { program.Menu().Exit(); });
    return program.Run();
}
