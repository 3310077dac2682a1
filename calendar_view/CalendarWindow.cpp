// The perpetual calendar window: one Gregorian month with its lunar dates.
#include "calendar_view/CalendarWindow.h"

#include <QApplication>
#include <QLocale>
#include <QShowEvent>
#include <QTimer>
#include <initializer_list>

#include "platform/HandlerGuard.h"
#include "platform/Services.h"

std::uint16_t CurYear = 0;
std::uint16_t CurMonth = 0;
std::uint16_t CurDay = 0;

namespace calview {
namespace {

const QString kSongTi = QStringLiteral("宋体");
const QString kArialBlack = QStringLiteral("Arial Black");
const QString kArial = QStringLiteral("Arial");

// 11 pt at 96 pixels per inch: the size of the day numbers while a month is shown.
constexpr int kDayNumberPixels = (11 * 96 + 36) / 72;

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

}  // namespace

CalendarWindow::CalendarWindow()
    : DialogWindow({QStringLiteral("万年历表"), QStringLiteral("万年历表"), QStringLiteral("Label9"), {312, 327}, kButtonFace, 286, 22})
{
    setObjectName(QStringLiteral("Form3"));
    setFont(MakeFont(kSongTi, 12));
    BuildView();
    FormCreate();
}

void CalendarWindow::BuildView()
{
    Panel2 = new plat::Panel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->SetBevels(plat::Bevel::None);
    Panel2->SetColor(kWhite);
    Panel2->setGeometry(0, 25, 312, 300);
    QWidget* p = Panel2;

    // Created in drawing order: each control lies above the ones before it.
    Shape1 = MakeShape(p, "Shape1", {0, 0, 312, 300}, kWhite, kBlack);
    Label20 = MakeLabel(p, {"Label20", 0, 56, 313, 72, kArialBlack, 64, false, RgbColor(255, 232, 221), "2004"});
    Label16 = MakeLabel(p, {"Label16", 0, 98, 313, 134, kArialBlack, 120, false, RgbColor(235, 235, 235), "1"});
    shp1 = MakeShape(p, "shp1", {0, 247, 312, 52}, kActiveCaption, kBlack);
    Shape2 = MakeShape(p, "Shape2", {13, 57, 38, 32}, RgbColor(126, 226, 129), RgbColor(0, 128, 0));
    day1 = MakeLabel(p, {"day1", 14, 56, 36, 18, kArialBlack, 14, false, kBlack, "1"});
    day1->hide();
    image_month = MakeArea(p, "image_month", {0, 0, 95, 40});
    image_year = MakeArea(p, "image_year", {94, 0, 154, 40});
    Bevel2 = new BottomLine(p);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setGeometry(9, 46, 297, 10);
    Label1 = MakeLabel(p, {"Label1", 118, -1, 0, 0, kArialBlack, 29, false, kBlue, "2004"});

    static const char* const kWeekdays[7] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int c = 0; c < 7; ++c) {
        const PackedColor colour = (c == 0 || c == 6) ? kRed : kBlack;
        const QByteArray name = "Weekday" + QByteArray::number(c + 1);
        WeekdayLabels[c] = MakeLabel(p, {name.constData(), 19 + kHeaderPitchX * c, 40, 0, 0, kSongTi, 12, false, colour,
                                         QString::fromUtf8(kWeekdays[c])});
    }

    Cnday = MakeLabel(p, {"Cnday", 13, 73, 36, 12, kSongTi, 12, false, kCellDarkGreen, "初一"});
    Cnday->hide();
    Label17 = MakeLabel(p, {"Label17", 22, 3, 0, 0, kArial, 32, true, RgbColor(128, 128, 192), "1"});
    Label18 = MakeLabel(p, {"Label18", 64, 20, 0, 0, kSongTi, 14, true, kWindowText, "月", true});
    Label19 = MakeLabel(p, {"Label19", 210, 17, 0, 0, kSongTi, 14, true, kWindowText, "年", true});
    Label21 = MakeLabel(p, {"Label21", 219, 278, 0, 0, kSongTi, 14, true, kWhite, ""});
    Label22 = MakeLabel(p, {"Label22", 140, 278, 0, 0, kSongTi, 14, true, kWhite, ""});
    lbl1 = MakeLabel(p, {"lbl1", 15, 256, 0, 0, kSongTi, 14, true, kWhite, ""});
    lbl2 = MakeLabel(p, {"lbl2", 15, 278, 0, 0, kSongTi, 14, true, kWhite, ""});
    lbl3 = MakeLabel(p, {"lbl3", 219, 256, 0, 0, kSongTi, 14, true, kWhite, ""});
    lbl4 = MakeLabel(p, {"lbl4", 263, 15, 0, 0, kSongTi, 14, true, kWindowText, "今天", true});
    image_today = MakeArea(p, "image_today", {247, 0, 65, 40});

    MenuMonth = new QMenu(this);
    MenuMonth->setObjectName(QStringLiteral("MenuMonth"));
    MenuYear = new QMenu(this);
    MenuYear->setObjectName(QStringLiteral("MenuYear"));
    for (int n = 1; n <= 12; ++n) {
        QAction* item = MenuMonth->addAction(QString());
        item->setObjectName(QStringLiteral("MenuMonth_%1").arg(n));
        item->setData(n);
        connect(item, &QAction::triggered, this, [this, item] { plat::Guarded([&] { MenuMonth_1Click(item); }); });
        MenuMonthItems[n] = item;
    }

    for (QMenu* menu : {MenuMonth, MenuYear})
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // The menu may have borrowed the activation; once it is gone the
            // calendar takes it back.
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && !isActiveWindow() && !MenuOpen()) activateWindow();
            });
        });
    for (QWidget* w : std::initializer_list<QWidget*>{image_month, Label17, Label18}) OpenMenuOn(w, MenuMonth);
    for (QWidget* w : std::initializer_list<QWidget*>{image_year, Label1, Label19}) OpenMenuOn(w, MenuYear);

    connect(image_today, &ClickArea::Clicked, this, [this] { plat::Guarded([this] { image_todayClick(); }); });
    connect(lbl4, &Label::Clicked, this, [this] { plat::Guarded([this] { lbl4Click(); }); });
}

void CalendarWindow::OpenMenuOn(QWidget* area, QMenu* menu)
{
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, menu,
            [area, menu](const QPoint& pos) { menu->popup(area->mapToGlobal(pos)); });
}

void CalendarWindow::FormCreate()
{
    // Month names as the user's locale writes them in full.
    const QLocale locale;
    for (int n = 1; n <= 12; ++n) MenuMonthItems[n]->setText(locale.monthName(n, QLocale::LongFormat));

    // Fifteen decades of ten years each, 1901 to 2050; a decade is captioned
    // with the year before its first.
    for (int y = 1901; y <= 2050; y += 10) {
        QMenu* decade = MenuYear->addMenu(QString::number(y - 1));
        decade->setObjectName(QStringLiteral("MenuYear_%1").arg(y - 1));
        for (int year = y; year <= y + 9; ++year) {
            QAction* item = decade->addAction(QString::number(year));
            item->setObjectName(QStringLiteral("MenuYear_%1").arg(year));
            item->setData(year);
            connect(item, &QAction::triggered, this, [this, item] { plat::Guarded([&] { MenuYearItemClick(item); }); });
        }
    }

    CreateDayCells();
}

void CalendarWindow::CreateDayCells()
{
    for (int i = 1; i <= kCells; ++i) {
        auto* day = new Label(Panel2);
        auto* lunar = new Label(Panel2);
        day->setObjectName(QStringLiteral("DayLabel%1").arg(i));
        lunar->setObjectName(QStringLiteral("LunarLabel%1").arg(i));
        DayLabels[i] = day;
        LunarLabels[i] = lunar;

        connect(day, &Label::Clicked, this, [this, day] { CnDayClick(day); });
        connect(day, &Label::Pressed, this, [this, day] { plat::Guarded([&] { CnDayMouseDown(day); }); });
        connect(lunar, &Label::Clicked, this, [this, lunar] { CHnDayClick(lunar); });
        connect(lunar, &Label::Pressed, this, [this, lunar] { plat::Guarded([&] { ChnDateMouseDown(lunar); }); });

        day->resize(day1->size());
        day->setAlignment(day1->alignment());
        lunar->resize(Cnday->size());
        lunar->setAlignment(Cnday->alignment());

        if (i == 1) {
            day->move(day1->pos());
            lunar->move(Cnday->pos());
        } else if ((i - 1) % 7 != 0) {
            day->move(DayLabels[i - 1]->x() + kCellPitchX, DayLabels[i - 1]->y());
            lunar->move(LunarLabels[i - 1]->x() + kCellPitchX, LunarLabels[i - 1]->y());
        } else {
            day->move(day1->x(), DayLabels[i - 1]->y() + kCellPitchY);
            lunar->move(Cnday->x(), LunarLabels[i - 1]->y() + kCellPitchY);
        }

        day->setFont(day1->font());
        day->SetFontColor(kBlack);
        lunar->setFont(Cnday->font());
        lunar->SetFontColor(Cnday->FontColor());
        // Both stay transparent and of fixed size; they are hidden until a
        // month is shown.
        day->hide();
        lunar->hide();
    }
}

void CalendarWindow::ShowInfoStrip(DateTime d, const QString& prefix)
{
    const InfoLines lines = DescribeDate(Engine, d, prefix);
    lbl1->SetCaption(lines.date);
    lbl2->SetCaption(lines.lunar);
    lbl3->SetCaption(lines.festival);
}

void CalendarWindow::ShowMonth(DateTime x)
{
    int Y = 0, M = 0, D = 0;
    DecodeDate(x, Y, M, D);

    Label20->SetCaption(QString::number(Y));
    Label17->SetCaption(QString::number(M));
    Label16->SetCaption(Label17->Caption());
    Label1->SetCaption(QString::number(Y));
    Label21->SetCaption(LunarYearText(Engine, x));
    ShowInfoStrip(x, QStringLiteral("当前日期为："));

    // Every cell starts hidden in its column's colours; visibility is applied
    // once at the end so that cells shown again do not flicker.
    std::array<bool, kCells + 1> filled{};
    for (int i = 1; i <= kCells; ++i) {
        DayLabels[i]->SetFontHeight(kDayNumberPixels);
        if (i % 7 == 1 || i % 7 == 0) {
            DayLabels[i]->SetFontColor(kCellRed);
            LunarLabels[i]->SetFontColor(kCellRed);
        } else {
            DayLabels[i]->SetFontColor(kCellBlack);
            LunarLabels[i]->SetFontColor(Cnday->FontColor());
        }
    }

    const DateTime first = EncodeDate(Y, M, 1);
    const int w = DayOfWeek(first);
    const int n = DaysInMonthOf(first);

    // A cell that cannot be filled (an invalid date, an engine failure) ends
    // the filling quietly: what was filled so far stays, the rest stays hidden.
    try {
        for (int k = w; k <= w + n - 1; ++k) {
            const int q = k - w + 1;
            const DateTime c = EncodeDate(Y, M, q);
            Label* day = DayLabels[k];
            Label* lunar = LunarLabels[k];
            day->SetCaption(QString::number(q));
            day->SetDay(q);
            lunar->SetDay(q);
            const CellText text = LunarCellText(Engine, q, x, c, lunar->FontColor());
            lunar->SetCaption(ScreenText(text.text));
            lunar->SetFontColor(text.color);
            if (q == D) {
                Shape2->move(day->x() - 1, day->y() + 1);
                Label22->SetCaption(ScreenText(Engine.constellationOfDay(static_cast<std::uint16_t>(D), c)));
            }
            filled[k] = true;
        }
    } catch (...) {
    }

    for (int i = 1; i <= kCells; ++i) {
        DayLabels[i]->setVisible(filled[i]);
        LunarLabels[i]->setVisible(filled[i]);
    }
}

void CalendarWindow::ShowToday()
{
    const DateTime today = DateOf(plat::Now());
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    CurYear = static_cast<std::uint16_t>(y);
    CurMonth = static_cast<std::uint16_t>(m);
    CurDay = static_cast<std::uint16_t>(d);
    ShowMonth(today);
}

void CalendarWindow::FormShow()
{
    // Every opening starts on today's date, read at the moment of opening, so
    // that a clock left running for days does not open on a stale day.
    ShowToday();
}

void CalendarWindow::image_todayClick()
{
    ShowToday();
}

void CalendarWindow::lbl4Click()
{
    ShowToday();
}

void CalendarWindow::MenuMonth_1Click(QAction* item)
{
    CurMonth = static_cast<std::uint16_t>(item->data().toInt());
    ShowMonth(ClampedDate(CurYear, CurMonth, CurDay));
}

void CalendarWindow::MenuYearItemClick(QAction* item)
{
    CurYear = static_cast<std::uint16_t>(item->data().toInt());
    ShowMonth(ClampedDate(CurYear, CurMonth, CurDay));
}

void CalendarWindow::SelectDay(Label* sender, QPoint marker)
{
    Shape2->move(marker);
    CurDay = static_cast<std::uint16_t>(sender->Day());
    const DateTime d = ClampedDate(CurYear, CurMonth, CurDay);
    Label22->SetCaption(ScreenText(Engine.constellationOfDay(CurDay, d)));
    ShowInfoStrip(d, QStringLiteral("选定日期为："));
}

void CalendarWindow::CnDayMouseDown(Label* sender)
{
    SelectDay(sender, {sender->x() - 1, sender->y() + 1});
}

void CalendarWindow::ChnDateMouseDown(Label* sender)
{
    // The lunar label lies 1 pixel left of and 17 below its day number, so
    // this is the same place as from the day number.
    SelectDay(sender, {sender->x(), sender->y() - 16});
}

void CalendarWindow::CnDayClick(Label* sender)
{
    CurDay = static_cast<std::uint16_t>(sender->Day());
}

void CalendarWindow::CHnDayClick(Label* sender)
{
    CurDay = static_cast<std::uint16_t>(sender->Day());
}

void CalendarWindow::FormDeactivate()
{
    Close();
}

bool CalendarWindow::IsOwnMenu(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == MenuMonth || w == MenuYear) return true;
    return false;
}

bool CalendarWindow::MenuOpen() const
{
    return IsOwnMenu(QApplication::activePopupWidget());
}

void CalendarWindow::showEvent(QShowEvent* e)
{
    DialogWindow::showEvent(e);
    if (!e->spontaneous()) plat::Guarded([this] { FormShow(); });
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
    QTimer::singleShot(0, this, [this, toMenu] {
        if (!isVisible() || isActiveWindow() || MenuOpen()) return;
        if (toMenu || IsOwnMenu(QApplication::activeWindow())) {
            activateWindow();
            return;
        }
        FormDeactivate();
    });
}

}  // namespace calview
