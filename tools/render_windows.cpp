// Renders every window of the program to PNG files, offscreen, for the
// README: both clock faces, the calendar on a fixed month, the four
// scheduling dialogs, the reminder window, the About window, the menu and
// the list of the armed jobs.
//
//   render_windows <output folder>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <cstdio>

#include "app/AboutWindow.h"
#include "app/PopupMenu.h"
#include "app/Program.h"
#include "app/RoundClockWindow.h"
#include "app/SquareClockWindow.h"
#include "assets/ClockAssets.h"
#include "calendar_view/CalendarWindow.h"
#include "platform/services/fakes/FakeServices.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/JobListWindow.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownDialog.h"
#include "scheduler/ShutdownWarning.h"

namespace {

bool Save(QWidget* w, const QDir& dir, const char* name)
{
    w->show();
    QApplication::processEvents();
    QImage image = w->grab().toImage();
    if (!w->mask().isEmpty()) {
        // Outside the window's shape the desktop shows through: make it transparent.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!w->mask().contains(QPoint(x, y))) image.setPixelColor(x, y, Qt::transparent);
    }
    const QString path = dir.filePath(QString::fromLatin1(name) + ".png");
    if (!image.save(path)) {
        std::fprintf(stderr, "render_windows: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_windows <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The pictures show the program as a Chinese desktop shows it.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InitClockAssets();
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) return 1;

    // A fixed moment: the lunar new year's day of 2011 at 10:08:36.
    plat::FakeServices fakes;
    fakes.clock.Set(2011, 2, 3, 10, 8, 36);
    // Nothing of the user's kept jobs and settings, and nothing kept for them.
    const QTemporaryDir stateDir;
    app::Program program(stateDir.path());
    program.Square().TickHands();
    program.Round().TickHands();

    bool ok = Save(&program.Square(), dir, "clock-square");
    ok &= Save(&program.Round(), dir, "clock-round");
    ok &= Save(&program.Calendar(), dir, "calendar");
    program.Calendar().hide();
    ok &= Save(&program.ReminderDialog(), dir, "reminder-dialog");
    ok &= Save(&program.ShutdownDialog(), dir, "shutdown-dialog");
    ok &= Save(&program.AlarmDialog(), dir, "alarm-dialog");
    ok &= Save(&program.LaunchDialog(), dir, "launch-dialog");
    program.ReminderWindow().SetText(QStringLiteral("下午三点开会，记得带上报告。"));
    ok &= Save(&program.ReminderWindow(), dir, "reminder-window");
    ok &= Save(&program.About(), dir, "about");
    // The last minute of a shutdown, 18 seconds into it.
    program.ShutdownWarning().Begin();
    fakes.clock.AddSeconds(18);
    program.ShutdownWarning().Count();
    ok &= Save(&program.ShutdownWarning(), dir, "shutdown-warning");
    program.ShutdownWarning().Cancel();
    QMenu* menu = program.Menu().Menu();
    menu->popup(QPoint(0, 0));
    ok &= Save(menu, dir, "menu");
    menu->hide();
    // The list of the armed jobs, with a job of each kind.
    sched::Scheduler& scheduler = program.Scheduler();
    scheduler.Arm(sched::JobKind::Reminder,
                  sched::ChosenJob::After(25 * 60).WithText(QStringLiteral("休息一下，活动活动")));
    scheduler.Arm(sched::JobKind::Alarm, sched::ChosenJob::At({7, 0, 0}, sched::Repeat::Daily()));
    scheduler.Arm(sched::JobKind::Launch, sched::ChosenJob::At({9, 0, 0}, sched::Repeat::OnWeekdays(0x60))
                                              .WithProgram(QStringLiteral("firefox https://example.org")));
    scheduler.Arm(sched::JobKind::Shutdown, sched::ChosenJob::At({23, 30, 0}));
    ok &= Save(&program.JobListWindow(), dir, "jobs");
    return ok ? 0 : 1;
}
