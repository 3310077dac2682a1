// A handler's error is shown in an error box; what it changed before stays.
// Handlers connected with plat::Connect always run under that guard.
#include <gtest/gtest.h>

#include <QAction>

#include "platform/core/Errors.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/Timer.h"

namespace {

TEST(HandlerGuard, ShowsTheErrorAndKeepsEarlierChanges)
{
    plat::FakeServices fakes;
    int changed = 0;
    plat::Guarded([&] {
        changed = 1;
        throw plat::EConvertError("“abc” is not a number");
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
    plat::Guarded([&] { v = -42; });
    EXPECT_EQ(v, -42);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST(HandlerGuard, ConnectedHandlersRunGuardedAndKeepWorking)
{
    plat::FakeServices fakes;
    QAction action;
    plat::Timer timer;
    int runs = 0;
    bool checkedSeen = false;
    plat::Connect(&action, &QAction::triggered, &action, [&](bool checked) {
        checkedSeen = checked;
        ++runs;
        throw std::runtime_error("menu failed");
    });
    plat::Connect(&timer, &plat::Timer::Ticked, &timer, [&] {
        ++runs;
        throw std::runtime_error("tick failed");
    });
    action.setCheckable(true);
    action.trigger();
    timer.Fire();
    timer.Fire();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(checkedSeen) << "the handler gets the signal's argument";
    EXPECT_EQ(fakes.messageBox.Texts(), (QStringList{QStringLiteral("menu failed"), QStringLiteral("tick failed"),
                                                     QStringLiteral("tick failed")}));
}

}  // namespace
