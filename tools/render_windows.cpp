// Renders every window of the program to PNG files, offscreen, for the
// README: both clock faces, the calendar on a fixed month, the four
// scheduling dialogs, the reminder window, the About window and the menu.
//
//   render_windows <output folder>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cstdio>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "assets/ClockAssets.h"
#include "calendar_view/Unit3.h"
#include "platform/fakes/FakeServices.h"
#include "scheduler/Unit5.h"
#include "scheduler/Unit6.h"
#include "scheduler/Unit7.h"
#include "scheduler/Unit8.h"
#include "scheduler/Unit9.h"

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
    plat::TApplication app;
    CreateForms(app);
    Form1->Timer1Timer();
    Form2->Timer1Timer();

    bool ok = Save(Form1, dir, "clock-square");
    ok &= Save(Form2, dir, "clock-round");
    ok &= Save(Form3, dir, "calendar");
    Form3->hide();
    ok &= Save(Form5, dir, "reminder-dialog");
    ok &= Save(Form9, dir, "shutdown-dialog");
    ok &= Save(Form8, dir, "alarm-dialog");
    ok &= Save(Form7, dir, "launch-dialog");
    if (auto* memo = Form6->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
        memo->setPlainText(QStringLiteral("下午三点开会，记得带上报告。"));
    else if (auto* memo2 = Form6->findChild<QTextEdit*>(QStringLiteral("Memo1")))
        memo2->setPlainText(QStringLiteral("下午三点开会，记得带上报告。"));
    ok &= Save(Form6, dir, "reminder-window");
    ok &= Save(Form4, dir, "about");
    Form1->PopupMenu1->popup(QPoint(0, 0));
    ok &= Save(Form1->PopupMenu1, dir, "menu");
    Form1->PopupMenu1->hide();
    return ok ? 0 : 1;
}
