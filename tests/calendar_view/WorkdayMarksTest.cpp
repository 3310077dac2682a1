// China's days off and adjusted working days in the calendar: a small 休 or
// 班 at the corner of exactly the announced days, the information line and
// each cell's screen-reader name saying which; in a year whose schedule is
// not announced yet, a lighter 休 on the holidays of the law, named so; no
// marks for a year before the first schedule.
#include <QAccessible>
#include <QFile>
#include <QTest>
#include <map>

#include "CalendarFixture.h"
#include "calendar/workdays/WorkingDays.h"

namespace {

using workdays::WorkingDays;

class WorkdayMarks : public CalendarFixture {
protected:
    ShippedWorkdays shipped;

    calview::Label* Mark(int cell) const { return Control<calview::Label>(QStringLiteral("WorkdayMark%1").arg(cell)); }
    // The marks shown in the month on view, by day.
    std::map<int, QString> ShownMarks() const
    {
        std::map<int, QString> marks;
        for (int cell = 1; cell <= calview::CalendarWindow::kDayCells; ++cell) {
            if (Mark(cell)->isHidden()) continue;
            EXPECT_FALSE(DayNumber(cell)->isHidden()) << "a mark on the empty cell " << cell;
            marks[DayNumber(cell)->Day()] = Mark(cell)->text();
        }
        return marks;
    }
    // The accessible name of each day of the month on view.
    std::map<int, QString> CellNames() const
    {
        QAccessibleInterface* view =
            QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(QStringLiteral("Panel2")));
        QAccessibleInterface* table = nullptr;
        for (int i = 0; i < view->childCount(); ++i)
            if (view->child(i)->role() == QAccessible::Table) table = view->child(i);
        std::map<int, QString> names;
        if (!table) return names;
        for (int i = 0; i < table->childCount(); ++i) names[i + 1] = table->child(i)->text(QAccessible::Name);
        return names;
    }
    void Select(int day) { QTest::mouseClick(DayNumber(CellOf(day)), Qt::LeftButton); }
};

std::map<int, QString> Marks(std::initializer_list<std::pair<int, const char*>> days)
{
    std::map<int, QString> marks;
    for (const auto& [day, mark] : days) marks[day] = QString::fromUtf8(mark);
    return marks;
}

TEST_F(WorkdayMarks, ExactlyTheAnnouncedDaysAreMarked)
{
    struct Case {
        int year, month;
        std::map<int, QString> marks;
        bool byLaw = false;  // the month's 休 follow from the law, not from a notice
    };
    const Case cases[] = {
        // National Day 2026: 1 to 7 October off, Sunday 20 September and
        // Saturday 10 October worked; the Mid-Autumn Festival 25 to 27
        // September.
        {2026, 10, Marks({{1, "休"}, {2, "休"}, {3, "休"}, {4, "休"}, {5, "休"}, {6, "休"}, {7, "休"}, {10, "班"}})},
        {2026, 9, Marks({{20, "班"}, {25, "休"}, {26, "休"}, {27, "休"}})},
        // The Spring Festival 2026: 15 to 23 February off, Saturdays 14 and
        // 28 worked.
        {2026, 2,
         Marks({{14, "班"},
                {15, "休"},
                {16, "休"},
                {17, "休"},
                {18, "休"},
                {19, "休"},
                {20, "休"},
                {21, "休"},
                {22, "休"},
                {23, "休"},
                {28, "班"}})},
        // 2025's National Day and Mid-Autumn Festival together, 1 to 8 October.
        {2025, 10,
         Marks({{1, "休"}, {2, "休"}, {3, "休"}, {4, "休"}, {5, "休"}, {6, "休"}, {7, "休"}, {8, "休"}, {11, "班"}})},
        // A month without holidays.
        {2026, 12, {}},
        // The year after the last schedule: the holidays of the law alone,
        // no bridging days and no weekend days worked; 春节 from 除夕.
        {2027, 10, Marks({{1, "休"}, {2, "休"}, {3, "休"}}), true},
        {2027, 2, Marks({{5, "休"}, {6, "休"}, {7, "休"}, {8, "休"}}), true},
        {2027, 1, Marks({{1, "休"}}), true},
        // Before the first schedule: its notices were out, just not shipped.
        {2015, 10, {}},
        {2010, 2, {}},
    };
    const auto background = [](const calview::Label* mark) { return mark->palette().color(QPalette::Window); };
    OpenOn(2026, 12, 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        form->ShowMonth(EncodeDate(c.year, c.month, 12));
        EXPECT_EQ(ShownMarks(), c.marks);
        const std::map<int, QString> names = CellNames();
        for (const auto& [day, name] : names) {
            const auto mark = c.marks.find(day);
            const bool off = mark != c.marks.end() && mark->second == QStringLiteral("休");
            const bool worked = mark != c.marks.end() && mark->second == QStringLiteral("班");
            EXPECT_EQ(name.endsWith(QStringLiteral(" 休")), off && !c.byLaw) << name.toStdString();
            EXPECT_EQ(name.endsWith(QStringLiteral(" 法定假日（调休安排未公布）")), off && c.byLaw)
                << name.toStdString();
            EXPECT_EQ(name.endsWith(QStringLiteral(" 调休上班")), worked) << name.toStdString();
            if (!off) continue;
            // A notice's 休 is white on red; the law's is lighter, red on pale red.
            const calview::Label* shown = Mark(CellOf(day));
            const QColor red(224, 48, 48);
            EXPECT_EQ(background(shown), c.byLaw ? QColor(250, 208, 208) : red) << day;
            EXPECT_EQ(shown->palette().color(QPalette::WindowText), c.byLaw ? red : QColor(Qt::white)) << day;
        }
    }
    // Back to a notice's month, the cells that showed the law's marks show
    // the notice's again.
    form->ShowMonth(EncodeDate(2026, 10, 1));
    EXPECT_EQ(background(Mark(CellOf(1))), QColor(224, 48, 48));
    EXPECT_EQ(Mark(CellOf(1))->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(WorkdayMarks, CellNamesAndTheInformationLineNameTheHoliday)
{
    OpenOn(2026, 10, 1);
    EXPECT_EQ(FestivalLine(), QStringLiteral("国庆节 休"));
    EXPECT_EQ(CellNames()[1].toStdString(), "2026年10月1日 星期四 农历丙午年八月廿一 国庆节 国庆节 休");
    EXPECT_EQ(CellNames()[10].toStdString(), "2026年10月10日 星期六 农历丙午年九月初一 调休上班");
    EXPECT_EQ(CellNames()[11].toStdString(), "2026年10月11日 星期日 农历丙午年九月初二");

    const struct {
        int day;
        const char* line;
    } selected[] = {
        {3, "国庆节 休"},  // a Saturday of the holiday
        {10, "调休上班"},  // the Saturday worked
        {11, ""},          // a plain Sunday
        {8, "寒露"},       // the Thursday after: its solar term alone
    };
    for (const auto& s : selected) {
        SCOPED_TRACE(s.day);
        Select(s.day);
        EXPECT_EQ(FestivalLine().toStdString(), s.line);
    }

    // After a festival, the line adds what the day is without naming the
    // holiday twice.
    const struct {
        int year, month, day;
        const char* line;
    } days[] = {
        {2026, 9, 25, "中秋节 休"},
        {2026, 2, 17, "春节 休"},
        {2026, 2, 14, "情人节 班"},
        {2026, 1, 1, "元旦节 休"},
        // The law's holidays of a year still to be announced, in full.
        {2027, 10, 1, "国庆节 法定假日（调休安排未公布）"},
        {2027, 10, 2, "国庆节 法定假日（调休安排未公布）"},
        {2027, 2, 5, "除夕 春节 法定假日（调休安排未公布）"},
        {2027, 1, 1, "元旦节 法定假日（调休安排未公布）"},
        // The law's longer text keeps the lunar festival and the holiday's
        // names, not the day's other terms and observances (芒种, 环境日; 湿地日).
        {2030, 6, 5, "端午节 法定假日（调休安排未公布）"},
        {2030, 2, 2, "除夕 春节 法定假日（调休安排未公布）"},
        {2027, 10, 4, "动物日"},  // the Monday after: no bridging day is known
        {2015, 10, 1, "国庆节"},  // before the first schedule: the festival alone
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.line);
        form->ShowMonth(EncodeDate(d.year, d.month, d.day));
        EXPECT_EQ(FestivalLine().toStdString(), d.line);
    }
}

// The marks sit at the cell's top right corner, beside the day number and
// clear of the lunar text and of the next cell, and let the mouse through.
TEST_F(WorkdayMarks, TheMarkSitsAtTheCornerClearOfTheLunarText)
{
    OpenOn(2026, 10, 1);
    for (int day : {1, 10}) {
        const int cell = CellOf(day);
        const QRect mark = Mark(cell)->geometry();
        const QRect number = DayNumber(cell)->geometry();
        const QRect lunar = LunarText(cell)->geometry();
        const QRect digits = DayNumber(cell)->fontMetrics().boundingRect(DayNumber(cell)->text());
        EXPECT_FALSE(mark.intersects(lunar)) << day;
        EXPECT_EQ(mark.top(), number.top());
        EXPECT_GE(mark.left(), number.center().x() + digits.width() / 2) << "clear of the digits";
        EXPECT_LE(mark.right(), number.left() + 42 - 1) << "inside the cell's pitch";
        EXPECT_TRUE(Mark(cell)->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // A press on the mark's place reaches the day.
    const int cell = CellOf(10);
    QTest::mouseClick(DayNumber(cell), Qt::LeftButton, {}, Mark(cell)->geometry().center() - DayNumber(cell)->pos());
    EXPECT_EQ(form->Choice().day, 10);
}

TEST_F(WorkdayMarks, TheTooltipOfADayTellsItToo)
{
    const calview::CalendarEngine engine;
    EXPECT_EQ(calview::DayToolTip(engine, EncodeDate(2026, 10, 2)).toStdString(),
              "2026年10月2日 星期五\n农历丙午年八月廿二\n国庆节 休");
    EXPECT_EQ(calview::DayToolTip(engine, EncodeDate(2026, 9, 20)).toStdString(),
              "2026年9月20日 星期日\n农历丙午年八月初十\n爱牙日\n调休上班");
    EXPECT_EQ(calview::DayToolTip(engine, EncodeDate(2027, 10, 4)).toStdString(),
              "2027年10月4日 星期一\n农历丁未年九月初五\n动物日");
    EXPECT_EQ(calview::DayToolTip(engine, EncodeDate(2027, 10, 2)).toStdString(),
              "2027年10月2日 星期六\n农历丁未年九月初三\n国庆节 法定假日（调休安排未公布）");
}

}  // namespace
