// Time keys and typed numbers: every time of day has its own key, and typed
// hours, minutes, seconds and countdown minutes are checked before use.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Errors.h"
#include "scheduler/ScheduleBank.h"

namespace {

using sched::MakeTimeKey;

TEST(TimeKey, KeysOfTimesOfDay)
{
    struct Case {
        int h, m, s;
        sched::TimeKey key;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{22, 30, 0, 223000}, Case{0, 11, 15, 1115}, Case{1, 11, 5, 11105},
                          Case{1, 1, 15, 10115}, Case{11, 1, 5, 110105}, Case{1, 0, 0, 10000}, Case{0, 10, 0, 1000},
                          Case{23, 59, 59, 235959}}) {
        EXPECT_EQ(MakeTimeKey(c.h, c.m, c.s), c.key) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(MakeTimeKey(QString::number(c.h), QString::number(c.m), QString::number(c.s)), c.key);
    }
}

TEST(TimeKey, NoTwoSecondsOfADayShareAKey)
{
    std::set<sched::TimeKey> keys;
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; ++m)
            for (int s = 0; s < 60; ++s) keys.insert(MakeTimeKey(h, m, s));
    EXPECT_EQ(keys.size(), 86400u);
}

TEST(TimeKey, TypedTextWithBlanksOrLeadingZeros)
{
    EXPECT_EQ(MakeTimeKey(QStringLiteral(" 8"), QStringLiteral("05 "), QStringLiteral("07")), 80507);
}

// The error names the field and quotes what was typed.
TEST(TimeKey, TypedFieldOutOfRangeOrNotANumber)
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
            MakeTimeKey(QString::fromUtf8(c.h), QString::fromUtf8(c.m), QString::fromUtf8(c.s));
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
