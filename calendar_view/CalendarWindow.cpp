// The perpetual calendar window: the month view, its menus, the today
// command, day selection and closing when the user turns elsewhere.
#include "calendar_view/CalendarWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <initializer_list>

#include "calendar/DateCn.h"
#include "calendar_view/MonthDates.h"
#include "platform/core/Weekdays.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"

namespace calview {
namespace {

const QString kSongTi = QStringLiteral("宋体");
const QString kArialBlack = QStringLiteral("Arial Black");
const QString kArial = QStringLiteral("Arial");

// 11 pt at 96 pixels per inch: the size of the day numbers while a month is shown.
constexpr int kDayNumberPixels = (11 * 96 + 36) / 72;

// Years the year menu offers: the range the calendar engine covers.
constexpr int kFirstYear = DateCn::kFirstYear;
constexpr int kLastYear = DateCn::kLastYear;

const QString kShownPrefix = QStringLiteral("当前日期为：");
const QString kSelectedPrefix = QStringLiteral("选定日期为：");

// The mark of a day off (休) and of an adjusted working day (班): white on a
// small square at the top right corner of the cell, beside the day number
// and clear of the lunar text; red for a day off, dark grey for a working
// day, as Chinese calendars mark them. A holiday of the law in a year whose
// schedule is not announced yet is drawn lighter, red on pale red: the day
// is off, but no notice says so, nor which days join it.
constexpr int kWorkdayMarkSize = 12;
const QPoint kWorkdayMarkAtDayNumber(30, 0);
constexpr PackedColor kDayOffMarkColor = RgbColor(224, 48, 48);
constexpr PackedColor kWorkdayMarkColor = RgbColor(96, 96, 96);
constexpr PackedColor kDayOffByLawMarkColor = RgbColor(250, 208, 208);

// The mark of a day with timed jobs: a small orange triangle in the cell's
// top left corner, a pixel clear of the 休 or 班 of the cell to its left and
// of a two-digit day number, and clear of the lunar text below; orange shows
// on the white of the grid and on the green marker alike.
constexpr int kJobMarkSize = 5;
const QPoint kJobMarkAtDayNumber(1, 1);
constexpr PackedColor kJobMarkColor = kCellOrange;

// The room of the job line: the strip's width less 15 pixels at either side.
constexpr int kJobLineWidth = 312 - 2 * 15;

// The jobs of a day on one line of `width` pixels in `metrics`: the first
// whole, or cut short with "…", and how many more there are.
QString JobLineText(const QStringList& lines, const QFontMetrics& metrics, int width)
{
    if (lines.isEmpty()) return {};
    const QString more = lines.size() > 1 ? QStringLiteral(" 等 %1 项").arg(lines.size()) : QString();
    return metrics.elidedText(lines.first(), Qt::ElideRight, width - metrics.horizontalAdvance(more)) + more;
}

// The grid's pitch across and down; the weekday header's across.
constexpr int kCellPitchX = 42;
constexpr int kCellPitchY = 32;
constexpr int kHeaderPitchX = 40;

QFont MakeFont(const QString& family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    if (bold) f.setBold(true);
    // Arial Black is a black-weight face; asking for that weight keeps a
    // substitute heavy where the face itself is missing.
    if (family == kArialBlack) f.setWeight(QFont::Black);
    return f;
}

// One label of the static layout. A width of 0 sizes the label to its text.
struct LabelLook {
    const char* name;
    int left, top, width, height;
    QString family;
    int pixels;
    bool bold;
    PackedColor color;
    QString caption;
    bool opaque = false;  // draws the panel's white behind its text
};

Label* MakeLabel(QWidget* parent, const LabelLook& look)
{
    auto* l = new Label(parent);
    l->setObjectName(QString::fromLatin1(look.name));
    l->setFont(MakeFont(look.family, look.pixels, look.bold));
    l->SetFontColor(look.color);
    l->setAlignment(Qt::AlignCenter);
    if (look.opaque) l->SetOpaque(kWhite);
    l->move(look.left, look.top);
    if (look.width > 0) {
        l->resize(look.width, look.height);
    } else {
        l->SetSizedToText(true);
    }
    l->SetCaption(look.caption);
    return l;
}

ClickArea* MakeArea(QWidget* parent, const char* name, const QRect& r)
{
    auto* a = new ClickArea(parent);
    a->setObjectName(QString::fromLatin1(name));
    a->setGeometry(r);
    return a;
}

plat::RectShape* MakeShape(QWidget* parent, const char* name, const QRect& r, PackedColor brush, PackedColor pen)
{
    auto* s = new plat::RectShape(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(r);
    s->SetBrushColor(brush);
    s->SetPenColor(pen);
    return s;
}

// The marker lies 1 pixel left of and 1 below the cell's day number. A lunar
// text lies 1 pixel left of and 17 below its day number, so both give the
// same place for a cell.
QPoint MarkerPosAtDayNumber(const QWidget* dayNumber)
{
    return dayNumber->pos() + QPoint(-1, 1);
}

QPoint MarkerPosAtLunarText(const QWidget* lunarText)
{
    return lunarText->pos() + QPoint(0, -16);
}

// Puts 休 or 班 on a cell's mark, or nothing on an ordinary day; the mark is
// shown with its cell.
void ShowWorkdayMark(Label* mark, const workdays::DayInfo& info)
{
    mark->SetCaption(info.Mark());
    if (info.kind == workdays::DayInfo::Kind::DayOff) {
        mark->SetOpaque(info.byLaw ? kDayOffByLawMarkColor : kDayOffMarkColor);
        mark->SetFontColor(info.byLaw ? kDayOffMarkColor : kWhite);
    }
    if (info.kind == workdays::DayInfo::Kind::Workday) {
        mark->SetOpaque(kWorkdayMarkColor);
        mark->SetFontColor(kWhite);
    }
}

}  // namespace

CalendarWindow::CalendarWindow()
    : DialogWindow({.caption = QStringLiteral("万年历表"),
                    .title = QStringLiteral("万年历表"),
                    .titleLabelName = QStringLiteral("Label9"),
                    .clientSize = {312, 371},
                    .color = kButtonFace,
                    .closeLeft = 286,
                    .closeWidth = 22})
{
    setObjectName(QStringLiteral("Form3"));
    setFont(MakeFont(kSongTi, 12));
    BuildView();
    // After the static controls, so that the cells lie above the marker and
    // the pale figures.
    CreateDayCells();
}

void CalendarWindow::BuildView()
{
    monthView_ = new MonthView(this);
    monthView_->setObjectName(QStringLiteral("Panel2"));
    monthView_->SetBevels(plat::Bevel::None);
    monthView_->SetColor(kWhite);
    monthView_->setGeometry(0, 25, 312, 344);
    QWidget* p = monthView_;

    // Created in drawing order: each control lies above the ones before it.
    MakeShape(p, "Shape1", {0, 0, 312, 344}, kWhite, kBlack);
    yearFigure_ = MakeLabel(p, {"Label20", 0, 56, 313, 72, kArialBlack, 64, false, RgbColor(255, 232, 221), "2004"});
    monthFigure_ = MakeLabel(p, {"Label16", 0, 98, 313, 134, kArialBlack, 120, false, RgbColor(235, 235, 235), "1"});
    // The information strip below the grid, four lines of 14-pixel text
    // 22 pixels apart: the date with the lunar year's animal at the right,
    // the lunar date with the western sign at the right, the festivals and
    // the working-day schedule's word on the whole width ("国庆节、中秋节
    // 休" and longer), and the day's timed jobs, with 15 pixels to spare at
    // either side.
    MakeShape(p, "shp1", {0, 247, 312, 96}, kActiveCaption, kBlack);
    dayMarker_ = MakeShape(p, "Shape2", {13, 57, 38, 32}, RgbColor(126, 226, 129), RgbColor(0, 128, 0));
    dayNumberTemplate_ = MakeLabel(p, {"day1", 14, 56, 36, 18, kArialBlack, 14, false, kBlack, "1"});
    dayNumberTemplate_->hide();
    ClickArea* monthArea = MakeArea(p, "image_month", {0, 0, 95, 40});
    ClickArea* yearArea = MakeArea(p, "image_year", {94, 0, 154, 40});
    auto* headerRule = new BottomLine(p);
    headerRule->setObjectName(QStringLiteral("Bevel2"));
    headerRule->setGeometry(9, 46, 297, 10);
    yearHeading_ = MakeLabel(p, {"Label1", 118, -1, 0, 0, kArialBlack, 29, false, kBlue, "2004"});

    // The columns run from Sunday (ISO weekday 7) to Saturday.
    QStringList weekdays;
    for (int c = 0; c < 7; ++c) {
        const PackedColor colour = (c == 0 || c == 6) ? kRed : kBlack;
        const QByteArray name = "Weekday" + QByteArray::number(c + 1);
        weekdays << QString::fromUtf16(plat::WeekdayName(c == 0 ? 7 : c));
        MakeLabel(p, {name.constData(), 19 + kHeaderPitchX * c, 40, 0, 0, kSongTi, 12, false, colour, weekdays.last()});
    }
    monthView_->SetColumnNames(weekdays);

    lunarTextTemplate_ = MakeLabel(p, {"Cnday", 13, 73, 36, 12, kSongTi, 12, false, kCellDarkGreen, "初一"});
    lunarTextTemplate_->hide();
    monthHeading_ = MakeLabel(p, {"Label17", 22, 3, 0, 0, kArial, 32, true, RgbColor(128, 128, 192), "1"});
    Label* monthWord = MakeLabel(p, {"Label18", 64, 20, 0, 0, kSongTi, 14, true, kWindowText, "月", true});
    Label* yearWord = MakeLabel(p, {"Label19", 210, 17, 0, 0, kSongTi, 14, true, kWindowText, "年", true});
    lunarYear_ = MakeLabel(p, {"Label21", 219, 256, 0, 0, kSongTi, 14, true, kWhite, ""});
    starSign_ = MakeLabel(p, {"Label22", 219, 278, 0, 0, kSongTi, 14, true, kWhite, ""});
    dateLine_ = MakeLabel(p, {"lbl1", 15, 256, 0, 0, kSongTi, 14, true, kWhite, ""});
    lunarDateLine_ = MakeLabel(p, {"lbl2", 15, 278, 0, 0, kSongTi, 14, true, kWhite, ""});
    festivalLine_ = MakeLabel(p, {"lbl3", 15, 300, 0, 0, kSongTi, 14, true, kWhite, ""});
    jobLine_ = MakeLabel(p, {"JobLine", 15, 322, 0, 0, kSongTi, 14, true, kWhite, ""});
    Label* todayWord = MakeLabel(p, {"lbl4", 263, 15, 0, 0, kSongTi, 14, true, kWindowText, "今天", true});
    ClickArea* todayArea = MakeArea(p, "image_today", {247, 0, 65, 40});

    monthMenu_ = BuildMonthMenu();
    yearMenu_ = BuildYearMenu();
    dayMenu_ = BuildDayMenu();
    for (QMenu* menu : {monthMenu_, yearMenu_, dayMenu_})
        plat::Connect(menu, &QMenu::aboutToHide, this, [this] {
            // The menu may have borrowed the activation; once it is gone the
            // calendar takes it back.
            RunWhenSettled([this] { TakeBackActivation(); });
        });
    // The month number and "月" at the top left, the year and "年" at the top
    // middle.
    for (QWidget* w : std::initializer_list<QWidget*>{monthArea, monthHeading_, monthWord})
        OpenMenuOnRightClick(w, monthMenu_);
    for (QWidget* w : std::initializer_list<QWidget*>{yearArea, yearHeading_, yearWord})
        OpenMenuOnRightClick(w, yearMenu_);

    plat::Connect(todayArea, &ClickArea::Clicked, this, [this] { ShowToday(); });
    plat::Connect(todayWord, &Label::Clicked, this, [this] { ShowToday(); });
}

QMenu* CalendarWindow::BuildMonthMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuMonth"));
    // Month names as the user's locale writes them in full.
    const QLocale locale;
    for (int n = 1; n <= 12; ++n) {
        QAction* item = menu->addAction(locale.monthName(n, QLocale::LongFormat));
        item->setObjectName(QStringLiteral("MenuMonth_%1").arg(n));
        item->setData(n);
        plat::Connect(item, &QAction::triggered, this, [this, item] { ChooseMonth(item->data().toInt()); });
    }
    return menu;
}

QMenu* CalendarWindow::BuildYearMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuYear"));
    // Decades of ten years each, from the year after the first one covered;
    // a decade is captioned with the year before its first. The first decade
    // also holds that first year, which its caption names ("1900": 1900 to
    // 1910).
    for (int first = kFirstYear + 1; first <= kLastYear; first += 10) {
        QMenu* decade = menu->addMenu(QString::number(first - 1));
        decade->setObjectName(QStringLiteral("MenuYear_%1").arg(first - 1));
        for (int year = first == kFirstYear + 1 ? kFirstYear : first; year <= std::min(first + 9, kLastYear); ++year) {
            QAction* item = decade->addAction(QString::number(year));
            item->setObjectName(QStringLiteral("MenuYear_%1").arg(year));
            item->setData(year);
            plat::Connect(item, &QAction::triggered, this, [this, item] { ChooseYear(item->data().toInt()); });
        }
    }
    return menu;
}

QMenu* CalendarWindow::BuildDayMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("DayMenu"));
    const auto add = [this, menu](const char* name, const QString& caption, auto DayJobs::*command) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        plat::Connect(item, &QAction::triggered, this, [this, command] { RunDayCommand(dayJobs_.*command); });
        return item;
    };
    remindOnDay_ = add("RemindOnDay", QStringLiteral("在这天提醒…"), &DayJobs::remindOn);
    alarmOnDay_ = add("AlarmOnDay", QStringLiteral("在这天闹钟…"), &DayJobs::alarmOn);
    jobsOfDay_ = add("JobsOfDay", QStringLiteral("查看这天的定时任务…"), &DayJobs::showJobsOn);
    return menu;
}

void CalendarWindow::OpenMenuOnRightClick(QWidget* target, QMenu* menu)
{
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    plat::Connect(target, &QWidget::customContextMenuRequested, menu,
                  [target, menu](const QPoint& pos) { menu->popup(target->mapToGlobal(pos)); });
}

void CalendarWindow::CreateDayCells()
{
    for (int i = 1; i <= kDayCells; ++i) {
        auto* day = new Label(monthView_);
        auto* lunar = new Label(monthView_);
        day->setObjectName(QStringLiteral("DayLabel%1").arg(i));
        lunar->setObjectName(QStringLiteral("LunarLabel%1").arg(i));
        dayNumbers_[i] = day;
        lunarTexts_[i] = lunar;

        plat::Connect(day, &Label::Clicked, this, [this, day] { ChooseDay(day->Day()); });
        plat::Connect(day, &Label::Pressed, this, [this, day] { SelectDay(day, MarkerPosAtDayNumber(day)); });
        plat::Connect(lunar, &Label::Clicked, this, [this, lunar] { ChooseDay(lunar->Day()); });
        plat::Connect(lunar, &Label::Pressed, this, [this, lunar] { SelectDay(lunar, MarkerPosAtLunarText(lunar)); });
        // A right press has selected the day by now; its menu follows.
        for (Label* label : {day, lunar}) {
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            plat::Connect(label, &QWidget::customContextMenuRequested, this,
                          [this, label](const QPoint& pos) { OpenDayMenu(label->Day(), label->mapToGlobal(pos)); });
        }

        day->resize(dayNumberTemplate_->size());
        day->setAlignment(dayNumberTemplate_->alignment());
        lunar->resize(lunarTextTemplate_->size());
        lunar->setAlignment(lunarTextTemplate_->alignment());

        // Each cell is placed from the one before it: one pitch to the right,
        // or back to the first column one row down.
        if (i == 1) {
            day->move(dayNumberTemplate_->pos());
            lunar->move(lunarTextTemplate_->pos());
        } else if ((i - 1) % 7 != 0) {
            day->move(dayNumbers_[i - 1]->x() + kCellPitchX, dayNumbers_[i - 1]->y());
            lunar->move(lunarTexts_[i - 1]->x() + kCellPitchX, lunarTexts_[i - 1]->y());
        } else {
            day->move(dayNumberTemplate_->x(), dayNumbers_[i - 1]->y() + kCellPitchY);
            lunar->move(lunarTextTemplate_->x(), lunarTexts_[i - 1]->y() + kCellPitchY);
        }

        day->setFont(dayNumberTemplate_->font());
        day->SetFontColor(kBlack);
        lunar->setFont(lunarTextTemplate_->font());
        lunar->SetFontColor(lunarTextTemplate_->FontColor());
        // Both stay transparent and of fixed size; they are hidden until a
        // month is shown.
        day->hide();
        lunar->hide();
    }
    // The marks after all the cells, so that each lies above its
    // neighbour's labels too; the mouse goes through them to the day.
    for (int i = 1; i <= kDayCells; ++i) {
        auto* mark = new Label(monthView_);
        mark->setObjectName(QStringLiteral("WorkdayMark%1").arg(i));
        mark->setFont(MakeFont(kSongTi, 10, true));
        mark->SetFontColor(kWhite);
        mark->setAlignment(Qt::AlignCenter);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setGeometry(
            QRect(dayNumbers_[i]->pos() + kWorkdayMarkAtDayNumber, QSize(kWorkdayMarkSize, kWorkdayMarkSize)));
        mark->hide();
        workdayMarks_[i] = mark;
        auto* jobMark = new CornerMark(monthView_, kJobMarkColor);
        jobMark->setObjectName(QStringLiteral("JobMark%1").arg(i));
        jobMark->setGeometry(QRect(dayNumbers_[i]->pos() + kJobMarkAtDayNumber, QSize(kJobMarkSize, kJobMarkSize)));
        jobMark->hide();
        jobMarks_[i] = jobMark;
    }
    std::vector<MonthView::GridCell> gridLabels(kDayCells + 1);
    for (int i = 1; i <= kDayCells; ++i)
        gridLabels[i] = {dayNumbers_[i], lunarTexts_[i], workdayMarks_[i], jobMarks_[i]};
    monthView_->SetGridLabels(std::move(gridLabels));
}

void CalendarWindow::ShowInfoStrip(DateTime date, const QString& prefix)
{
    const InfoLines lines = DescribeDate(engine_, date, prefix);
    dateLine_->SetCaption(lines.date);
    lunarDateLine_->SetCaption(lines.lunar);
    festivalLine_->SetCaption(lines.festival);
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    ShowJobLine(QDate(year, month, day));
}

void CalendarWindow::ShowJobLine(QDate date)
{
    const auto found = monthJobs_.find(date);
    const QStringList lines = found == monthJobs_.end() ? QStringList() : found->second;
    jobLine_->SetCaption(JobLineText(lines, QFontMetrics(jobLine_->font()), kJobLineWidth));
    // The whole of every job when the pointer rests on the line.
    jobLine_->setToolTip(lines.join(QLatin1Char('\n')));
}

void CalendarWindow::SetDayJobs(DayJobs jobs)
{
    dayJobs_ = std::move(jobs);
    RefreshJobs();
}

void CalendarWindow::RefreshJobs()
{
    if (filledDays_ == 0) return;
    FetchJobs();
    ShowJobMarks();
    // The strip describes the marked day.
    ShowJobLine(QDate(shown_.year, shown_.month, monthView_->MarkedDay()));
}

void CalendarWindow::FetchJobs()
{
    const QDate first(shown_.year, shown_.month, 1);
    monthJobs_ = dayJobs_.linesIn ? dayJobs_.linesIn(first, first.addDays(shown_.days - 1)) : JobLinesByDay();
}

void CalendarWindow::ShowJobMarks()
{
    for (int i = 1; i <= kDayCells; ++i) {
        const int day = i - shown_.firstCell + 1;
        const bool filled = day >= 1 && day <= filledDays_;
        jobMarks_[i]->setVisible(filled && monthJobs_.count(QDate(shown_.year, shown_.month, day)) > 0);
    }
    // A screen reader gets each filled day by its full date, as the clock's
    // tooltip tells it, and its jobs; the text is made only when a reader
    // asks.
    monthView_->SetMonth(shown_.firstCell - 1, filledDays_, [this](int day) { return DayName(day); });
}

QString CalendarWindow::DayName(int day) const
{
    QString name =
        DayToolTip(engine_, EncodeDate(shown_.year, shown_.month, day)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto found = monthJobs_.find(QDate(shown_.year, shown_.month, day));
    if (found != monthJobs_.end()) name += QLatin1Char(' ') + found->second.join(QLatin1Char(' '));
    return name;
}

void CalendarWindow::OpenDayMenu(int day, QPoint globalPos)
{
    if (!dayJobs_.remindOn && !dayJobs_.alarmOn && !dayJobs_.showJobsOn) return;
    if (day < 1 || day > filledDays_) return;
    menuDay_ = QDate(shown_.year, shown_.month, day);
    remindOnDay_->setVisible(bool(dayJobs_.remindOn));
    alarmOnDay_->setVisible(bool(dayJobs_.alarmOn));
    jobsOfDay_->setVisible(dayJobs_.showJobsOn && monthJobs_.count(menuDay_) > 0);
    dayMenu_->popup(globalPos);
}

void CalendarWindow::RunDayCommand(const std::function<QWidget*(QDate)>& command)
{
    if (!command || !menuDay_.isValid()) return;
    if (handedTo_) handedTo_->removeEventFilter(this);
    handedTo_ = command(menuDay_);
    if (handedTo_) handedTo_->installEventFilter(this);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The window a day command opened has gone: the calendar, still open
    // behind it, takes the activation back.
    if (watched == handedTo_ && e->type() == QEvent::Hide) RunWhenSettled([this] { TakeBackActivation(); });
    return DialogWindow::eventFilter(watched, e);
}

void CalendarWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (e->reason() != QContextMenuEvent::Keyboard) {
        DialogWindow::contextMenuEvent(e);
        return;
    }
    plat::Guarded([this] {
        const int day = monthView_->MarkedDay();
        const QRect cell = monthView_->DayRect(day);
        OpenDayMenu(day, monthView_->mapToGlobal(cell.center()));
    });
}

void CalendarWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        contextMenuEvent(&menu);
        return;
    }
    DialogWindow::keyPressEvent(e);
}

void CalendarWindow::ShowMonth(DateTime date)
{
    const MonthPlace place = PlaceOf(date);
    // The month's jobs first: the information strip names those of its day.
    shown_ = place;
    FetchJobs();
    ShowCaptions(place, date);
    ColourColumns();
    const int filledDays = FillCells(place, date);
    // Visibility is applied once, after the filling, so that cells shown
    // again do not flicker.
    for (int i = 1; i <= kDayCells; ++i) {
        const bool filled = i >= place.firstCell && i < place.firstCell + filledDays;
        dayNumbers_[i]->setVisible(filled);
        lunarTexts_[i]->setVisible(filled);
        workdayMarks_[i]->setVisible(filled && !workdayMarks_[i]->Caption().isEmpty());
    }
    shown_ = place;
    filledDays_ = filledDays;
    ShowJobMarks();
    if (place.shownDay <= filledDays) monthView_->SetMarkedDay(place.shownDay);
}

CalendarWindow::MonthPlace CalendarWindow::PlaceOf(DateTime date)
{
    MonthPlace place;
    DecodeDate(date, place.year, place.month, place.shownDay);
    const DateTime first = EncodeDate(place.year, place.month, 1);
    place.firstCell = DayOfWeek(first);
    place.days = DaysInMonthOf(first);
    return place;
}

void CalendarWindow::ShowCaptions(const MonthPlace& place, DateTime date)
{
    yearFigure_->SetCaption(QString::number(place.year));
    monthHeading_->SetCaption(QString::number(place.month));
    monthFigure_->SetCaption(monthHeading_->Caption());
    yearHeading_->SetCaption(QString::number(place.year));
    lunarYear_->SetCaption(LunarYearText(engine_, date));
    ShowInfoStrip(date, kShownPrefix);
}

void CalendarWindow::ColourColumns()
{
    for (int i = 1; i <= kDayCells; ++i) {
        dayNumbers_[i]->SetFontHeight(kDayNumberPixels);
        const bool weekend = i % 7 == 1 || i % 7 == 0;
        if (weekend) {
            dayNumbers_[i]->SetFontColor(kCellRed);
            lunarTexts_[i]->SetFontColor(kCellRed);
        } else {
            dayNumbers_[i]->SetFontColor(kCellBlack);
            lunarTexts_[i]->SetFontColor(lunarTextTemplate_->FontColor());
        }
    }
}

int CalendarWindow::FillCells(const MonthPlace& place, DateTime shownDate)
{
    for (int day = 1; day <= place.days; ++day) {
        if (!FillCell(place.firstCell + day - 1, day, place, shownDate)) return day - 1;
    }
    return place.days;
}

bool CalendarWindow::FillCell(int cell, int day, const MonthPlace& place, DateTime shownDate)
{
    const DateTime cellDate = EncodeDate(place.year, place.month, day);
    Label* dayNumber = dayNumbers_[cell];
    Label* lunarText = lunarTexts_[cell];
    // The engine's answers first: when it cannot describe the day, the cell
    // stays as it was.
    QString lunarCaption, starSign;
    PackedColor lunarColor = lunarText->FontColor();
    workdays::DayInfo workday;
    try {
        const CellText text = LunarCellText(engine_, day, shownDate, cellDate, lunarColor);
        lunarCaption = ScreenText(text.text);
        lunarColor = text.color;
        workday = engine_.workingDay(cellDate);
        if (day == place.shownDay)
            starSign = ScreenText(engine_.constellationOfDay(static_cast<std::uint16_t>(day), cellDate));
    } catch (const std::exception&) {
        return false;
    }
    dayNumber->SetCaption(QString::number(day));
    dayNumber->SetDay(day);
    lunarText->SetDay(day);
    lunarText->SetCaption(lunarCaption);
    lunarText->SetFontColor(lunarColor);
    ShowWorkdayMark(workdayMarks_[cell], workday);
    if (day == place.shownDay) {
        dayMarker_->move(MarkerPosAtDayNumber(dayNumber));
        starSign_->SetCaption(starSign);
    }
    return true;
}

void CalendarWindow::ShowToday()
{
    const DateTime today = DateOf(plat::Now());
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    choice_ = {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day)};
    ShowMonth(today);
}

void CalendarWindow::ChooseMonth(int month)
{
    choice_.month = static_cast<std::uint16_t>(month);
    ShowMonth(ClampedDate(choice_.year, choice_.month, choice_.day));
}

void CalendarWindow::ChooseYear(int year)
{
    choice_.year = static_cast<std::uint16_t>(year);
    ShowMonth(ClampedDate(choice_.year, choice_.month, choice_.day));
}

void CalendarWindow::SelectDay(const Label* cellLabel, QPoint markerPos)
{
    dayMarker_->move(markerPos);
    choice_.day = static_cast<std::uint16_t>(cellLabel->Day());
    monthView_->SetMarkedDay(cellLabel->Day());
    const DateTime date = ClampedDate(choice_.year, choice_.month, choice_.day);
    starSign_->SetCaption(ScreenText(engine_.constellationOfDay(choice_.day, date)));
    ShowInfoStrip(date, kSelectedPrefix);
}

void CalendarWindow::ChooseDay(int day)
{
    choice_.day = static_cast<std::uint16_t>(day);
}

bool CalendarWindow::IsOwnMenu(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == monthMenu_ || w == yearMenu_ || w == dayMenu_) return true;
    return false;
}

bool CalendarWindow::MenuOpen() const
{
    return IsOwnMenu(QApplication::activePopupWidget());
}

void CalendarWindow::RunWhenSettled(std::function<void()> handler)
{
    QTimer::singleShot(0, this, [handler = std::move(handler)] { plat::Guarded(handler); });
}

bool CalendarWindow::HandedOver() const
{
    return handedTo_ && handedTo_->isVisible();
}

void CalendarWindow::TakeBackActivation()
{
    if (isVisible() && !isActiveWindow() && !MenuOpen() && !HandedOver()) activateWindow();
}

void CalendarWindow::showEvent(QShowEvent* e)
{
    DialogWindow::showEvent(e);
    // Every opening starts on today's date, read at the moment of opening, so
    // that a clock left running for days does not open on a stale day.
    if (!e->spontaneous()) plat::Guarded([this] { ShowToday(); });
}

void CalendarWindow::changeEvent(QEvent* e)
{
    DialogWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || isActiveWindow()) return;
    // On some window systems the month or year menu takes the activation
    // while it is open, and the activation can reach a menu only after it
    // has closed. Neither is leaving the calendar. The decision waits until
    // the activation has settled.
    const bool toMenu = MenuOpen() || IsOwnMenu(QApplication::activeWindow());
    RunWhenSettled([this, toMenu] { CloseUnlessMenuTookActivation(toMenu); });
}

void CalendarWindow::CloseUnlessMenuTookActivation(bool activationWentToMenu)
{
    // The window a day command opened stands for the calendar while it is shown.
    if (!isVisible() || isActiveWindow() || MenuOpen() || HandedOver()) return;
    if (activationWentToMenu || IsOwnMenu(QApplication::activeWindow())) {
        activateWindow();
        return;
    }
    Close();
}

}  // namespace calview
