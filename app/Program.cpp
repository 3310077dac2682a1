#include "app/Program.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>

#include "app/AboutWindow.h"
#include "app/CalendarJobs.h"
#include "app/DialogsOverClock.h"
#include "app/PopupMenu.h"
#include "app/RoundClockWindow.h"
#include "app/SquareClockWindow.h"
#include "app/WorkingDaysFiles.h"
#include "calendar/workdays/WorkingDays.h"
#include "calendar_view/CalendarWindow.h"
#include "platform/desktop/ProgramFiles.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/JobListWindow.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownDialog.h"
#include "scheduler/ShutdownWarning.h"
#include "scheduler/SystemZone.h"

namespace app {

namespace {

// Why a kept file could not be read, naming it: the system's reason, or
// that its text is not the program's.
QString WhyUnreadable(const QString& path, const plat::KeptDocument::ReadResult& read)
{
    return read.problem.isEmpty() ? QStringLiteral("“%1”的内容无法识别").arg(QDir::toNativeSeparators(path))
                                  : read.problem;
}

// What becomes of a kept file that could not be read.
QString WhereUnreadable(const plat::KeptDocument::ReadResult& read)
{
    if (read.keptAs.isEmpty()) return QStringLiteral("文件留在原处，没有改动，本次运行不会写入它。");
    return QStringLiteral("原文件已改名为“%1”。").arg(QDir::toNativeSeparators(read.keptAs));
}

// What the start says when the kept jobs could not be read.
QString UnreadableMessage(const sched::JobStore& store, const sched::JobStore::ReadResult& read)
{
    return QStringLiteral("保存的定时任务无法读取：%1。本次启动时没有定时任务。%2")
        .arg(WhyUnreadable(store.FilePath(), read), WhereUnreadable(read));
}

// What the start says when some kept jobs could not be read, or the file is
// of a later version; empty when neither.
QString SkippedMessage(const sched::JobStore& store, const sched::JobStore::ReadResult& read)
{
    const QString skipped = read.skipped.join(QStringLiteral("、"));
    if (read.kept.newerVersion) {
        QString text = QStringLiteral("保存的定时任务“%1”由更新的版本保存，已恢复本版本能识别的部分。")
                           .arg(QDir::toNativeSeparators(store.FilePath()));
        if (!skipped.isEmpty()) text += QStringLiteral("无法识别、已跳过的：%1。").arg(skipped);
        return text;
    }
    if (skipped.isEmpty()) return {};
    return QStringLiteral("保存的定时任务中有无法读取的，已跳过：%1。其余的定时任务已恢复。").arg(skipped);
}

// What the start says when the kept clock settings could not be read.
QString UnreadableMessage(const ClockSettings& settings, const ClockSettings::ReadResult& read)
{
    return QStringLiteral("保存的时钟设置无法读取：%1。本次以方形时钟显示在屏幕右下角。%2")
        .arg(WhyUnreadable(settings.FilePath(), read), WhereUnreadable(read));
}

// What the start says when a file of working days could not be read.
QString WorkingDaysMessage(const QStringList& problems)
{
    return QStringLiteral("节假日安排无法全部读取：%1。没有安排的年份，工作日按周一至周五计算。")
        .arg(problems.join(QStringLiteral("；")));
}

// A scheduling dialog with the fields the user left it with, in this run or
// the last.
template <class Dialog, class... Extra>
std::unique_ptr<Dialog> DialogAsLeft(sched::Scheduler& scheduler, sched::JobKind kind, Extra&... extra)
{
    auto dialog = std::make_unique<Dialog>(scheduler, extra...);
    if (const std::optional<sched::DialogFields> fields = scheduler.DialogFieldsOf(kind)) dialog->SetFields(*fields);
    return dialog;
}

}  // namespace

Program::Program() : Program(plat::UserStateDir()) {}

Program::Program(const QString& stateDir)
    : calendar_(windows_,
                [this] {
                    auto calendar = std::make_unique<calview::CalendarWindow>();
                    calendar->SetDayJobs(CalendarDayJobs(*this));
                    // Every change of the jobs while it is shown; a hidden
                    // calendar reads them when it is next shown.
                    scheduler_.OnJobsChanged([window = QPointer<calview::CalendarWindow>(calendar.get())] {
                        if (window && window->isVisible()) plat::Guarded([&] { window->RefreshJobs(); });
                    });
                    return calendar;
                }),
      about_(windows_, [] { return std::make_unique<AboutWindow>(); }),
      reminderDialog_(windows_,
                      [this] { return DialogAsLeft<sched::ReminderDialog>(scheduler_, sched::JobKind::Reminder); }),
      launchDialog_(windows_, [this] { return DialogAsLeft<sched::LaunchDialog>(scheduler_, sched::JobKind::Launch); }),
      alarmDialog_(windows_, [this] { return DialogAsLeft<sched::AlarmDialog>(scheduler_, sched::JobKind::Alarm); }),
      shutdownDialog_(windows_,
                      [this] { return DialogAsLeft<sched::ShutdownDialog>(scheduler_, sched::JobKind::Shutdown); }),
      jobList_(windows_,
               [this] {
                   return std::make_unique<sched::JobListWindow>(
                       scheduler_, [this](sched::JobKind kind) -> sched::JobDialog& { return DialogOf(kind); });
               }),
      shutdownWarning_(windows_, [] { return std::make_unique<sched::ShutdownWarning>(); }),
      reminderWindow_(windows_, [] { return std::make_unique<sched::ReminderWindow>(); }),
      alarmRinging_(windows_, [] { return std::make_unique<sched::AlarmRingingWindow>(); }),
      reminder_(reminderWindow_)
{
    // China's working days, for the calendar and the jobs on working days.
    const QStringList workdayProblems = InstallWorkingDays();
    if (!workdayProblems.isEmpty())
        plat::PostMessage(QStringLiteral("提示"), WorkingDaysMessage(workdayProblems), plat::MsgIcon::Warning);
    // 工作日 follows the schedules installed now (and any installed later).
    scheduler_.SetWorkingDays({[](QDate date) { return workdays::WorkingDays::Installed().IsWorkingDay(date); },
                               [](int year) { return !workdays::WorkingDays::Installed().Unannounced(year); }});
    square_ = windows_.Create<SquareClockWindow>(scheduler_);
    // The square window, the main window, holds the two sound players. Their
    // files are looked for at each playing: in the program's folder, the
    // user's folder, the installed data folder; one found nowhere says where
    // it was looked for.
    alarmSound_ = new plat::SoundPlayer(square_, QStringLiteral("MediaPlayer1"));
    reminderSound_ = new plat::SoundPlayer(square_, QStringLiteral("MediaPlayer2"));
    alarmSound_->LookFor(
        [] { return plat::FindProgramFile(QStringLiteral("call.wav"), plat::ProgramFileKind::Sound); });
    reminderSound_->LookFor(
        [] { return plat::FindProgramFile(QStringLiteral("wake.wav"), plat::ProgramFileKind::Sound); });

    round_ = windows_.Create<RoundClockWindow>(scheduler_);

    square_->SetOther(round_);
    round_->SetOther(square_);
    menu_ = new PopupMenu({*square_, *round_, [this]() -> plat::DialogWindow& { return Calendar(); },
                           [this]() -> plat::DialogWindow& { return About(); },
                           [this]() -> plat::DialogWindow& { return ReminderDialog(); },
                           [this]() -> plat::DialogWindow& { return ShutdownDialog(); },
                           [this]() -> plat::DialogWindow& { return AlarmDialog(); },
                           [this]() -> plat::DialogWindow& { return LaunchDialog(); },
                           [this]() -> plat::DialogWindow& { return JobListWindow(); }, scheduler_});
    square_->SetPopupMenu(menu_->Menu());
    round_->SetPopupMenu(menu_->Menu());
    // A close asked by a window manager or a switcher hides the clock, as
    // 隐藏时钟 does: the program and its tray icon go on; 退出软件 ends them.
    for (ClockWindow* clock : {static_cast<ClockWindow*>(square_), static_cast<ClockWindow*>(round_)})
        plat::Connect(clock, &ClockWindow::CloseAsked, menu_, [this] { menu_->HideClock(); });
    // No window the program opens is covered by its own clock.
    dialogsOverClock_ = new DialogsOverClock({square_, round_}, &plat::KeepAbove, square_);

    trayIcon_ = new QSystemTrayIcon(square_->windowIcon(), square_);
    trayIcon_->setObjectName(QStringLiteral("RzTrayIcon1"));
    trayIcon_->setToolTip(QStringLiteral("晴川定时关机软件"));
    trayIcon_->setContextMenu(menu_->Menu());
    // On X the icon waits for a tray host to come. Elsewhere Qt has only the
    // desktop's tray service, and without one it would fall back to X's way
    // and warn that the platform lacks it.
    if (QGuiApplication::platformName() == QLatin1String("xcb") || QSystemTrayIcon::isSystemTrayAvailable())
        trayIcon_->show();

    actions_ = std::make_unique<sched::SystemActions>(*alarmSound_, *reminderSound_, reminder_, shutdownWarning_);
    actions_->ShowRingingIn(alarmRinging_);
    scheduler_.SetActions(*actions_);
    answers_ = std::make_unique<sched::CameJobAnswers>(scheduler_, reminderWindow_, alarmRinging_);
    // The last minute is kept with the jobs while it counts.
    shutdownWarning_.WhenMade([this](sched::ShutdownWarning& warning) {
        plat::Connect(&warning, &sched::ShutdownWarning::MinuteBegan, square_, [this] {
            const sched::WallMoment now = sched::WallNow();
            scheduler_.LastMinuteBegan(now, {now.utcMs + sched::ShutdownWarning::kSeconds * 1000LL});
        });
        plat::Connect(&warning, &sched::ShutdownWarning::MinuteEnded, square_,
                      [this] { scheduler_.LastMinuteEnded(); });
    });
    RestoreJobs(stateDir);
    RestoreClock(stateDir);
}

void Program::RestoreJobs(const QString& stateDir)
{
    store_ = std::make_unique<sched::JobStore>(stateDir);
    const sched::JobStore::ReadResult read = store_->Read();
    switch (read.outcome) {
    case sched::JobStore::Outcome::FirstStart: break;
    case sched::JobStore::Outcome::Read: {
        if (const QString skipped = SkippedMessage(*store_, read); !skipped.isEmpty())
            plat::PostMessage(QStringLiteral("提示"), skipped, plat::MsgIcon::Warning);
        // Occurrences run (or reported) while the file could not be saved
        // are not run again. The dialogs' fields stay with the scheduler
        // until a dialog is made.
        scheduler_.Restore(read.kept, store_->ReadTaken());
        break;
    }
    case sched::JobStore::Outcome::Unreadable:
        plat::PostMessage(QStringLiteral("提示"), UnreadableMessage(*store_, read), plat::MsgIcon::Warning);
        // A file left where it was (unreadable, or no plain file) is not
        // written over in this run.
        if (read.keptAs.isEmpty()) return;
        break;
    }
    // Jobs whose moment has passed are run or reported by the first ticks,
    // which then rewrite the file.
    scheduler_.SaveTo(*store_);
}

void Program::RestoreClock(const QString& stateDir)
{
    settings_ = std::make_unique<ClockSettings>(stateDir);
    const ClockSettings::ReadResult read = settings_->Read();
    if (read.outcome == ClockSettings::Outcome::Read) kept_ = read.kept;
    if (read.outcome == ClockSettings::Outcome::Unreadable)
        plat::PostMessage(QStringLiteral("提示"), UnreadableMessage(*settings_, read), plat::MsgIcon::Warning);
    start_ = StartFor(kept_, plat::InstalledServices().desktop->Monitors(), square_->size(), round_->size());
    if (start_.square) square_->PlaceAt(*start_.square);
    if (start_.round) round_->PlaceAt(*start_.round);

    QObject::connect(menu_, &PopupMenu::ChoicesChanged, square_, [this] {
        KeptClock changed = kept_;
        changed.face = menu_->ChosenFace();
        changed.hidden = menu_->ClockHidden();
        SaveClock(changed);
    });
    QObject::connect(square_, &ClockWindow::Dropped, square_, [this] { SavePlace(Face::Square, *square_); });
    QObject::connect(round_, &ClockWindow::Dropped, round_, [this] { SavePlace(Face::Round, *round_); });
}

void Program::ShowAtStart()
{
    menu_->StartAs(start_.face, start_.hidden);
}

void Program::SavePlace(Face face, const QWidget& window)
{
    KeptClock changed = kept_;
    (face == Face::Square ? changed.square : changed.round) =
        KeptPlace{window.pos(), plat::InstalledServices().desktop->Monitors()};
    SaveClock(changed);
}

void Program::SaveClock(const KeptClock& changed)
{
    if (changed == kept_) return;
    kept_ = changed;
    // A failed write is told by the settings; the clock goes on as chosen.
    settings_->Save(kept_);
}

calview::CalendarWindow& Program::Calendar()
{
    return calendar_.Get();
}

AboutWindow& Program::About()
{
    return about_.Get();
}

sched::ReminderDialog& Program::ReminderDialog()
{
    return reminderDialog_.Get();
}

sched::ReminderWindow& Program::ReminderWindow()
{
    return reminderWindow_.Get();
}

sched::LaunchDialog& Program::LaunchDialog()
{
    return launchDialog_.Get();
}

sched::AlarmDialog& Program::AlarmDialog()
{
    return alarmDialog_.Get();
}

sched::ShutdownDialog& Program::ShutdownDialog()
{
    return shutdownDialog_.Get();
}

sched::JobListWindow& Program::JobListWindow()
{
    return jobList_.Get();
}

sched::JobDialog& Program::DialogOf(sched::JobKind kind)
{
    switch (kind) {
    case sched::JobKind::Reminder: return ReminderDialog();
    case sched::JobKind::Shutdown: return ShutdownDialog();
    case sched::JobKind::Alarm: return AlarmDialog();
    case sched::JobKind::Launch: break;
    }
    return LaunchDialog();
}

sched::ShutdownWarning& Program::ShutdownWarning()
{
    return shutdownWarning_.Get();
}

Program::~Program()
{
    DestroyWindows();
}

void Program::DestroyWindows()
{
    // The icon leaves the tray before its window goes.
    if (trayIcon_) trayIcon_->hide();
    trayIcon_ = nullptr;
    windows_.DestroyAll();
}

}  // namespace app
