// A handler's error is shown in an error box; what it changed before stays.
#include <gtest/gtest.h>

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/fakes/FakeServices.h"

namespace {

TEST(HandlerGuard, ShowsTheErrorAndKeepsEarlierChanges)
{
    plat::FakeServices fakes;
    int changed = 0;
    plat::Guarded([&] {
        changed = 1;
        changed += plat::StrToInt(QStringLiteral("abc"));
        changed = 99;
    });
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("abc")));
}

TEST(HandlerGuard, QuietWhenTheHandlerSucceeds)
{
    plat::FakeServices fakes;
    int v = 0;
    plat::Guarded([&] { v = plat::StrToInt(QStringLiteral(" -42 ")); });
    EXPECT_EQ(v, -42);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST(StrToInt, RejectsWhatIsNotA32BitInteger)
{
    for (const char* text : {"", "1.5", "12a", "2147483648", "0x10"})
        EXPECT_THROW(plat::StrToInt(QString::fromLatin1(text)), plat::EConvertError) << text;
}

}  // namespace
