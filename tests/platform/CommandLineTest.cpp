// Command lines split into words as the shell splits them, without expanding,
// and why a program cannot be started.
#include <gtest/gtest.h>

#include <QDir>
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

namespace {

// A launch's command line is made to mean, where the clock runs it, what it
// meant where it was typed.
TEST(ResolveCommandLine, ProgramsAreFoundWhereTheCommandWasTyped)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("tools")));
    for (const char* name : {"tools/build.sh", "My Tool.sh"}) {
        QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The caller's PATH knows "mytool" only.
    const auto onPath = [](const QString& name) {
        return name == QLatin1String("mytool") ? QStringLiteral("/caller/bin/mytool") : QString();
    };
    struct Case {
        QString text;
        QString armed;
        QString refusal;   // part of it
        QString notFound;  // part of it
    };
    const QString f = folder;
    const Case cases[] = {
        {QStringLiteral("./tools/build.sh --all 'a b'"), f + QStringLiteral("/tools/build.sh --all 'a b'"), {}, {}},
        {QStringLiteral("  tools/build.sh"), f + QStringLiteral("/tools/build.sh"), {}, {}},
        {QStringLiteral("My Tool.sh"), f + QStringLiteral("/My Tool.sh"), {}, {}},
        {QStringLiteral("'./My Tool.sh' -x \"y z\""),
         QStringLiteral("'") + f + QStringLiteral("/My Tool.sh' -x \"y z\""),
         {},
         {}},
        {QStringLiteral("mytool -v"), QStringLiteral("/caller/bin/mytool -v"), {}, QStringLiteral("文件不存在")},
        {QStringLiteral("nosuchtool -v"), QStringLiteral("nosuchtool -v"), {}, QStringLiteral("PATH")},
        {QStringLiteral("../gone/run"),
         QDir::cleanPath(f + QStringLiteral("/../gone/run")),
         {},
         QStringLiteral("文件不存在")},
        {QStringLiteral("/usr/bin/env A=1"), QStringLiteral("/usr/bin/env A=1"), {}, {}},
        {QStringLiteral("   \t "), {}, QStringLiteral("空白"), {}},
        {QStringLiteral("sh -c 'echo"), {}, QStringLiteral("引号"), {}},
        {QStringLiteral("run\\"), {}, QStringLiteral("反斜杠"), {}},
    };
    for (const Case& c : cases) {
        const plat::ResolvedCommandLine resolved = plat::ResolveCommandLine(c.text, folder, onPath);
        SCOPED_TRACE(c.text.toStdString());
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(resolved.refusal.contains(c.refusal)) << resolved.refusal.toStdString();
            continue;
        }
        EXPECT_EQ(resolved.refusal, QString());
        EXPECT_EQ(resolved.text, c.armed);
        if (c.notFound.isEmpty())
            EXPECT_EQ(resolved.notFound, QString());
        else
            EXPECT_TRUE(resolved.notFound.contains(c.notFound)) << resolved.notFound.toStdString();
        // What the launch then runs is the program found, with the arguments typed.
        if (!c.text.startsWith(QLatin1String("My Tool")) && resolved.text != c.text)
            EXPECT_EQ(plat::SplitCommandLine(resolved.text).mid(1), plat::SplitCommandLine(c.text).mid(1));
    }
}

// What the clock sets for itself is not what the programs it starts get.
TEST(StartEnvironment, GivesBackWhatTheStartHad)
{
    qputenv("CLOCK_TEST_HAD", "mine");
    qunsetenv("CLOCK_TEST_NONE");
    plat::SetForItself("CLOCK_TEST_HAD", "clock's");
    plat::SetForItself("CLOCK_TEST_NONE", "1");
    plat::SetForItself("CLOCK_TEST_NONE", "2");  // set again: the start still had none
    EXPECT_EQ(qgetenv("CLOCK_TEST_HAD"), QByteArray("clock's"));
    EXPECT_EQ(qgetenv("CLOCK_TEST_NONE"), QByteArray("2"));
    const QProcessEnvironment started = plat::StartEnvironment();
    EXPECT_EQ(started.value(QStringLiteral("CLOCK_TEST_HAD")), QStringLiteral("mine"));
    EXPECT_FALSE(started.contains(QStringLiteral("CLOCK_TEST_NONE")));
    EXPECT_EQ(started.value(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
    qunsetenv("CLOCK_TEST_HAD");
    qunsetenv("CLOCK_TEST_NONE");
}

}  // namespace

namespace {

// The parser's refusals in the program's language, the option as typed.
TEST(ParserComplaint, SaysInChineseWhatTheParserRefused)
{
    struct Case {
        QStringList arguments;
        QString complaint;
    };
    const Case cases[] = {
        {{"clock", "--arm"}, QStringLiteral("选项 '--arm' 后缺少值。")},
        {{"clock", "--foo"}, QStringLiteral("未知的选项 '--foo'。")},
        {{"clock", "-foo=1", "--bar"}, QStringLiteral("未知的选项 '-foo'、'--bar'。")},
        {{"clock", "--list=yes"}, QStringLiteral("选项 '--list' 不带值。")},
    };
    for (const Case& c : cases) {
        QCommandLineParser parser;
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption({QStringLiteral("arm"), {}, QStringLiteral("KIND")});
        parser.addOption({QStringLiteral("list"), {}});
        ASSERT_FALSE(parser.parse(c.arguments)) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(plat::ParserComplaint(parser, c.arguments), c.complaint) << parser.errorText().toStdString();
    }
}

}  // namespace
