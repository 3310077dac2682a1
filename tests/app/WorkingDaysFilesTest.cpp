// The working days read at start: the installed schedules, then the user's
// file over them; files that are not plain, too large or partly bad.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/WorkingDaysFiles.h"

namespace app {
namespace {

using workdays::WorkingDays;

class WorkingDaysFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        for (const QString& folder : {programDir_, dataDir_, userDir_}) ASSERT_TRUE(QDir().mkpath(folder));
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static void Install(const QString& folder)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(CLOCK_WORKDAYS_FILE), folder + QStringLiteral("/workdays.txt")));
    }
    WorkingDaysRead Read() const { return ReadWorkingDays({programDir_, dataDir_}, userDir_); }
    QString UserFile() const { return userDir_ + QStringLiteral("/workdays.txt"); }

    QTemporaryDir root_;
    const QString programDir_ = root_.path() + QStringLiteral("/bin");
    const QString dataDir_ = root_.path() + QStringLiteral("/share/qingchuan-clock");
    const QString userDir_ = root_.path() + QStringLiteral("/config/qingchuan-clock");
};

TEST_F(WorkingDaysFilesTest, TheInstalledFileFromTheDataFolder)
{
    Install(dataDir_);
    const WorkingDaysRead read = Read();
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join('\n').toStdString();
    EXPECT_TRUE(read.days.YearKnown(2026));
    EXPECT_FALSE(read.days.IsWorkingDay(QDate(2026, 10, 1)));
}

TEST_F(WorkingDaysFilesTest, NoFileAnywhereIsMondayToFridayWithoutAWord)
{
    const WorkingDaysRead read = Read();
    EXPECT_TRUE(read.problems.isEmpty());
    EXPECT_TRUE(read.days.Years().isEmpty());
}

// The program's folder comes first; the data folder's file is then not read.
TEST_F(WorkingDaysFilesTest, TheProgramsFolderFirst)
{
    Write(programDir_ + QStringLiteral("/workdays.txt"), "[2030]\n2030-10-01 休 国庆节\n");
    Install(dataDir_);
    const WorkingDaysRead read = Read();
    EXPECT_TRUE(read.problems.isEmpty());
    EXPECT_EQ(read.days.Years(), QList<int>{2030});
}

TEST_F(WorkingDaysFilesTest, TheUsersFileReplacesAndAddsYears)
{
    Install(dataDir_);
    Write(UserFile(),
          "# my own\n"
          "[2026]\n"
          "2026-10-01..2026-10-02 休 国庆\n"
          "[2027]\n"
          "2027-01-01 休 元旦\n");
    const WorkingDaysRead read = Read();
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join('\n').toStdString();
    EXPECT_TRUE(read.days.YearKnown(2025));
    EXPECT_TRUE(read.days.YearKnown(2027));
    EXPECT_EQ(read.days.Info(QDate(2026, 10, 1)).Text(), QStringLiteral("国庆 休"));
    EXPECT_TRUE(read.days.IsWorkingDay(QDate(2026, 10, 5)));    // no longer off
    EXPECT_FALSE(read.days.IsWorkingDay(QDate(2026, 10, 10)));  // no longer worked
    EXPECT_FALSE(read.days.IsWorkingDay(QDate(2027, 1, 1)));
    EXPECT_FALSE(read.days.IsWorkingDay(QDate(2025, 10, 8)));  // the installed years stay
}

// A user's file with a bad line: the year of that line keeps the installed
// schedule, the file's other years are used, and the file is named once.
TEST_F(WorkingDaysFilesTest, TheUsersFileWithABadLine)
{
    Install(dataDir_);
    Write(UserFile(),
          "[2026]\n"
          "2026-10-01 休 国庆\n"
          "2026-10-32 班\n"
          "2026-10-33 班\n"
          "[2027]\n"
          "2027-01-01 休 元旦\n");
    const WorkingDaysRead read = Read();
    ASSERT_EQ(read.problems.size(), 1) << read.problems.join('\n').toStdString();
    EXPECT_TRUE(read.problems[0].contains(UserFile())) << read.problems[0].toStdString();
    EXPECT_TRUE(read.problems[0].contains(QStringLiteral("第 3 行"))) << read.problems[0].toStdString();
    EXPECT_TRUE(read.problems[0].contains(QStringLiteral("2026 年的安排未采用"))) << read.problems[0].toStdString();
    EXPECT_EQ(read.days.Info(QDate(2026, 10, 1)).Text(), QStringLiteral("国庆节 休"));
    EXPECT_FALSE(read.days.IsWorkingDay(QDate(2026, 10, 5)));
    EXPECT_FALSE(read.days.IsWorkingDay(QDate(2027, 1, 1)));
}

// A user's file that is not a plain file of a sane size is named and left
// out, without blocking; the installed schedules stay.
TEST_F(WorkingDaysFilesTest, TheUsersFileNotReadable)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* named;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "是管道"},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, "是文件夹"},
        {"too large", [](const QString& path) { Write(path, "[2026]\n" + QByteArray(300 * 1024, '#')); }, "太大"},
    };
    Install(dataDir_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(userDir_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(userDir_));
        c.make(UserFile());
        const WorkingDaysRead read = Read();
        ASSERT_EQ(read.problems.size(), 1) << read.problems.join('\n').toStdString();
        EXPECT_TRUE(read.problems[0].contains(UserFile())) << read.problems[0].toStdString();
        EXPECT_TRUE(read.problems[0].contains(QString::fromUtf8(c.named))) << read.problems[0].toStdString();
        EXPECT_FALSE(read.days.IsWorkingDay(QDate(2026, 10, 1)));
    }
}

// An installed file that cannot be read is named, and the next folder's used.
TEST_F(WorkingDaysFilesTest, AnInstalledFileNotReadableFallsBackToTheNextFolder)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(programDir_ + QStringLiteral("/workdays.txt")).constData(), 0600), 0);
    Install(dataDir_);
    const WorkingDaysRead read = Read();
    ASSERT_EQ(read.problems.size(), 1);
    EXPECT_TRUE(read.problems[0].contains(programDir_)) << read.problems[0].toStdString();
    EXPECT_TRUE(read.days.YearKnown(2026));
}

}  // namespace
}  // namespace app
