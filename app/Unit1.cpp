#include "app/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include "assets/ClockAssets.h"

#include "app/Unit2.h"
#include "app/Unit4.h"
#include "calendar_view/Unit3.h"
#include "platform/Application.h"
#include "platform/HandlerGuard.h"
#include "scheduler/StopCommands.h"
#include "scheduler/Unit5.h"
#include "scheduler/Unit6.h"
#include "scheduler/Unit7.h"
#include "scheduler/Unit8.h"
#include "scheduler/Unit9.h"

TForm1* Form1 = nullptr;

namespace {
constexpr PackedColor kStripColor = 16744448;  // red 0, green 128, blue 255
}

QString WeatherPageUrl()
{
    return QStringLiteral("http://" CLOCK_WEATHER_HOST "/weather/101010100.shtml");
}

QString StockPageUrl()
{
    return QStringLiteral("http://" CLOCK_STOCK_HOST "/default.html");
}

QIcon ProgramIcon()
{
    const QIcon app = QApplication::windowIcon();
    return app.isNull() ? ClockAppIcon() : app;
}

TForm1::TForm1() : TClockWindow(kWhite, kWhite)
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(120, 120);
    setWindowIcon(ProgramIcon());

    Panel1 = new plat::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 120, 120);
    const auto strip = [this](const char* name, int x, int y, int w, int h) {
        auto* p = new plat::Panel(Panel1);
        p->setObjectName(QString::fromLatin1(name));
        p->SetBevels(plat::Bevel::None);
        p->SetColor(kStripColor);
        p->setGeometry(x, y, w, h);
        Drag->AddSurface(p);
        return p;
    };
    Panel2 = strip("Panel2", 1, 1, 118, 15);
    Panel5 = strip("Panel5", 1, 104, 118, 15);
    Panel3 = strip("Panel3", 1, 16, 15, 88);
    Panel4 = strip("Panel4", 104, 16, 15, 88);
    Image1 = new plat::ImageBox(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 88, 88);
    Drag->AddSurface(Image1);

    BuildMenu();

    RzTrayIcon1 = new QSystemTrayIcon(windowIcon(), this);
    RzTrayIcon1->setObjectName(QStringLiteral("RzTrayIcon1"));
    RzTrayIcon1->setToolTip(QStringLiteral("晴川定时关机软件"));
    RzTrayIcon1->setContextMenu(PopupMenu1);
    RzTrayIcon1->show();

    MediaPlayer1 = plat::Svc().sound->CreatePlayer();
    MediaPlayer2 = plat::Svc().sound->CreatePlayer();
    SetSoundFiles();
    PlaceAndPaintFace();
}

TForm1::~TForm1()
{
    RzTrayIcon1->hide();
}

void TForm1::SetSoundFiles()
{
    const QString dir = plat::ProgramDir();
    MediaPlayer1->SetFileName(dir + QDir::separator() + QStringLiteral("call.wav"));
    MediaPlayer2->SetFileName(dir + QDir::separator() + QStringLiteral("wake.wav"));
}

app::TClockWindow* TForm1::Other() const
{
    return Form2;
}

void TForm1::BuildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [](QMenu* menu, const char* name, const QString& caption, auto handler, QObject* ctx) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, ctx, [handler] { plat::Guarded(handler); });
        return a;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    const auto submenu = [this](const char* name, const QString& caption) {
        QMenu* sub = PopupMenu1->addMenu(caption);
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
        return sub;
    };

    N8 = item(PopupMenu1, "N8", QStringLiteral("万年历表"), [this] { N8Click(); }, this);
    N19 = separator(PopupMenu1, "N19");
    QMenu* clockSettings = submenu("N28", QStringLiteral("时钟设置"));
    N28 = clockSettings->menuAction();
    N29 = item(clockSettings, "N29", QStringLiteral("显示时钟"), [this] { N29Click(); }, this);
    N30 = item(clockSettings, "N30", QStringLiteral("隐藏时钟"), [this] { N30Click(); }, this);
    QMenu* clockMode = submenu("N1", QStringLiteral("时钟模式"));
    N1 = clockMode->menuAction();
    N3 = item(clockMode, "N3", QStringLiteral("方形时钟"), [this] { N3Click(); }, this);
    N4 = item(clockMode, "N4", QStringLiteral("圆形时钟"), [this] { N4Click(); }, this);
    N20 = separator(PopupMenu1, "N20");
    N10 = item(PopupMenu1, "N10", QStringLiteral("定时提醒"), [this] { N10Click(); }, this);
    N11 = item(PopupMenu1, "N11", QStringLiteral("定时关机"), [this] { N11Click(); }, this);
    N12 = item(PopupMenu1, "N12", QStringLiteral("定时闹钟"), [this] { N12Click(); }, this);
    N13 = item(PopupMenu1, "N13", QStringLiteral("定时开启"), [this] { N13Click(); }, this);
    QMenu* stop = submenu("N14", QStringLiteral("停止操作"));
    N14 = stop->menuAction();
    N16 = item(stop, "N16", QStringLiteral("停止提醒"), [this] { N16Click(); }, this);
    N15 = item(stop, "N15", QStringLiteral("停止关机"), [this] { N15Click(); }, this);
    N17 = item(stop, "N17", QStringLiteral("停止闹钟"), [this] { N17Click(); }, this);
    N18 = item(stop, "N18", QStringLiteral("停止开启"), [this] { N18Click(); }, this);
    N21 = separator(PopupMenu1, "N21");
    N26 = item(PopupMenu1, "N26", QStringLiteral("天气预报"), [this] { N26Click(); }, this);
    N27 = item(PopupMenu1, "N27", QStringLiteral("股票行情"), [this] { N27Click(); }, this);
    N25 = separator(PopupMenu1, "N25");
    N9 = item(PopupMenu1, "N9", QStringLiteral("关于软件"), [this] { N9Click(); }, this);
    N24 = separator(PopupMenu1, "N24");
    N2 = item(PopupMenu1, "N2", QStringLiteral("退出软件"), [this] { N2Click(); }, this);

    for (QAction* a : {N3, N4, N29, N30}) a->setCheckable(true);
    N3->setChecked(true);
    N29->setChecked(true);
}

void TForm1::N2Click()
{
    close();
}

void TForm1::N4Click()
{
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    hide();
    N3->setChecked(false);
    N4->setChecked(true);
}

void TForm1::N3Click()
{
    show();
    raise();
    activateWindow();
    Form2->close();
    N3->setChecked(true);
    N4->setChecked(false);
}

void TForm1::N29Click()
{
    N29->setChecked(true);
    N30->setChecked(false);
    if (N3->isChecked()) show();
    if (N4->isChecked()) Form2->show();
}

void TForm1::N30Click()
{
    N29->setChecked(false);
    N30->setChecked(true);
    if (N3->isChecked()) hide();
    if (N4->isChecked()) Form2->hide();
}

void TForm1::N8Click() { Form3->ShowModal(); }
void TForm1::N9Click() { Form4->ShowModal(); }
void TForm1::N10Click() { Form5->ShowModal(); }
void TForm1::N11Click() { Form9->ShowModal(); }
void TForm1::N12Click() { Form8->ShowModal(); }
void TForm1::N13Click() { Form7->ShowModal(); }

void TForm1::N15Click() { sched::StopJobs(sched::JobKind::Shutdown); }
void TForm1::N16Click() { sched::StopJobs(sched::JobKind::Reminder); }
void TForm1::N17Click() { sched::StopAlarm(); }
void TForm1::N18Click() { sched::StopJobs(sched::JobKind::Launch); }

void TForm1::N26Click()
{
    // A page that cannot be opened is not reported.
    plat::Svc().shell->OpenUrl(WeatherPageUrl());
}

void TForm1::N27Click()
{
    plat::Svc().shell->OpenUrl(StockPageUrl());
}
