// Repeats as the command line and the state file write them and as the
// user reads them.
#include <gtest/gtest.h>

#include "scheduler/model/Repeat.h"

namespace {

using sched::Repeat;

TEST(Repeat, WrittenAndReadBack)
{
    struct Case {
        const char* text;
        Repeat repeat;
        const char* written;  // as RepeatArgument writes it
        const char* name;
    };
    const Case cases[] = {
        {"once", Repeat::Once(), "once", "仅一次"},
        {"daily", Repeat::Daily(), "daily", "每天"},
        {"workdays", Repeat::Workdays(), "workdays", "工作日"},
        {"1-5", Repeat::OnWeekdays(0b0011111), "1-5", "周一、周二、周三、周四、周五"},
        {"6,7", Repeat::OnWeekdays(0b1100000), "6,7", "周六、周日"},
        {"7,6", Repeat::OnWeekdays(0b1100000), "6,7", "周六、周日"},
        {" 1 , 3-5 ", Repeat::OnWeekdays(0b0011101), "1,3-5", "周一、周三、周四、周五"},
        {"1,3,5", Repeat::OnWeekdays(0b0010101), "1,3,5", "周一、周三、周五"},
        {"2,2", Repeat::OnWeekdays(0b0000010), "2", "周二"},
        {"1-7", Repeat::Daily(), "daily", "每天"},
        {"1-3,4-7", Repeat::Daily(), "daily", "每天"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sched::ParseRepeat(QString::fromUtf8(c.text)), c.repeat);
        EXPECT_EQ(sched::RepeatArgument(c.repeat), QString::fromUtf8(c.written));
        EXPECT_EQ(sched::RepeatName(c.repeat), QString::fromUtf8(c.name));
    }
    // Every set of weekdays comes back as it was written.
    for (int days = 0; days < 128; ++days) {
        const Repeat r = Repeat::OnWeekdays(std::uint8_t(days));
        EXPECT_EQ(sched::ParseRepeat(sched::RepeatArgument(r)), r) << days;
    }
}

TEST(Repeat, AnythingElseIsRefused)
{
    for (const char* text : {"", " ", "0", "8", "1-8", "0-5", "5-1", "1-", "-5", "1,,2", "1,", "a", "Daily", "weekly",
                             "1.5", "1 2", "workday", "一"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sched::ParseRepeat(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(Repeat, WhichDatesEachAdmits)
{
    const sched::WorkingDayRule mondayToFriday = sched::WorkingDayRule::MondayToFriday();
    const QDate saturday(2026, 12, 26), monday(2026, 12, 28);
    EXPECT_TRUE(Repeat::Once().Admits(saturday, mondayToFriday));
    EXPECT_TRUE(Repeat::Daily().Admits(saturday, mondayToFriday));
    EXPECT_FALSE(Repeat::Workdays().Admits(saturday, mondayToFriday));
    EXPECT_TRUE(Repeat::Workdays().Admits(monday, mondayToFriday));
    EXPECT_TRUE(Repeat::OnWeekdays(0b1000000 >> 1).Admits(saturday, mondayToFriday));
    EXPECT_FALSE(Repeat::OnWeekdays(0b1000000).Admits(saturday, mondayToFriday));
    // The installed rule decides: a Saturday worked.
    const sched::WorkingDayRule adjusted{[&](QDate d) { return d == saturday; }, [](int) { return true; }};
    EXPECT_TRUE(Repeat::Workdays().Admits(saturday, adjusted));
    EXPECT_FALSE(Repeat::Workdays().Admits(monday, adjusted));
    EXPECT_FALSE(Repeat::Once().Repeats());
    EXPECT_TRUE(Repeat::Workdays().Repeats());
}

}  // namespace
