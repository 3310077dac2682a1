// GB2312 byte strings and screen text convert into each other.
#include <gtest/gtest.h>

#include "platform/widgets/QtText.h"

namespace {

TEST(GbText, ConvertsBothWays)
{
    const std::string gb = "\xB4\xBA\xBD\xDA";  // 春节
    EXPECT_EQ(plat::FromGb(gb), QStringLiteral("春节"));
    EXPECT_EQ(plat::ToGb(QStringLiteral("春节")), gb);
    EXPECT_EQ(plat::ToGb(QStringLiteral("腊月廿九")).size(), 8u);
    EXPECT_EQ(plat::FromGb(""), QString());
}

TEST(GbText, ReplacesWhatItCannotConvert)
{
    EXPECT_EQ(plat::ToGb(QStringLiteral("a😀b")), "a?b");
    EXPECT_EQ(plat::FromGb("a\xFF"), QStringLiteral("a\uFFFD"));
}

}  // namespace
