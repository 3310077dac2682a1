// The two clock windows: placement, face, hand ticks, the timer hand-over,
// the face and visibility commands, and exit.
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <initializer_list>

#include "app/AboutWindow.h"
#include "calendar/workdays/WorkingDays.h"
#include "calendar_view/CalendarWindow.h"
#include "platform/desktop/ProgramFiles.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ShutdownDialog.h"
#include "tests/app/ProgramFixture.h"

namespace {

using ClockWindows = ProgramTest;

QImage Dial(app::ClockWindow& w)
{
    return w.DialImage().Picture().copy();
}

TEST_F(ClockWindows, PlacedAtTheLowerRightOfTheWorkArea)
{
    // Work area 1024 x 738: a task bar of 30 pixels at the bottom.
    EXPECT_EQ(Square().geometry(), QRect(904, 618, 120, 120));
    EXPECT_EQ(Round().geometry(), QRect(902, 616, 122, 122));
}

TEST_F(ClockWindows, Layout)
{
    EXPECT_EQ(Find(&Square(), "Panel2")->geometry(), QRect(1, 1, 118, 15));
    EXPECT_EQ(Find(&Square(), "Panel5")->geometry(), QRect(1, 104, 118, 15));
    EXPECT_EQ(Find(&Square(), "Panel3")->geometry(), QRect(1, 16, 15, 88));
    EXPECT_EQ(Find(&Square(), "Panel4")->geometry(), QRect(1 + 103, 16, 15, 88));
    EXPECT_EQ(Find<plat::Panel>(&Square(), "Panel2")->Color(), PackedColor(16744448));
    EXPECT_EQ(Find(&Square(), "Image1")->geometry(), QRect(16, 16, 88, 88));
    EXPECT_EQ(Find(&Round(), "Image1")->mapTo(&Round(), QPoint(0, 0)), QPoint(8, 8));
    EXPECT_EQ(Find(&Round(), "Image1")->size(), QSize(106, 106));
    // The round window's shape: the ellipse from (1, 1) to (120, 120).
    const QRegion shape = Round().mask();
    EXPECT_TRUE(shape.contains(QPoint(60, 60)));
    EXPECT_TRUE(shape.contains(QPoint(60, 2)));
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_FALSE(shape.contains(QPoint(118, 118)));
}

TEST_F(ClockWindows, FaceColoursAndATickLeavesTheFaceUnchanged)
{
    // At 06:30:30 all hands point downwards: the upper half is the face alone.
    fakes.clock.Set(2010, 5, 1, 6, 30, 30);
    Square().TickHands();
    const QImage face = Dial(Square());
    EXPECT_EQ(face.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(Dial(Round()).pixelColor(0, 50), ToQColor(kCream)) << "outline on the left column";
    EXPECT_EQ(Dial(Round()).pixelColor(50, 0), ToQColor(kCream)) << "outline on the top row";
    EXPECT_EQ(Dial(Round()).pixelColor(105, 50), QColor(Qt::white));

    // At noon the hands point upwards; the next tick's erase of the upward
    // lines must leave the upper half exactly as painted.
    fakes.clock.Set(2010, 5, 1, 12, 0, 0);
    Square().TickHands();
    ASSERT_NE(Dial(Square()).copy(0, 0, 88, 42), face.copy(0, 0, 88, 42));
    fakes.clock.Set(2010, 5, 1, 6, 30, 30);
    Square().TickHands();
    const QImage after = Dial(Square());
    EXPECT_EQ(after.copy(0, 0, 88, 42), face.copy(0, 0, 88, 42));
    // The second hand, drawn last, points straight down.
    EXPECT_EQ(after.pixelColor(44, 60), QColor(Qt::red));
    EXPECT_EQ(after.pixelColor(42, 52), QColor(Qt::black)) << "hour hand towards half past six";
}

TEST_F(ClockWindows, ErasedHandsLeaveCreamTracesOnlyOnTheRoundDial)
{
    fakes.clock.Set(2010, 5, 1, 3, 0, 0);
    Square().TickHands();
    Round().TickHands();
    EXPECT_EQ(Dial(Round()).pixelColor(53, 20), QColor(Qt::red)) << "second hand drawn";
    fakes.clock.Set(2010, 5, 1, 3, 0, 1);
    Square().TickHands();
    Round().TickHands();
    EXPECT_EQ(Dial(Round()).pixelColor(53, 20), ToQColor(kCream));
    EXPECT_EQ(Dial(Square()).pixelColor(44, 17), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(Round().Hands().second, 1 / 60.0 * 2 * M_PI);
}

// The two players look for their files each time they play, in the
// program's folder, then the user's: a sound put into the user's folder
// while the program runs is the one the next playing opens.
TEST_F(ClockWindows, TheSoundsAreLookedForEachTimeTheyPlay)
{
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    struct Restore {
        bool had;
        QByteArray old;
        ~Restore()
        {
            if (had)
                qputenv("XDG_CONFIG_HOME", old);
            else
                qunsetenv("XDG_CONFIG_HOME");
        }
    } restore{hadConfig, oldConfig};
    for (const char* name : {"call.wav", "wake.wav"})
        if (plat::FindProgramFile(QString::fromLatin1(name), plat::ProgramFileKind::Sound).Found())
            GTEST_SKIP() << name << " lies beside the tests or in the data folder on this machine";

    const QString beside = QCoreApplication::applicationDirPath() + QDir::separator();
    const QString user = config.path() + QStringLiteral("/qingchuan-clock/");
    ASSERT_TRUE(QDir().mkpath(user));
    struct Case {
        const char* player;
        const char* file;
    };
    for (const Case c : {Case{"MediaPlayer1", "call.wav"}, Case{"MediaPlayer2", "wake.wav"}}) {
        SCOPED_TRACE(c.player);
        auto* player = Find<plat::SoundPlayer>(&Square(), c.player);
        player->OpenAndPlay();  // the fake opens anything
        EXPECT_EQ(player->FileName(), beside + QString::fromLatin1(c.file)) << "found nowhere: the first place";

        QFile sound(user + QString::fromLatin1(c.file));
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
        sound.close();
        player->OpenAndPlay();
        EXPECT_EQ(player->FileName(), sound.fileName()) << "put in the user's folder after the start";
    }
}

// The holder's hand timer runs while it shows, and stands while it is
// hidden; the other window's never runs.
void ExpectTimerHolder(const app::ClockWindow& holder, const app::ClockWindow& other)
{
    EXPECT_TRUE(holder.HoldsTimers());
    EXPECT_FALSE(other.HoldsTimers());
    EXPECT_EQ(ProgramTest::TimerOf(holder, "Timer1")->Enabled(), holder.isVisible())
        << holder.objectName().toStdString();
    EXPECT_FALSE(ProgramTest::TimerOf(other, "Timer1")->Enabled()) << other.objectName().toStdString();
}

TEST_F(ClockWindows, TimersBelongToTheWindowShownOrActivatedLast)
{
    ExpectTimerHolder(Square(), Round());
    Choose("N4");
    ExpectTimerHolder(Round(), Square());
    Choose("N3");
    ExpectTimerHolder(Square(), Round());
    Round().TakeTimers();
    ExpectTimerHolder(Round(), Square());
}

TEST_F(ClockWindows, ActivatingTheHolderAgainKeepsThePhase)
{
    QTest::qWait(300);
    const int before = TimerOf(Square(), "Timer1")->RemainingTime();
    Square().TakeTimers();
    EXPECT_LE(TimerOf(Square(), "Timer1")->RemainingTime(), before);
}

struct FaceCase {
    std::vector<const char*> items;  // menu items chosen in turn
    bool n3, n4, n29, n30;           // marks of 方形时钟, 圆形时钟, 显示时钟, 隐藏时钟
    bool squareVisible, roundVisible;
    bool squareHoldsTimers;
};

class FaceCommands : public ProgramTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceCommands, ChecksWindowsAndTimers)
{
    const FaceCase& c = GetParam();
    for (const char* item : c.items) Choose(item);
    EXPECT_EQ(Item("N3")->isChecked(), c.n3);
    EXPECT_EQ(Item("N4")->isChecked(), c.n4);
    EXPECT_EQ(Item("N29")->isChecked(), c.n29);
    EXPECT_EQ(Item("N30")->isChecked(), c.n30);
    EXPECT_EQ(Square().isVisible(), c.squareVisible);
    EXPECT_EQ(Round().isVisible(), c.roundVisible);
    if (c.squareHoldsTimers)
        ExpectTimerHolder(Square(), Round());
    else
        ExpectTimerHolder(Round(), Square());
}

INSTANTIATE_TEST_SUITE_P(Sequences, FaceCommands,
                         ::testing::Values(FaceCase{{}, true, false, true, false, true, false, true},
                                           FaceCase{{"N4"}, false, true, true, false, false, true, false},
                                           FaceCase{{"N4", "N3"}, true, false, true, false, true, false, true},
                                           FaceCase{{"N30"}, true, false, false, true, false, false, true},
                                           // A face command shows its window while "隐藏时钟" keeps its mark.
                                           FaceCase{{"N30", "N4"}, false, true, false, true, false, true, false},
                                           FaceCase{{"N30", "N4", "N29"}, false, true, true, false, false, true, false},
                                           FaceCase{{"N4", "N30"}, false, true, false, true, false, false, false},
                                           FaceCase{{"N4", "N30", "N29"}, false, true, true, false, false, true, false},
                                           FaceCase{{"N4", "N30", "N3"}, true, false, false, true, true, false, true}));

// Hidden, the clock stops its timers; shown again, it draws the time of now
// at once, before its first tick.
TEST_F(ClockWindows, AHiddenClockStandsStillAndShowsTheTimeOfNowWhenShown)
{
    struct Case {
        const char* face;  // menu item
        int hour;          // shown after hiding, at hour:20:10
    };
    for (const Case& c : {Case{"N3", 4}, Case{"N4", 7}}) {
        SCOPED_TRACE(c.face);
        Choose(c.face);
        app::ClockWindow& clock = std::string(c.face) == "N3" ? static_cast<app::ClockWindow&>(Square())
                                                              : static_cast<app::ClockWindow&>(Round());
        Choose("N30");
        ASSERT_FALSE(clock.isVisible());
        EXPECT_FALSE(TimerOf(clock, "Timer1")->Enabled());
        const QImage before = Dial(clock);
        fakes.clock.Set(2010, 5, 1, c.hour, 20, 10);
        Choose("N29");
        EXPECT_TRUE(TimerOf(clock, "Timer1")->Enabled());
        const app::HandAngles shown = clock.Hands(), now = app::AnglesAt(c.hour, 20, 10);
        EXPECT_TRUE(shown.hour == now.hour && shown.minute == now.minute && shown.second == now.second)
            << "drawn on showing, not at the next tick";
        EXPECT_NE(Dial(clock), before);
    }
}

TEST_F(ClockWindows, ExitEndsTheProgramAlsoWhileTheSquareWindowIsHidden)
{
    bool timedOut = false;
    QTimer::singleShot(0, [this] {
        Choose("N4");
        Choose("N2");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(5000);
    program->Run();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(Square().isVisible());
    EXPECT_TRUE(Round().isVisible());
}

TEST_F(ClockWindows, PlacedAtTheLowerRightOfThePrimaryMonitorsWorkArea)
{
    struct Case {
        QRect workArea;
        QPoint square, round;
    };
    for (const Case& c : {Case{{1024, 0, 1024, 738}, {1928, 618}, {1926, 616}},  // primary on the right
                          Case{{0, 30, 1024, 738}, {904, 648}, {902, 646}},      // panel at the top
                          Case{{64, 0, 960, 768}, {904, 648}, {902, 646}}}) {    // panel on the left
        fakes.desktop.workArea = c.workArea;
        Square().PlaceAtLowerRight();
        Round().PlaceAtLowerRight();
        EXPECT_EQ(Square().pos(), c.square);
        EXPECT_EQ(Round().pos(), c.round);
    }
}

// Where the window system takes device pixels, each face goes to the corner
// of the work area in device pixels, if that is the area Qt reports; its
// place in Qt's pixels is set all the same.
TEST_F(ClockWindows, PlacedInDevicePixelsWhereTheWindowSystemTakesThem)
{
    struct Case {
        const char* what;
        std::optional<QRect> deviceArea;
        std::optional<QPoint> square, round;  // the device moves asked for
    };
    fakes.desktop.workArea = {0, 0, 1024, 738};
    for (const Case& c :
         {Case{"Qt's pixels only", std::nullopt, std::nullopt, std::nullopt},
          Case{"a device pixel more each way", QRect(0, 0, 1025, 739), QPoint(905, 619), QPoint(903, 617)},
          Case{"another monitor", QRect(1024, 0, 1024, 738), std::nullopt, std::nullopt}}) {
        fakes.desktop.deviceWorkArea = c.deviceArea;
        fakes.desktop.deviceMoves.clear();
        Square().PlaceAtLowerRight();
        Round().PlaceAtLowerRight();
        EXPECT_EQ(Square().pos(), QPoint(904, 618)) << c.what;
        EXPECT_EQ(Round().pos(), QPoint(902, 616)) << c.what;
        std::vector<std::pair<QWidget*, QPoint>> expected, moved;
        if (c.square) expected = {{&Square(), *c.square}, {&Round(), *c.round}};
        for (const auto& m : fakes.desktop.deviceMoves) moved.emplace_back(m.window, m.at);
        EXPECT_EQ(moved, expected) << c.what;
    }
}

TEST_F(ClockWindows, DialogsOpenCentredOnTheMonitorThatHoldsTheClock)
{
    fakes.desktop.monitors = {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    Square().move(2000, 800);  // on the second monitor
    Square().TakeTimers();
    QWidget& about = program->About();
    Choose("N9");
    EXPECT_EQ(about.pos(), QPoint(1024 + (1280 - about.width()) / 2, (1024 - about.height()) / 2)) << "centred there";
    about.close();
}

// Resting the pointer on a clock face shows the day as the calendar tells it:
// the date with its weekday, the lunar date, and the day's solar term and
// festivals.
TEST_F(ClockWindows, TheFacesTooltipTellsTheDayFromTheCalendar)
{
    struct Case {
        int y, m, d;
        const char* tip;
    };
    const Case cases[] = {
        {2010, 5, 13, "2010年5月13日 星期四\n农历庚寅年三月三十"},        // a plain day
        {2010, 6, 21, "2010年6月21日 星期一\n农历庚寅年五月初十\n夏至"},  // a solar term
        {2014, 9, 8,
         "2014年9月8日 星期一\n农历甲午年八月十五\n白露 中秋节 扫盲日"},       // a festival on a term and an observance
        {2015, 2, 19, "2015年2月19日 星期四\n农历乙未年正月初一\n雨水 春节"},  // the lunar new year
        {2010, 10, 1, "2010年10月1日 星期五\n农历庚寅年八月廿四\n国庆节"},     // a Gregorian festival
        {1900, 1, 31, "1900年1月31日 星期三\n农历庚子年正月初一\n春节"},       // the first lunar new year covered
        {2099, 6, 19, "2099年6月19日 星期五\n农历己未年五月初一"},             // a new moon 10 minutes after midnight
        {2101, 1, 1, "2101年1月1日 星期六"},  // past the calendar's years: the date alone
    };
    for (const Case& c : cases) {
        fakes.clock.Set(c.y, c.m, c.d, 14, 5, 0);
        for (app::ClockWindow* w :
             {static_cast<app::ClockWindow*>(&Square()), static_cast<app::ClockWindow*>(&Round())}) {
            w->show();
            // The dial, under the pointer, passes the question on to its window.
            QWidget* dial = &w->DialImage();
            QHelpEvent e(QEvent::ToolTip, QPoint(40, 40), dial->mapToGlobal(QPoint(40, 40)));
            QApplication::sendEvent(dial, &e);
            EXPECT_EQ(QToolTip::text().toStdString(), std::string(c.tip)) << c.y << "-" << c.m << "-" << c.d;
            QToolTip::hideText();
        }
    }
}

// A day off and an adjusted working day of China's schedules are told on the
// face as in the calendar.
TEST_F(ClockWindows, TheFacesTooltipTellsADayOffAndAWorkingSaturday)
{
    QFile file(QStringLiteral(CLOCK_WORKDAYS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    workdays::WorkingDays::Install(workdays::WorkingDays::FromText(QString::fromUtf8(file.readAll())).days);
    const struct {
        int y, m, d;
        const char* tip;
    } cases[] = {
        {2026, 10, 1, "2026年10月1日 星期四\n农历丙午年八月廿一\n国庆节\n国庆节 休"},
        {2026, 10, 10, "2026年10月10日 星期六\n农历丙午年九月初一\n调休上班"},
        {2026, 10, 11, "2026年10月11日 星期日\n农历丙午年九月初二"},
    };
    for (const auto& c : cases) {
        fakes.clock.Set(c.y, c.m, c.d, 14, 5, 0);
        Square().show();
        QWidget* dial = &Square().DialImage();
        QHelpEvent e(QEvent::ToolTip, QPoint(40, 40), dial->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(dial, &e);
        EXPECT_EQ(QToolTip::text().toStdString(), std::string(c.tip)) << c.y << "-" << c.m << "-" << c.d;
        QToolTip::hideText();
    }
    workdays::WorkingDays::Install(workdays::WorkingDays{});
}

// Resting the pointer on the face tells, below the day, every armed job with
// its next moment and the time left, soonest first, as the jobs stand when
// the tip is shown; a screen reader hears the same in the description. The
// tray icon's hint stays the program's name.
TEST_F(ClockWindows, TheFacesTooltipTellsTheArmedJobs)
{
    fakes.clock.Set(2026, 12, 17, 21, 25, 0);  // a Thursday
    const auto tip = [this](app::ClockWindow& w) {
        w.show();
        QWidget* dial = &w.DialImage();
        QHelpEvent e(QEvent::ToolTip, QPoint(40, 40), dial->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(dial, &e);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    };
    const QString day = app::ClockWindow::FaceToolTip(plat::Now());
    EXPECT_EQ(tip(Square()), day) << "nothing armed: the day alone";

    sched::Scheduler& scheduler = program->Scheduler();
    scheduler.Arm(sched::JobKind::Shutdown, sched::ChosenJob::At({23, 30, 0}, sched::Repeat::Daily()));
    scheduler.Arm(sched::JobKind::Reminder, sched::ChosenJob::After(270));
    scheduler.Arm(sched::JobKind::Alarm, sched::ChosenJob::At({7, 0, 0}, sched::Repeat::Workdays()));
    scheduler.Arm(sched::JobKind::Launch,
                  sched::ChosenJob::After(3 * 86400).WithProgram(QStringLiteral("/usr/bin/xclock")));
    scheduler.Arm(sched::JobKind::Launch,
                  sched::ChosenJob::At({21, 0, 0}).WithProgram(QStringLiteral("/usr/bin/xclock")));
    const QStringList jobs{
        QStringLiteral("定时提醒 倒计时 21:29:30（还有 4 分 30 秒）"),
        QStringLiteral("定时关机 每天 23:30:00（还有 2 小时 5 分）"),
        QStringLiteral("定时闹钟 工作日 明天 7:00:00（还有 9 小时 35 分）"),
        QStringLiteral("定时开启 仅一次 明天 21:00:00（还有 23 小时 35 分）"),
        QStringLiteral("定时开启 倒计时 2026-12-20 21:25:00（还有 3 天 0 小时）"),
    };
    EXPECT_EQ(tip(Square()), day + QLatin1Char('\n') + jobs.join(QLatin1Char('\n')));

    // A minute later, from the other face: the time left as it is then.
    fakes.clock.AddSeconds(60);
    EXPECT_TRUE(tip(Round()).contains(QStringLiteral("定时提醒 倒计时 21:29:30（还有 3 分 30 秒）")));
    scheduler.StopQuietly(sched::JobKind::Launch);
    scheduler.StopQuietly(sched::JobKind::Reminder);
    EXPECT_EQ(tip(Square()), day + QLatin1Char('\n') +
                                 QStringLiteral("定时关机 每天 23:30:00（还有 2 小时 4 分）\n"
                                                "定时闹钟 工作日 明天 7:00:00（还有 9 小时 34 分）"));

    // What a screen reader hears, as the jobs stand.
    Square().TickHands();
    const QString description = Square().accessibleDescription();
    EXPECT_EQ(description, QStringLiteral("21:26，") + QString(day).replace(QLatin1Char('\n'), QStringLiteral("，")) +
                               QStringLiteral("，定时关机 每天 23:30:00（还有 2 小时 4 分），"
                                              "定时闹钟 工作日 明天 7:00:00（还有 9 小时 34 分）"));
    scheduler.StopQuietly(sched::JobKind::Alarm);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&Square());
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Description).contains(QStringLiteral("定时闹钟"))) << "asked, made anew";
    EXPECT_TRUE(a->text(QAccessible::Description).contains(QStringLiteral("定时关机 每天 23:30:00")));

    auto* tray = Find<QSystemTrayIcon>(&Square(), "RzTrayIcon1");
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->toolTip(), QStringLiteral("晴川定时关机软件"));
}

// A screen reader hears the time: the window's name tells the hour and the
// minute, its description the date too, from the first tick and anew when the
// minute changes.
TEST_F(ClockWindows, TheWindowsAccessibleNameTellsTheTime)
{
    fakes.clock.Set(2015, 2, 19, 14, 5, 59);
    Square().TickHands();
    EXPECT_EQ(Square().accessibleName(), QStringLiteral("晴川桌面时钟 14:05"));
    EXPECT_EQ(Square().accessibleDescription(),
              QStringLiteral("14:05，2015年2月19日 星期四，农历乙未年正月初一，雨水 春节"));
    fakes.clock.Set(2015, 2, 19, 14, 6, 0);
    Square().TickHands();
    EXPECT_EQ(Square().accessibleName(), QStringLiteral("晴川桌面时钟 14:06"));
    fakes.clock.Set(2015, 2, 19, 9, 0, 0);
    Round().show();
    Round().TickHands();
    EXPECT_EQ(Round().accessibleName(), QStringLiteral("晴川桌面时钟 9:00"));
}

// A screen reader meets each clock window as a window with that name and
// description, and each dialog as a dialog; a plain widget would be a filler.
TEST_F(ClockWindows, ScreenReadersMeetTheWindowsAsWindows)
{
    fakes.clock.Set(2015, 2, 19, 14, 5, 0);
    for (app::ClockWindow* w : {static_cast<app::ClockWindow*>(&Square()), static_cast<app::ClockWindow*>(&Round())}) {
        w->TickHands();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Window) << w->objectName().toStdString();
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("晴川桌面时钟 14:05"));
        EXPECT_EQ(a->text(QAccessible::Description), w->accessibleDescription());
    }
    for (QWidget* d : std::initializer_list<QWidget*>{&program->Calendar(), &program->About(),
                                                      &program->ReminderDialog(), &program->ShutdownDialog(),
                                                      &program->AlarmDialog(), &program->LaunchDialog()}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Dialog) << d->objectName().toStdString();
        EXPECT_EQ(a->text(QAccessible::Name), d->windowTitle()) << d->objectName().toStdString();
    }
}

}  // namespace
