// The information strip under the grid shows its lines whole on every day
// the calendar covers, 1900 to 2100, with China's working-day schedules as
// the program ships them: each line's text, measured in the font of its
// label, fits the room the window gives it (to the next text of its row, or
// to the strip's edge), and the window shows the longest of them so.
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QTest>
#include <functional>
#include <map>

#include "CalendarFixture.h"
#include "calendar/DateCn.h"
#include "calendar/workdays/WorkingDays.h"
#include "calendar_view/CalendarTexts.h"

namespace {

using workdays::WorkingDays;

// Between two texts of one row, at least half a character.
constexpr int kGap = 7;

const QString kShownPrefix = QStringLiteral("当前日期为：");
const QString kSelectedPrefix = QStringLiteral("选定日期为：");

// One line of the strip: its label and what it shows of a day.
struct Line {
    const char* label;
    const char* what;
    std::function<QString(const calview::CalendarEngine&, DateTime, int day)> text;
};

const Line kLines[] = {
    {"lbl1", "the date, shown",
     [](const calview::CalendarEngine& e, DateTime d, int) { return calview::DescribeDate(e, d, kShownPrefix).date; }},
    {"lbl1", "the date, selected",
     [](const calview::CalendarEngine& e, DateTime d, int) {
         return calview::DescribeDate(e, d, kSelectedPrefix).date;
     }},
    {"lbl2", "the lunar date",
     [](const calview::CalendarEngine& e, DateTime d, int) { return calview::DescribeDate(e, d, kShownPrefix).lunar; }},
    {"lbl3", "festivals and the working day",
     [](const calview::CalendarEngine& e, DateTime d, int) {
         return calview::DescribeDate(e, d, kShownPrefix).festival;
     }},
    {"Label21", "the lunar year",
     [](const calview::CalendarEngine& e, DateTime d, int) { return calview::LunarYearText(e, d); }},
    {"Label22", "the western sign",
     [](const calview::CalendarEngine& e, DateTime d, int day) {
         return calview::ScreenText(e.constellationOfDay(static_cast<std::uint16_t>(day), d));
     }},
};

// The widest text a line showed, and on which day.
struct Widest {
    int width = 0;
    QString text;
    QDate day;
};

class InfoLinesFit : public CalendarFixture {
protected:
    ShippedWorkdays shipped;

    // Where a label's text is drawn: from its top left, as wide and as high
    // as the text.
    static QRect TextRect(const QLabel* label)
    {
        const QFontMetrics metrics(label->font());
        return QRect(label->pos(), QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
    }

    QRect Strip() const { return Control(QStringLiteral("shp1"))->geometry(); }

    std::vector<const QLabel*> StripLabels() const
    {
        std::vector<const QLabel*> labels;
        for (const char* name : {"lbl1", "lbl2", "lbl3", "Label21", "Label22"})
            labels.push_back(Control<QLabel>(QString::fromLatin1(name)));
        return labels;
    }

    // The room a label's text gets: from its left and top to the next text
    // of its row (less a gap) or else to the strip's right edge less the
    // margin its row keeps at the left, and down to the next row or the
    // strip's bottom edge.
    QRect Room(const QLabel* label) const
    {
        const QRect strip = Strip();
        int right = -1, bottom = strip.bottom();
        int rowLeft = label->x();
        for (const QLabel* other : StripLabels()) {
            if (other->y() == label->y()) {
                rowLeft = std::min(rowLeft, other->x());
                if (other->x() > label->x() && (right < 0 || other->x() - kGap < right)) right = other->x() - kGap;
            } else if (other->y() > label->y()) {
                bottom = std::min(bottom, other->y() - 1);
            }
        }
        if (right < 0) right = strip.right() - (rowLeft - strip.left());
        return QRect(QPoint(label->x(), label->y()), QPoint(right, bottom));
    }

    // The widest text of each line over the calendar's range, in the font of
    // its label, each checked against its room.
    std::vector<Widest> MeasureEveryDay()
    {
        const calview::CalendarEngine engine;
        std::vector<Widest> widest(std::size(kLines));
        std::vector<QFontMetrics> metrics;
        std::vector<QRect> rooms;
        for (const Line& line : kLines) {
            const auto* label = Control<QLabel>(QString::fromLatin1(line.label));
            metrics.emplace_back(label->font());
            rooms.push_back(Room(label));
        }
        int days = 0;
        for (QDate day(DateCn::kFirstYear, 1, 1); day <= QDate(DateCn::kLastYear, 12, 31); day = day.addDays(1)) {
            ++days;
            const DateTime d = EncodeDate(day.year(), day.month(), day.day());
            for (std::size_t i = 0; i < std::size(kLines); ++i) {
                const QString text = kLines[i].text(engine, d, day.day());
                const int width = metrics[i].horizontalAdvance(text);
                if (width > widest[i].width) widest[i] = {width, text, day};
            }
        }
        EXPECT_EQ(days, QDate(DateCn::kFirstYear, 1, 1).daysTo(QDate(DateCn::kLastYear, 12, 31)) + 1);
        for (std::size_t i = 0; i < std::size(kLines); ++i) {
            SCOPED_TRACE(kLines[i].what);
            const Widest& w = widest[i];
            EXPECT_LE(w.width, rooms[i].width())
                << "\"" << w.text.toStdString() << "\" of " << w.day.toString(Qt::ISODate).toStdString() << " is "
                << w.width << " pixels wide, the room " << rooms[i].width();
            EXPECT_LE(metrics[i].height(), rooms[i].height()) << "the text's height";
        }
        return widest;
    }
};

TEST_F(InfoLinesFit, EveryLineOfEveryDayFitsItsRoom)
{
    const std::vector<Widest> widest = MeasureEveryDay();
    // The longest names are among them: the holiday of two festivals.
    EXPECT_GE(
        widest[3].width,
        Control<QLabel>(QStringLiteral("lbl3"))->fontMetrics().horizontalAdvance(QStringLiteral("国庆节、中秋节 休")));
}

// The date line follows the user's short date format: in each of these
// locales too, every day's date fits.
TEST_F(InfoLinesFit, TheDateLineFitsInOtherLocales)
{
    const QLocale saved;
    const auto* label = Control<QLabel>(QStringLiteral("lbl1"));
    const QFontMetrics metrics(label->font());
    const int room = Room(label).width();
    for (const char* name : {"en_US", "de_DE", "ko_KR", "nl_NL", "en_GB", "ja_JP", "fr_FR", "ru_RU"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const calview::CalendarEngine engine;
        // The widest date of a year has a two-digit month and day; the
        // years' digits are all in 1900 to 2100.
        Widest w;
        for (QDate day(DateCn::kFirstYear, 1, 1); day <= QDate(DateCn::kLastYear, 12, 31); day = day.addDays(1)) {
            if (day.month() < 10 || day.day() < 10) continue;
            const QString text =
                calview::DescribeDate(engine, EncodeDate(day.year(), day.month(), day.day()), kSelectedPrefix).date;
            if (const int width = metrics.horizontalAdvance(text); width > w.width) w = {width, text, day};
        }
        EXPECT_LE(w.width, room) << "\"" << w.text.toStdString() << "\"";
    }
    QLocale::setDefault(saved);
}

// Shown in the window, the longest lines lie within the strip, whole, and
// over no other line.
TEST_F(InfoLinesFit, TheWindowShowsTheLongestLinesWhole)
{
    const std::vector<Widest> widest = MeasureEveryDay();
    std::vector<QDate> days{QDate(2020, 10, 3), QDate(2025, 10, 3)};
    for (const Widest& w : widest) days.push_back(w.day);
    OpenOn(2020, 10, 3);
    EXPECT_EQ(FestivalLine(), QStringLiteral("国庆节、中秋节 休"));
    const QRect strip = Strip();
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        form->ShowMonth(EncodeDate(day.year(), day.month(), day.day()));
        const std::vector<const QLabel*> labels = StripLabels();
        for (const QLabel* label : labels) {
            SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << "the label holds it";
            EXPECT_TRUE(Room(label).contains(TextRect(label))) << "within its room";
            EXPECT_TRUE(strip.contains(TextRect(label))) << "within the strip";
            for (const QLabel* other : labels)
                if (other != label && !label->text().isEmpty() && !other->text().isEmpty())
                    EXPECT_FALSE(TextRect(label).intersects(TextRect(other)))
                        << "over " << other->objectName().toStdString();
        }
    }
    // A selected day says so with the same room.
    OpenOn(2025, 10, 1);
    QTest::mousePress(DayNumber(CellOf(3)), Qt::LeftButton);
    EXPECT_EQ(FestivalLine(), QStringLiteral("国庆节、中秋节 休"));
    EXPECT_TRUE(DateLine().startsWith(kSelectedPrefix));
    const auto* festival = Control<QLabel>(QStringLiteral("lbl3"));
    EXPECT_TRUE(Room(festival).contains(TextRect(festival)));
}

}  // namespace
