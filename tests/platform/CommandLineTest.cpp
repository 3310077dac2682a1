// Command lines split into words as the shell splits them, without expanding.
#include <gtest/gtest.h>

#include "platform/desktop/CommandLine.h"

namespace {

TEST(SplitCommandLine, SplitsLikeTheShell)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        {"xclock -update 1", {"xclock", "-update", "1"}},
        {"  /usr/bin/foo   a  ", {"/usr/bin/foo", "a"}},
        {"\"/opt/My Apps/run\" --x", {"/opt/My Apps/run", "--x"}},
        {"sh -c 'echo hi > /tmp/x'", {"sh", "-c", "echo hi > /tmp/x"}},
        {"a\\ b c", {"a b", "c"}},
        {"echo $HOME `id` ;", {"echo", "$HOME", "`id`", ";"}},
        {"打开 文件.txt", {"打开", "文件.txt"}},
        {"", {}},
        {"   ", {}},
        {"open 'unfinished", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::SplitCommandLine(QString::fromUtf8(c.text)), c.words) << c.text;
}

}  // namespace
