#include "app/PopupMenu.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>

#include "app/ClockWindow.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MenuMarks.h"

namespace app {

QString WeatherPageUrl()
{
    return QStringLiteral("http://" CLOCK_WEATHER_HOST "/weather/101010100.shtml");
}

QString StockPageUrl()
{
    return QStringLiteral("http://" CLOCK_STOCK_HOST "/default.html");
}

PopupMenu::PopupMenu(const MenuTargets& targets) : QObject(&targets.square), targets_(targets)
{
    menu_ = new QMenu(&targets.square);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    Build();
}

QAction* PopupMenu::AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    plat::Connect(item, &QAction::triggered, this, std::move(handler));
    return item;
}

QMenu* PopupMenu::AddSubmenu(const char* name, const QString& caption)
{
    QMenu* sub = menu_->addMenu(caption);
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    // A screen reader names an open menu by its accessible name, not by the
    // caption of the item that opened it.
    sub->setAccessibleName(caption);
    return sub;
}

void PopupMenu::AddSeparator(const char* name)
{
    menu_->addSeparator()->setObjectName(QString::fromLatin1(name));
}

void PopupMenu::Build()
{
    const auto open = [](const OpenedWindow& window) { return [window] { window().ShowInFront(); }; };
    sched::Scheduler& scheduler = targets_.scheduler;

    AddItem(menu_, "N8", QStringLiteral("万年历表"), open(targets_.calendar));
    AddSeparator("N19");
    QMenu* clockSettings = AddSubmenu("N28", QStringLiteral("时钟设置"));
    showClock_ = AddItem(clockSettings, "N29", QStringLiteral("显示时钟"), [this] { ShowClock(); });
    hideClock_ = AddItem(clockSettings, "N30", QStringLiteral("隐藏时钟"), [this] { HideClock(); });
    QMenu* clockFace = AddSubmenu("N1", QStringLiteral("时钟模式"));
    squareFace_ = AddItem(clockFace, "N3", QStringLiteral("方形时钟"), [this] { UseSquareFace(); });
    roundFace_ = AddItem(clockFace, "N4", QStringLiteral("圆形时钟"), [this] { UseRoundFace(); });
    AddSeparator("N20");
    AddItem(menu_, "N10", QStringLiteral("定时提醒"), open(targets_.reminderDialog));
    AddItem(menu_, "N11", QStringLiteral("定时关机"), open(targets_.shutdownDialog));
    AddItem(menu_, "N12", QStringLiteral("定时闹钟"), open(targets_.alarmDialog));
    AddItem(menu_, "N13", QStringLiteral("定时开启"), open(targets_.launchDialog));
    AddItem(menu_, "JobListItem", QStringLiteral("查看定时任务…"), open(targets_.jobList));
    QMenu* stop = AddSubmenu("N14", QStringLiteral("停止操作"));
    AddItem(stop, "N16", QStringLiteral("停止提醒"), [&scheduler] { scheduler.Stop(sched::JobKind::Reminder); });
    AddItem(stop, "N15", QStringLiteral("停止关机"), [&scheduler] { scheduler.Stop(sched::JobKind::Shutdown); });
    AddItem(stop, "N17", QStringLiteral("停止闹钟"), [&scheduler] { scheduler.StopAlarm(); });
    AddItem(stop, "N18", QStringLiteral("停止开启"), [&scheduler] { scheduler.Stop(sched::JobKind::Launch); });
    AddSeparator("N21");
    // A page that cannot be opened is not reported.
    AddItem(menu_, "N26", QStringLiteral("天气预报"),
            [] { plat::InstalledServices().shell->OpenUrl(WeatherPageUrl()); });
    AddItem(menu_, "N27", QStringLiteral("股票行情"), [] { plat::InstalledServices().shell->OpenUrl(StockPageUrl()); });
    AddSeparator("N25");
    AddItem(menu_, "N9", QStringLiteral("关于软件"), open(targets_.about));
    AddSeparator("N24");
    AddItem(menu_, "N2", QStringLiteral("退出软件"), [this] { Exit(); });

    // One item of each pair is chosen; only that one shows a mark.
    for (QAction* a : {squareFace_, roundFace_, showClock_, hideClock_}) a->setCheckable(true);
    squareFace_->setChecked(true);
    showClock_->setChecked(true);
    plat::MarkOnlyChosenItems(menu_);
}

void PopupMenu::Exit()
{
    targets_.square.close();
}

void PopupMenu::UseRoundFace()
{
    ClockWindow& round = targets_.round;
    round.show();
    round.raise();
    round.activateWindow();
    targets_.square.hide();
    squareFace_->setChecked(false);
    roundFace_->setChecked(true);
    emit ChoicesChanged();
}

void PopupMenu::UseSquareFace()
{
    ClockWindow& square = targets_.square;
    square.show();
    square.raise();
    square.activateWindow();
    targets_.round.close();
    squareFace_->setChecked(true);
    roundFace_->setChecked(false);
    emit ChoicesChanged();
}

void PopupMenu::ShowClock()
{
    showClock_->setChecked(true);
    hideClock_->setChecked(false);
    if (squareFace_->isChecked()) targets_.square.show();
    if (roundFace_->isChecked()) targets_.round.show();
    emit ChoicesChanged();
}

void PopupMenu::HideClock()
{
    showClock_->setChecked(false);
    hideClock_->setChecked(true);
    if (squareFace_->isChecked()) targets_.square.hide();
    if (roundFace_->isChecked()) targets_.round.hide();
    emit ChoicesChanged();
    TellHowToComeBackWithoutTray(0);
}

bool PopupMenu::TrayAvailable() const
{
    return trayAvailable_ ? trayAvailable_() : QSystemTrayIcon::isSystemTrayAvailable();
}

void PopupMenu::TellHowToComeBackWithoutTray(int waitMs)
{
    if (toldHowToComeBack_ || TrayAvailable()) return;
    if (waitMs > 0) {
        const int step = std::min(waitMs, 500);
        QTimer::singleShot(step, this, [this, waitMs, step] {
            if (hideClock_->isChecked()) TellHowToComeBackWithoutTray(waitMs - step);
        });
        return;
    }
    toldHowToComeBack_ = true;
    plat::PostMessage(QStringLiteral("提示"),
                      QStringLiteral("时钟已隐藏。这个桌面没有通知区域，看不到托盘图标："
                                     "再次启动晴川桌面时钟，时钟就会重新出现。"),
                      plat::MsgIcon::Information);
}

Face PopupMenu::ChosenFace() const
{
    return roundFace_->isChecked() ? Face::Round : Face::Square;
}

bool PopupMenu::ClockHidden() const
{
    return hideClock_->isChecked();
}

void PopupMenu::StartAs(Face face, bool hidden)
{
    const bool round = face == Face::Round;
    squareFace_->setChecked(!round);
    roundFace_->setChecked(round);
    showClock_->setChecked(!hidden);
    hideClock_->setChecked(hidden);
    ClockWindow& window = round ? targets_.round : targets_.square;
    if (hidden) {
        window.TakeTimers();
        TellHowToComeBackWithoutTray(trayWaitMs_);
        return;
    }
    window.show();
}

void PopupMenu::BringClockBack()
{
    ShowClock();
    ClockWindow& face = roundFace_->isChecked() ? targets_.round : targets_.square;
    face.raise();
    face.activateWindow();
}

}  // namespace app
