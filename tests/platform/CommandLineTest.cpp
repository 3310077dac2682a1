// Command lines split into words as the shell splits them, without expanding,
// and why a program cannot be started.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

// Why a program cannot start, told before trying: by path, or looked up in
// PATH as a bare name.
TEST(WhyNotStartable, NamesWhatStandsInTheWay)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    const QString script = dir.filePath(QStringLiteral("run.sh"));
    for (const QString& path : {plain, script}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner));
    struct Case {
        QString program;
        QString why;
    } const cases[] = {
        {script, {}},
        {QStringLiteral("sh"), {}},
        {dir.filePath(QStringLiteral("missing")), QStringLiteral("文件不存在")},
        {dir.path(), QStringLiteral("是文件夹")},
        {plain, QStringLiteral("没有执行权限")},
        {QStringLiteral("xclok-no-such-program"), QStringLiteral("在 PATH 的文件夹中找不到“xclok-no-such-program”")},
        {QString(), QStringLiteral("命令行是空的")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(plat::WhyNotStartable(c.program), c.why);
    }
}

}  // namespace
