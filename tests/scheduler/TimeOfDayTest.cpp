// Times of day and typed numbers: typed hours, minutes, seconds and
// countdown minutes are checked before use.
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "scheduler/model/Jobs.h"

namespace {

using sched::ReadTimeOfDay;
using sched::TimeOfDay;

TEST(TimeOfDay, TypedTimesAreReadAsTheyStand)
{
    struct Case {
        const char *h, *m, *s;
        TimeOfDay at;
        const char* text;
    };
    for (const Case& c :
         {Case{"0", "0", "0", {0, 0, 0}, "0:00:00"}, Case{"22", "30", "0", {22, 30, 0}, "22:30:00"},
          Case{"1", "11", "5", {1, 11, 5}, "1:11:05"}, Case{"11", "1", "5", {11, 1, 5}, "11:01:05"},
          Case{" 8", "05 ", "07", {8, 5, 7}, "8:05:07"}, Case{"23", "59", "59", {23, 59, 59}, "23:59:59"}}) {
        const TimeOfDay at = ReadTimeOfDay(QString::fromUtf8(c.h), QString::fromUtf8(c.m), QString::fromUtf8(c.s));
        EXPECT_EQ(at, c.at) << c.text;
        EXPECT_EQ(at.Text(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ((TimeOfDay{23, 59, 59}).SecondOfDay(), 86399);
}

// The error names the field and quotes what was typed.
TEST(TimeOfDay, TypedFieldOutOfRangeOrNotANumber)
{
    struct Case {
        const char *h, *m, *s;
        const char* field;
        const char* quoted;
    };
    for (const Case& c : {Case{"24", "0", "0", "“时”", "“24”"}, Case{"-1", "0", "0", "“时”", "“-1”"},
                          Case{"0", "60", "0", "“分”", "“60”"}, Case{"0", "0", "60", "“秒”", "“60”"},
                          Case{"abc", "0", "0", "“时”", "“abc”"}, Case{"0", "", "0", "“分”", "“”"},
                          Case{"0", "1.5", "0", "“分”", "“1.5”"}}) {
        try {
            ReadTimeOfDay(QString::fromUtf8(c.h), QString::fromUtf8(c.m), QString::fromUtf8(c.s));
            ADD_FAILURE() << "accepted " << c.h << ":" << c.m << ":" << c.s;
        } catch (const plat::EConvertError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.field))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.quoted))) << text.toStdString();
        }
    }
}

TEST(CountdownMinutes, WholeMinutesUpToTheLargestThatFitsInSeconds)
{
    EXPECT_EQ(sched::CountdownSeconds(QStringLiteral("0")), 0);
    EXPECT_EQ(sched::CountdownSeconds(QStringLiteral("5")), 300);
    EXPECT_EQ(sched::CountdownSeconds(QStringLiteral("35791394")), 2147483640);
    for (const char* bad : {"35791395", "-1", "abc", "", "2.5", "12a", "0x10", "99999999999"}) {
        try {
            sched::CountdownSeconds(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const plat::EConvertError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(QStringLiteral("“%1”").arg(QString::fromUtf8(bad)))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("35791394"))) << text.toStdString();
        }
    }
}

}  // namespace
