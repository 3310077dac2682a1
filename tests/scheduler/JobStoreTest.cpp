// The file of kept jobs: its text both ways, what is refused as not a whole
// file of the program's, the renaming of an unreadable file, and a write
// broken off half way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/services/fakes/FakeServices.h"
#include "scheduler/JobStore.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::JobStore;
using sched::KeptJobs;
using sched::Repeat;

// China's time, eight hours ahead of UTC all year.
const sched::ZoneRules kChinaTime = [](std::int64_t) { return 8 * 3600; };

// One job of every kind, both modes, with a reminder text and two dialogs'
// fields.
KeptJobs SomeJobs()
{
    KeptJobs kept;
    kept.jobs = {
        {JobKind::Alarm, JobMode::FixedTime, {1'800'000'000'000LL}, {6, 30, 0}, Repeat::Once(), {2027, 1, 16}, {}},
        {JobKind::Shutdown, JobMode::Countdown, {1'800'000'123'456LL}, {}, {}, {}, {}},
        {JobKind::Reminder, JobMode::Countdown, {1'800'000'060'000LL}, {}, {}, {}, {}},
        {JobKind::Launch,
         JobMode::FixedTime,
         {1'800'086'399'000LL},
         {23, 59, 59},
         Repeat::Workdays(),
         {2027, 1, 15},
         QStringLiteral("/usr/bin/xterm -e \"top\"")},
        {JobKind::Reminder,
         JobMode::FixedTime,
         {1'800'000'000'000LL},
         {9, 0, 0},
         Repeat::OnWeekdays(0b1100000),
         {2027, 1, 16},
         {}},
        {JobKind::Shutdown, JobMode::FixedTime, {1'800'000'000'000LL}, {23, 30, 0}, Repeat::Daily(), {2027, 1, 15}, {}},
    };
    // Each reminder with its own text.
    for (sched::KeptJob& job : kept.jobs)
        if (job.kind == JobKind::Reminder) job.text = QStringLiteral("开会\n带上“报告”");
    kept.jobs[2].text = QStringLiteral("喝水");
    kept.jobs[2].putOff = true;
    kept.nextId = 6;
    for (int i = 0; i < 4; ++i) kept.jobs[std::size_t(i)].id = i + 1;
    kept.dialogs[std::size_t(JobKind::Shutdown)] = sched::DialogFields{JobMode::Countdown,
                                                                       QStringLiteral("10"),
                                                                       QStringLiteral("0"),
                                                                       QStringLiteral("0"),
                                                                       QStringLiteral("0"),
                                                                       Repeat::Once(),
                                                                       {}};
    // As the user left it: nothing chosen, a field not (yet) a number.
    kept.dialogs[std::size_t(JobKind::Launch)] = sched::DialogFields{
        std::nullopt,         QStringLiteral("1"),           QStringLiteral("23"),           QStringLiteral("x"),
        QStringLiteral("59"), Repeat::OnWeekdays(0b0011111), QStringLiteral("/opt/程序/run")};
    return kept;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(KeptJobsText, EveryKindModeAndTextComeBackAsWritten)
{
    const KeptJobs kept = SomeJobs();
    EXPECT_EQ(sched::JobsFromJson(sched::JobsToJson(kept), kChinaTime), kept);
    EXPECT_EQ(sched::JobsFromJson(sched::JobsToJson(KeptJobs{}), kChinaTime), KeptJobs{});
}

// Texts that are not a file of this program's at all.
struct BadText {
    const char* what;
    QByteArray text;
};

std::vector<BadText> BadTexts()
{
    const QByteArray good = sched::JobsToJson(SomeJobs());
    return {
        {"empty", QByteArray()},
        {"junk", QByteArray("\x7f"
                            "ELF\x02\x01\x01 not a text at all",
                            29)},
        {"cut short", good.left(good.size() / 2)},
        {"cut before the last brace", good.left(good.lastIndexOf('}'))},
        {"another program's", QByteArray(R"({"windows": [1, 2], "theme": "dark"})")},
        {"a list", QByteArray("[]")},
        {"jobs that are no list", QByteArray(R"({"format": "qingchuan-clock jobs", "version": 2, "jobs": {}})")},
    };
}

TEST(KeptJobsText, WhatIsNotAFileOfTheProgramsIsRefused)
{
    for (const BadText& bad : BadTexts()) {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(sched::JobsFromJson(bad.text, kChinaTime), std::nullopt);
    }
}

// One job that cannot be read between two good ones: the good ones are
// kept, the bad one is named.
TEST(KeptJobsText, AJobThatCannotBeReadIsSkippedAndNamed)
{
    struct Case {
        const char* what;
        const char* job;
        const char* named;
    };
    const Case cases[] = {
        {"an unknown kind", R"({"kind": "coffee", "mode": "countdown", "dueUtcMs": 1})", "第 2 个任务"},
        {"an unknown mode", R"({"kind": "alarm", "mode": "weekly", "dueUtcMs": 1})", "第 2 个任务"},
        {"an hour past 23", R"({"kind": "alarm", "mode": "fixed-time", "dueUtcMs": 1,
            "at": {"hour": 24, "minute": 0, "second": 0}, "daily": true})",
         "第 2 个任务（定时闹钟，定时）"},
        {"no repeat given", R"({"kind": "alarm", "mode": "fixed-time", "dueUtcMs": 1,
            "at": {"hour": 7, "minute": 0, "second": 0}})",
         "第 2 个任务（定时闹钟，定时）"},
        {"a fractional due", R"({"kind": "alarm", "mode": "countdown", "dueUtcMs": 1.5})",
         "第 2 个任务（定时闹钟，倒计时）"},
        {"a due that is text", R"({"kind": "alarm", "mode": "countdown", "dueUtcMs": "soon"})",
         "第 2 个任务（定时闹钟，倒计时）"},
        {"a launch without program", R"({"kind": "launch", "mode": "countdown", "dueUtcMs": 1})",
         "第 2 个任务（定时开启，倒计时）"},
        {"not an object", R"(42)", "第 2 个任务"},
    };
    const QByteArray first = R"({"kind": "shutdown", "mode": "countdown", "dueUtcMs": 1800000000000})";
    const QByteArray third = R"({"kind": "launch", "mode": "fixed-time", "dueUtcMs": 1800000000000,
        "at": {"hour": 7, "minute": 30, "second": 0}, "daily": true, "program": "/usr/bin/xclock"})";
    const std::vector<sched::KeptJob> good{
        {JobKind::Shutdown, JobMode::Countdown, {1'800'000'000'000LL}, {}, {}, {}, {}},
        // Kept without its date: the date on which 7:30 lies nearest its moment.
        {JobKind::Launch,
         JobMode::FixedTime,
         {1'800'000'000'000LL},
         {7, 30, 0},
         Repeat::Daily(),
         {2027, 1, 15},
         QStringLiteral("/usr/bin/xclock")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = R"({"format": "qingchuan-clock jobs", "version": 2, "jobs": [)" + first + ", " +
                                QByteArray(c.job) + ", " + third + "]}";
        QStringList skipped;
        const std::optional<KeptJobs> kept = sched::JobsFromJson(text, kChinaTime, &skipped);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->jobs, good);
        EXPECT_EQ(skipped, QStringList{QString::fromUtf8(c.named)});
    }
}

// Two jobs of one kind and mode in "jobs", as a release that keeps several
// might write them there: both are armed, the reminders with the file's one
// text. In "list" a reminder needs its own text.
TEST(KeptJobsText, SeveralJobsOfAKindAllLoad)
{
    const QByteArray old = R"({"format": "qingchuan-clock jobs", "version": 2, "reminderText": "开会", "jobs": [
        {"kind": "alarm", "mode": "fixed-time", "at": {"hour": 7, "minute": 0, "second": 0}, "repeat": "workdays",
         "date": "2027-01-15"},
        {"kind": "alarm", "mode": "fixed-time", "at": {"hour": 9, "minute": 0, "second": 0}, "repeat": "6,7",
         "date": "2027-01-16"},
        {"kind": "reminder", "mode": "countdown", "dueUtcMs": 1800000000000},
        {"kind": "reminder", "mode": "countdown", "dueUtcMs": 1800000060000}]})";
    QStringList skipped;
    const std::optional<KeptJobs> kept = sched::JobsFromJson(old, kChinaTime, &skipped);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(skipped.isEmpty());
    ASSERT_EQ(kept->jobs.size(), 4u);
    EXPECT_EQ(kept->jobs[0].at, (sched::TimeOfDay{7, 0, 0}));
    EXPECT_EQ(kept->jobs[1].repeat, Repeat::OnWeekdays(0b1100000));
    EXPECT_EQ(kept->jobs[2].text, QStringLiteral("开会"));
    EXPECT_EQ(kept->jobs[3].text, QStringLiteral("开会"));

    const QByteArray listed = R"({"format": "qingchuan-clock jobs", "version": 2, "nextId": 9, "list": [
        {"id": 4, "kind": "reminder", "mode": "countdown", "dueUtcMs": 1800000000000, "text": "吃药"},
        {"id": 5, "kind": "reminder", "mode": "countdown", "dueUtcMs": 1800000060000},
        {"id": "six", "kind": "alarm", "mode": "countdown", "dueUtcMs": 1800000060000, "colour": "red"}],
        "jobs": [{"kind": "shutdown", "mode": "countdown", "dueUtcMs": 1800000000000}]})";
    const std::optional<KeptJobs> read = sched::JobsFromJson(listed, kChinaTime, &skipped);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(skipped, QStringList{QStringLiteral("第 2 个任务（定时提醒，倒计时）")}) << "no text of its own";
    ASSERT_EQ(read->jobs.size(), 2u) << "the list, not the jobs kept for earlier releases";
    EXPECT_EQ(read->jobs[0].id, 4);
    EXPECT_EQ(read->jobs[0].text, QStringLiteral("吃药"));
    EXPECT_EQ(read->jobs[1].id, 0) << "an id that cannot be read is given anew";
    EXPECT_EQ(read->nextId, 9);
    KeptJobs given = *read;
    sched::GiveIds(given);
    EXPECT_EQ(given.jobs[1].id, 9);
    EXPECT_EQ(given.nextId, 10);
}

TEST(KeptJobsText, ADialogsFieldsThatCannotBeReadAreLeftOut)
{
    const QByteArray text = R"({"format": "qingchuan-clock jobs", "version": 2, "jobs": [], "dialogs": {
        "coffee": {"mode": "", "minutes": "1", "hour": "0", "minute": "0", "second": "0", "program": ""},
        "alarm": {"mode": "", "minutes": 1, "hour": "0", "minute": "0", "second": "0", "program": ""},
        "launch": {"mode": "weekly", "minutes": "1", "hour": "0", "minute": "0", "second": "0", "program": ""},
        "shutdown": {"mode": "countdown", "minutes": "5", "hour": "0", "minute": "0", "second": "0", "program": ""}}})";
    const std::optional<KeptJobs> kept = sched::JobsFromJson(text, kChinaTime);
    ASSERT_TRUE(kept.has_value());
    KeptJobs expected;
    expected.dialogs[std::size_t(JobKind::Shutdown)] = sched::DialogFields{JobMode::Countdown,
                                                                           QStringLiteral("5"),
                                                                           QStringLiteral("0"),
                                                                           QStringLiteral("0"),
                                                                           QStringLiteral("0"),
                                                                           Repeat::Once(),
                                                                           {}};
    EXPECT_EQ(*kept, expected);
}

// A file of the first version, as the program wrote it before jobs could
// repeat: local wall-clock times since the date value's origin, time keys.
TEST(KeptJobsText, AFileOfTheFirstVersionStillLoads)
{
    plat::FakeServices fakes;
    fakes.clock.baseOffset = 8 * 3600;  // local time 8 hours ahead of UTC
    // 2027-01-15 08:00:00 local is 46402 days and 8 hours after the origin.
    const std::int64_t localSecond = 46402LL * 86400 + 8 * 3600;
    const QByteArray text = QStringLiteral(R"({"format": "qingchuan-clock jobs", "version": 1, "jobs": [
        {"kind": "alarm", "mode": "fixed-time", "value": 80000, "due": %1},
        {"kind": "launch", "mode": "countdown", "value": 600, "due": %2, "program": "/usr/bin/xclock"}],
        "reminderText": "开会",
        "dialogs": {"alarm": {"mode": "fixed-time", "minutes": "1", "hour": "8", "minute": "0", "second": "0",
                              "program": ""}}})")
                                .arg(localSecond)
                                .arg(localSecond * 1000 + 250)
                                .toUtf8();
    QStringList skipped;
    const std::optional<KeptJobs> kept = sched::JobsFromJson(text, kChinaTime, &skipped);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(skipped.isEmpty());
    // 2027-01-15 00:00 UTC is 1'799'971'200 s after 1970; 08:00 local is 00:00 UTC.
    const std::int64_t utcMs = 1'799'971'200'000LL;
    EXPECT_EQ(kept->jobs,
              (std::vector<sched::KeptJob>{
                  {JobKind::Alarm, JobMode::FixedTime, {utcMs}, {8, 0, 0}, Repeat::Once(), {2027, 1, 15}, {}},
                  {JobKind::Launch, JobMode::Countdown, {utcMs + 250}, {}, {}, {}, QStringLiteral("/usr/bin/xclock")},
              }));
    // Its one text went with its reminders; it held none.
    for (const sched::KeptJob& job : kept->jobs) EXPECT_TRUE(job.text.isEmpty());
    ASSERT_TRUE(kept->dialogs[std::size_t(JobKind::Alarm)].has_value());
    EXPECT_EQ(kept->dialogs[std::size_t(JobKind::Alarm)]->hour, QStringLiteral("8"));
    // Written again, it is of the current version and reads back the same.
    EXPECT_TRUE(sched::JobsToJson(*kept).contains("\"version\": 2"));
    EXPECT_EQ(sched::JobsFromJson(sched::JobsToJson(*kept), kChinaTime), kept);
}

class JobStoreTest : public testing::Test {
protected:
    JobStoreTest() { fakes.clock.Set(2026, 12, 16, 8, 5, 9); }
    QString StateFolder() const { return folder.path() + QStringLiteral("/qingchuan-clock"); }
    QString FilePath() const { return StateFolder() + QStringLiteral("/jobs.json"); }
    QStringList FolderEntries() const { return QDir(StateFolder()).entryList(QDir::Files | QDir::Hidden); }

    plat::FakeServices fakes;
    QTemporaryDir folder;
};

TEST_F(JobStoreTest, NoFileIsAFirstStartAndTheFirstWriteMakesTheFolder)
{
    JobStore store(StateFolder());
    EXPECT_EQ(store.FilePath(), FilePath());
    const JobStore::ReadResult read = store.Read();
    EXPECT_EQ(read.outcome, JobStore::Outcome::FirstStart);
    EXPECT_EQ(read.kept, KeptJobs{});

    ASSERT_TRUE(store.Save(SomeJobs()));
    EXPECT_EQ(FolderEntries(), (QStringList{QStringLiteral("jobs.json"), QStringLiteral("jobs.taken")}));
    const JobStore::ReadResult again = JobStore(StateFolder()).Read();
    EXPECT_EQ(again.outcome, JobStore::Outcome::Read);
    EXPECT_EQ(again.kept, SomeJobs());
}

TEST_F(JobStoreTest, AnUnreadableFileIsKeptRenamedBesideItAndNotOverwritten)
{
    for (const BadText& bad : BadTexts()) {
        SCOPED_TRACE(bad.what);
        ASSERT_TRUE(QDir(StateFolder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(StateFolder()));
        WriteAll(FilePath(), bad.text);

        JobStore store(StateFolder());
        const JobStore::ReadResult read = store.Read();
        EXPECT_EQ(read.outcome, JobStore::Outcome::Unreadable);
        EXPECT_EQ(read.kept, KeptJobs{});
        const QString keptAs = StateFolder() + QStringLiteral("/jobs.json.bad-20261216-080509");
        EXPECT_EQ(read.keptAs, keptAs);
        EXPECT_EQ(ReadAll(keptAs), bad.text);
        EXPECT_FALSE(QFile::exists(FilePath()));

        // The next write starts a new file; the bad one stays.
        ASSERT_TRUE(store.Save(SomeJobs()));
        EXPECT_EQ(ReadAll(keptAs), bad.text);
        EXPECT_EQ(FolderEntries(),
                  (QStringList{QStringLiteral("jobs.json"), QStringLiteral("jobs.json.bad-20261216-080509"),
                               QStringLiteral("jobs.taken")}));
    }
}

TEST_F(JobStoreTest, ABadFileOfTheSameSecondDoesNotTakeTheNameOfAnEarlierOne)
{
    ASSERT_TRUE(QDir().mkpath(StateFolder()));
    WriteAll(FilePath(), "first");
    EXPECT_EQ(JobStore(StateFolder()).Read().outcome, JobStore::Outcome::Unreadable);
    WriteAll(FilePath(), "second");
    const JobStore::ReadResult read = JobStore(StateFolder()).Read();
    EXPECT_EQ(read.keptAs, StateFolder() + QStringLiteral("/jobs.json.bad-20261216-080509-2"));
    EXPECT_EQ(ReadAll(StateFolder() + QStringLiteral("/jobs.json.bad-20261216-080509")), "first");
    EXPECT_EQ(ReadAll(read.keptAs), "second");
}

TEST_F(JobStoreTest, AWriteBrokenOffHalfWayLeavesThePreviousFileWhole)
{
    JobStore store(StateFolder());
    KeptJobs before = SomeJobs();
    ASSERT_TRUE(store.Save(before));
    const QByteArray beforeText = ReadAll(FilePath());

    bool broken = false;
    store.SetMidWrite([&] {
        broken = true;
        return false;
    });
    KeptJobs after = before;
    after.jobs.pop_back();
    for (sched::KeptJob& job : after.jobs)
        if (job.kind == JobKind::Reminder) job.text = QStringLiteral("另一段提醒");
    EXPECT_FALSE(store.Save(after));
    EXPECT_TRUE(broken);
    EXPECT_EQ(ReadAll(FilePath()), beforeText);
    EXPECT_EQ(JobStore(StateFolder()).Read().kept, before);
    // Nothing half written is left beside it.
    EXPECT_EQ(FolderEntries(), (QStringList{QStringLiteral("jobs.json"), QStringLiteral("jobs.taken")}));

    // Let through, the same write replaces the file.
    store.SetMidWrite([] { return true; });
    EXPECT_TRUE(store.Save(after));
    EXPECT_EQ(JobStore(StateFolder()).Read().kept, after);
}

// What is not a plain file of a sane size is never read whole: a plain file
// too large is moved aside like any unreadable one; a FIFO, a device or a
// folder stays where it is and the store writes nothing in its place.
TEST_F(JobStoreTest, WhatIsNotAPlainFileOfASaneSizeIsNotReadAndOnlyAPlainFileIsMoved)
{
    ::alarm(20);  // a FIFO opened for reading would wait for good
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        bool movedAside;
        const char* problem;
    };
    const Case cases[] = {
        {"a 2 MiB file", [](const QString& p) { WriteAll(p, QByteArray(2 * 1024 * 1024, ' ')); }, true, "太大"},
        {"a link to /dev/zero", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); }, false, "是设备"},
        {"a FIFO", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, false, "是管道"},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, false, "是文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(StateFolder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(StateFolder()));
        c.make(FilePath());
        const QFileInfo before(FilePath());

        JobStore store(StateFolder());
        const JobStore::ReadResult read = store.Read();
        EXPECT_EQ(read.outcome, JobStore::Outcome::Unreadable);
        EXPECT_TRUE(read.problem.contains(QString::fromUtf8(c.problem))) << read.problem.toStdString();
        EXPECT_EQ(read.keptAs.isEmpty(), !c.movedAside);
        EXPECT_EQ(store.Save(SomeJobs()), c.movedAside);
        if (c.movedAside) {
            EXPECT_EQ(JobStore(StateFolder()).Read().kept, SomeJobs());
            EXPECT_EQ(QFileInfo(read.keptAs).size(), 2 * 1024 * 1024);
        } else {
            const QFileInfo after(FilePath());
            EXPECT_EQ(after.isSymLink(), before.isSymLink());
            EXPECT_EQ(after.isDir(), before.isDir());
            EXPECT_EQ(after.isFile(), before.isFile());
            EXPECT_EQ(QDir(StateFolder())
                          .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)
                          .size(),
                      1);
        }
    }
    ::alarm(0);
}

// A failed write is told once, without waiting, with its reason; after a
// write that succeeds, the next failure is told again.
TEST_F(JobStoreTest, AFailedWriteIsToldOnceUntilAWriteSucceeds)
{
    JobStore store(StateFolder());
    store.SetMidWrite([] { return false; });
    EXPECT_FALSE(store.Save(SomeJobs()));
    EXPECT_FALSE(store.Save(SomeJobs()));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    EXPECT_TRUE(
        fakes.messageBox.shown[0].text.contains(QStringLiteral("定时任务无法保存到“%1”：写入被中断").arg(FilePath())))
        << fakes.messageBox.shown[0].text.toStdString();

    store.SetMidWrite({});
    EXPECT_TRUE(store.Save(SomeJobs()));
    store.SetMidWrite([] { return false; });
    EXPECT_FALSE(store.Save(SomeJobs()));
    EXPECT_EQ(fakes.messageBox.shown.size(), 2u);
}

}  // namespace
