// The kept files' reading and writing: only plain files of a sane size are
// read, and without blocking; a write that fails (broken off, a full disk)
// leaves the old file whole and nothing beside it; only plain files are
// set aside. The full disk is a real one: a small tmpfs mounted here.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/files/InPlaceFile.h"
#include "platform/files/KeptDocument.h"
#include "platform/files/KeptFile.h"
#include "platform/services/SaveWarning.h"
#include "platform/services/fakes/FakeServices.h"

namespace {

using plat::KeptFile;
using Failure = plat::KeptFile::Failure;

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t ModeOf(const QString& path, bool followLinks = true)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    const int rc = followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    return rc == 0 ? st.st_mode : 0;
}

// Ends the test program should a call block: a FIFO opened for reading
// waits for a writer for good.
struct Watchdog {
    Watchdog() { ::alarm(20); }
    ~Watchdog() { ::alarm(0); }
};

class KeptFileTest : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QString Fifo(const char* name) const
    {
        const QString path = Path(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
        return path;
    }
    QString Link(const char* name, const QString& target) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    // A listening unix socket; its descriptor closes with the fixture.
    QString Socket(const char* name)
    {
        const QString path = Path(name);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::strncpy(address.sun_path, native.constData(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        return path;
    }
    ~KeptFileTest() override
    {
        if (socket_ >= 0) ::close(socket_);
    }

    QTemporaryDir dir;
    int socket_ = -1;
};

TEST_F(KeptFileTest, OnlyAPlainFileOfAtMostTheCapIsRead)
{
    const Watchdog watchdog;
    const QByteArray text = "{\"jobs\": []}\n";
    Put(Path("plain"), text);
    Put(Path("at-cap"), QByteArray(64, 'x'));
    Put(Path("over-cap"), QByteArray(65, 'x'));
    Put(Path("empty"), {});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    struct Case {
        const char* what;
        QString path;
        Failure failure;
        QByteArray bytes;
        const char* says;  // in the error text, besides the path
    };
    const Case cases[] = {
        {"a plain file", Path("plain"), Failure::None, text, ""},
        {"an empty file", Path("empty"), Failure::None, {}, ""},
        {"a link to a plain file", Link("link", Path("plain")), Failure::None, text, ""},
        {"a file of the cap's size", Path("at-cap"), Failure::None, QByteArray(64, 'x'), ""},
        {"nothing", Path("missing"), Failure::Missing, {}, "不存在"},
        {"a link to nothing", Link("dangling", Path("gone")), Failure::Missing, {}, "不存在"},
        {"a file one byte over the cap", Path("over-cap"), Failure::TooLarge, {}, "太大（超过 64 字节）"},
        {"a link to a file over the cap", Link("big-link", Path("over-cap")), Failure::TooLarge, {}, "太大"},
        {"a folder", Path("folder"), Failure::NotPlainFile, {}, "是文件夹"},
        {"a FIFO", Fifo("fifo"), Failure::NotPlainFile, {}, "是管道"},
        {"a link to a FIFO", Link("fifo-link", Path("fifo")), Failure::NotPlainFile, {}, "是管道"},
        {"a link to /dev/zero", Link("zero", QStringLiteral("/dev/zero")), Failure::NotPlainFile, {}, "是设备"},
        {"a socket", Socket("socket"), Failure::NotPlainFile, {}, "是套接字"},
        {"a path through a plain file", Path("plain") + QStringLiteral("/x"), Failure::Missing, {}, "不存在"},
        {"a link in a loop", Link("loop", Path("loop")), Failure::Unreadable, {}, "链接层层相套"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeptFile::ReadResult read = KeptFile::Read(c.path, 64);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.bytes, c.bytes);
        if (c.failure == Failure::None) {
            EXPECT_TRUE(read.error.isEmpty());
        } else {
            EXPECT_TRUE(read.error.contains(c.path)) << read.error.toStdString();
            EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
        }
    }
}

TEST_F(KeptFileTest, AFileWithoutReadPermissionIsUnreadable)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file: a missing read permission cannot be tried";
    Put(Path("secret"), "x");
    ASSERT_TRUE(QFile::setPermissions(Path("secret"), QFileDevice::WriteOwner));
    const KeptFile::ReadResult read = KeptFile::Read(Path("secret"));
    EXPECT_EQ(read.failure, Failure::Unreadable);
    EXPECT_TRUE(read.error.contains(QStringLiteral("没有权限"))) << read.error.toStdString();
}

TEST_F(KeptFileTest, AWriteMakesTheFolderAndLeavesNothingBeside)
{
    const QString path = Path("state/qingchuan-clock/jobs.json");
    EXPECT_EQ(KeptFile::Write(path, "first"), QString());
    EXPECT_EQ(Bytes(path), "first");
    EXPECT_EQ(ModeOf(path) & 07777, 0600u) << "a first file is the user's alone";
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"jobs.json"});

    // A rewrite keeps the permissions the file has.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_EQ(KeptFile::Write(path, "second"), QString());
    EXPECT_EQ(Bytes(path), "second");
    EXPECT_EQ(ModeOf(path) & 07777, 0640u);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"jobs.json"});
}

TEST_F(KeptFileTest, AWriteThroughALinkReplacesTheFileItPointsToAndKeepsTheLink)
{
    Put(Path("real.json"), "old");
    const QString link = Link("jobs.json", Path("real.json"));
    EXPECT_EQ(KeptFile::Write(link, "new"), QString());
    EXPECT_TRUE(S_ISLNK(ModeOf(link, false)));
    EXPECT_EQ(Bytes(Path("real.json")), "new");
}

TEST_F(KeptFileTest, NothingIsWrittenOverAFolderFifoOrDevice)
{
    const Watchdog watchdog;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString cases[] = {Path("folder"), Fifo("fifo"), Link("fifo-link", Path("fifo")),
                             Link("null", QStringLiteral("/dev/null"))};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        const mode_t before = ModeOf(path, false);
        const QString error = KeptFile::Write(path, "{}");
        EXPECT_TRUE(error.contains(QStringLiteral("不是普通文件"))) << error.toStdString();
        EXPECT_EQ(ModeOf(path, false), before) << "left as it was";
    }
    EXPECT_EQ(Entries().size(), 4) << Entries().join(' ').toStdString();
}

TEST_F(KeptFileTest, AWriteBrokenOffLeavesTheOldFileWholeAndNothingBeside)
{
    const QString path = Path("jobs.json");
    ASSERT_EQ(KeptFile::Write(path, "the jobs armed before"), QString());
    bool called = false;
    const QString error = KeptFile::Write(path, "new jobs that never get written whole", [&] {
        called = true;
        return false;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Bytes(path), "the jobs armed before");
    EXPECT_EQ(Entries(), QStringList{"jobs.json"});
}

TEST_F(KeptFileTest, OnlyAPlainFileOrALinkToOneIsSetAside)
{
    const Watchdog watchdog;
    Put(Path("bad"), "junk");
    EXPECT_TRUE(KeptFile::SetAside(Path("bad"), Path("bad.aside")));
    EXPECT_EQ(Bytes(Path("bad.aside")), "junk");
    EXPECT_FALSE(QFileInfo::exists(Path("bad")));

    // The link moves; what it points to stays where it is.
    Put(Path("target"), "big");
    Link("link", Path("target"));
    EXPECT_TRUE(KeptFile::SetAside(Path("link"), Path("link.aside")));
    EXPECT_TRUE(S_ISLNK(ModeOf(Path("link.aside"), false)));
    EXPECT_EQ(Bytes(Path("target")), "big");

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const QString& path :
         {Path("folder"), Fifo("fifo"), Link("zero", QStringLiteral("/dev/zero")), Path("missing")}) {
        SCOPED_TRACE(path.toStdString());
        const mode_t before = ModeOf(path, false);
        EXPECT_FALSE(KeptFile::SetAside(path, path + QStringLiteral(".aside")));
        EXPECT_EQ(ModeOf(path, false), before);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".aside")));
    }
}

// Runs `work` as an ordinary user (nobody) in a child process when the tests
// run as root, who reads any file; gives what it answered.
QByteArray AsOrdinaryUser(const std::function<QByteArray()>& work)
{
    if (::geteuid() != 0) return work();
    int pipe[2];
    if (::pipe(pipe) != 0) return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        const QByteArray answer = work();
        const char* data = answer.constData();
        for (qsizetype left = answer.size(); left > 0;) {
            const ssize_t n = ::write(pipe[1], data, static_cast<size_t>(left));
            if (n <= 0) ::_exit(3);
            data += n;
            left -= n;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "<the child failed>";
    return answer;
}

// A kept file read but not understood is set aside; one that could not be
// read at all (no permission) may be whole: it stays, and is not written over.
TEST_F(KeptFileTest, OnlyAFileReadAndNotUnderstoodIsSetAside)
{
    const DateTime now = EncodeDate(2026, 12, 17) + EncodeTime(9, 30, 5);
    const QString junk = Path("junk.json");
    Put(junk, "not the program's");
    plat::KeptDocument notUnderstood(junk);
    const auto aside = notUnderstood.Read([](const QByteArray&) { return false; }, now);
    EXPECT_EQ(aside.outcome, plat::KeptDocument::Outcome::Unreadable);
    EXPECT_EQ(aside.keptAs, junk + QStringLiteral(".bad-20261217-093005"));
    EXPECT_EQ(Bytes(aside.keptAs), "not the program's");
    EXPECT_TRUE(notUnderstood.Writable());

    // The folder lets the ordinary user rename the file: only the rule keeps
    // it in place.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = Path("jobs.json");
    Put(path, R"({"jobs": ["armed"]})");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    const QStringList answer =
        QString::fromUtf8(AsOrdinaryUser([&] {
            plat::KeptDocument kept(path);
            bool offered = false;
            const auto read = kept.Read([&](const QByteArray&) { return offered = true; }, now);
            return QStringList{QString::number(int(read.outcome)),
                               offered ? QStringLiteral("offered") : QStringLiteral("not offered"),
                               read.keptAs.isEmpty() ? QStringLiteral("in place") : read.keptAs,
                               read.problem,
                               kept.Writable() ? QStringLiteral("writable") : QStringLiteral("kept"),
                               kept.Write("{}")}
                .join(QLatin1Char('\n'))
                .toUtf8();
        })).split(QLatin1Char('\n'));
    ASSERT_EQ(answer.size(), 6) << answer.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answer[0], QString::number(int(plat::KeptDocument::Outcome::Unreadable)));
    EXPECT_EQ(answer[1], QStringLiteral("not offered"));
    EXPECT_EQ(answer[2], QStringLiteral("in place"));
    EXPECT_EQ(answer[3], QStringLiteral("“%1”无法读取（没有权限）").arg(path));
    EXPECT_EQ(answer[4], QStringLiteral("kept"));
    EXPECT_FALSE(answer[5].isEmpty()) << "a write is refused";

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(Bytes(path), R"({"jobs": ["armed"]})");
    EXPECT_EQ(Entries(), (QStringList{"jobs.json", "junk.json.bad-20261217-093005"}));
}

// A folder that cannot be made says why, and which folder on the way is none.
TEST_F(KeptFileTest, AFolderThatCannotBeMadeSaysWhy)
{
    Put(Path("state"), "a plain file where the state folder belongs");
    const QString inside = Path("state") + QStringLiteral("/qingchuan-clock/jobs.json");
    EXPECT_EQ(KeptFile::Write(inside, "{}"),
              QStringLiteral("无法建立文件夹“%1”（“%2”不是文件夹）").arg(QFileInfo(inside).path(), Path("state")));

    Put(Path("qingchuan-clock"), "a plain file where the folder belongs");
    const QString own = Path("qingchuan-clock") + QStringLiteral("/jobs.json");
    EXPECT_EQ(KeptFile::Write(own, "{}"),
              QStringLiteral("无法建立文件夹“%1”（已有同名的文件）").arg(Path("qingchuan-clock")));

    // Without the right to make it, the system's reason.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("closed")));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("closed")).constData(), 0555), 0);
    const QString closed = Path("closed") + QStringLiteral("/qingchuan-clock");
    const QByteArray answer =
        AsOrdinaryUser([&] { return KeptFile::Write(closed + QStringLiteral("/jobs.json"), "{}").toUtf8(); });
    EXPECT_EQ(QString::fromUtf8(answer), QStringLiteral("无法建立文件夹“%1”（没有权限）").arg(closed));
    ::chmod(QFile::encodeName(Path("closed")).constData(), 0700);
}

// A small tmpfs, mounted for one test and filled to the last page.
class FullDisk : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "): the full disk needs root, as in CI";
        mounted_ = true;
    }
    void TearDown() override
    {
        if (mounted_) ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    // Fills the file system: a filler file grows until the disk is full.
    void Fill()
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
    }
    void Unfill() { ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("filler")))); }

    QTemporaryDir dir;
    bool mounted_ = false;
};

TEST_F(FullDisk, AWriteOnAFullDiskSaysSoAndLeavesTheOldFileWhole)
{
    const QString path = dir.filePath(QStringLiteral("jobs.json"));
    const QByteArray before(532, 'j');
    ASSERT_EQ(KeptFile::Write(path, before), QString());
    Fill();

    const QString error = KeptFile::Write(path, QByteArray(600, 'n'));
    EXPECT_EQ(error, QStringLiteral("磁盘已满"));
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "jobs.json"}))
        << "the temporary file is gone";

    // With room again the same write goes through.
    Unfill();
    EXPECT_EQ(KeptFile::Write(path, QByteArray(600, 'n')), QString());
    EXPECT_EQ(Bytes(path), QByteArray(600, 'n'));
}

// A record made while there was room is still written when there is none,
// and no file is made where there was none.
TEST_F(FullDisk, ARecordMadeBeforeTheDiskFilledIsStillWritten)
{
    const plat::InPlaceFile record(dir.filePath(QStringLiteral("jobs.taken")), 4096);
    ASSERT_EQ(record.Make(), QString());
    EXPECT_EQ(record.Read(), QByteArray());
    Fill();
    EXPECT_EQ(record.Write("launch fixed-time 2027-01-15\n"), QString());
    EXPECT_EQ(record.Write("launch fixed-time 2027-01-16\n"), QString());
    EXPECT_EQ(record.Read(), QByteArray("launch fixed-time 2027-01-16\n"));
    EXPECT_EQ(QFileInfo(record.Path()).size(), 4096);

    const plat::InPlaceFile never(dir.filePath(QStringLiteral("other.taken")), 4096);
    EXPECT_EQ(never.Make(), QStringLiteral("磁盘已满"));
    EXPECT_FALSE(never.Write("x").isEmpty());
    EXPECT_FALSE(QFile::exists(never.Path()) && QFileInfo(never.Path()).size() == 4096);
}

// A write broken off leaves the copy written before it whole; a copy that is
// not whole is never read; what is not a plain file is neither made nor
// written.
TEST(InPlaceFile, AWriteCutShortLeavesTheCopyBeforeIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record"));
    plat::InPlaceFile record(path, 256);
    ASSERT_EQ(record.Make(), QString());
    ASSERT_EQ(record.Write("first\n"), QString());
    ASSERT_EQ(record.Write("second\n"), QString());
    EXPECT_EQ(record.Read(), QByteArray("second\n"));
    // The third write goes over the first copy; cut short, it is not whole.
    QByteArray bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), 256);
    const qsizetype first = bytes.indexOf("first");
    ASSERT_LT(first, 128);
    bytes.replace(0, 7, "2 6 123");  // a newer number, a wrong checksum
    Put(path, bytes);
    EXPECT_EQ(record.Read(), QByteArray("second\n"));
    ASSERT_EQ(record.Write("third\n"), QString());
    EXPECT_EQ(record.Read(), QByteArray("third\n"));
    EXPECT_EQ(record.Write(QByteArray(200, 'x')), QStringLiteral("文件过大")) << "more than a copy's room";
    EXPECT_EQ(record.Read(), QByteArray("third\n"));

    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(plat::InPlaceFile(folder, 256).Make().isEmpty());
    EXPECT_FALSE(plat::InPlaceFile(folder, 256).Write("x").isEmpty());
    EXPECT_EQ(plat::InPlaceFile(folder, 256).Read(), QByteArray());
}

// The warning after saves: once while saving fails, again after a success.
TEST(SaveWarning, AFailureIsToldOnceUntilASaveSucceeds)
{
    plat::FakeServices fakes;
    plat::SaveWarning warning(QStringLiteral("定时任务"));
    const QString path = QStringLiteral("/home/li/.local/state/qingchuan-clock/jobs.json");
    warning.After(path, QString(), true);
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    warning.After(path, QStringLiteral("磁盘已满"), true);
    warning.After(path, QStringLiteral("磁盘已满"), true);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const auto& box = fakes.messageBox.shown[0];
    EXPECT_EQ(box.caption, QStringLiteral("提示"));
    EXPECT_EQ(box.icon, plat::MsgIcon::Warning);
    EXPECT_FALSE(box.waited);
    EXPECT_TRUE(box.text.contains(QStringLiteral("定时任务无法保存到“%1”：磁盘已满").arg(path)))
        << box.text.toStdString();
    EXPECT_TRUE(warning.Shown());

    warning.After(path, QString(), true);
    EXPECT_FALSE(warning.Shown());
    warning.After(path, QStringLiteral("没有权限"), true);
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_TRUE(fakes.messageBox.shown[1].text.contains(QStringLiteral("没有权限")));
}

// The warning promises the file saved before only where there is one.
TEST(SaveWarning, OnlyAFileThatIsThereIsPromisedBack)
{
    plat::FakeServices fakes;
    const QString path = QStringLiteral("/home/li/.local/state/qingchuan-clock/jobs.json");
    for (const bool earlierKept : {true, false}) {
        SCOPED_TRACE(earlierKept);
        plat::SaveWarning warning(QStringLiteral("定时任务"));
        warning.After(path, QStringLiteral("无法建立文件夹“/home/li/.local/state/qingchuan-clock”（已有同名的文件）"),
                      earlierKept);
        ASSERT_FALSE(fakes.messageBox.shown.empty());
        const QString text = fakes.messageBox.shown.back().text;
        EXPECT_TRUE(text.contains(QStringLiteral("（已有同名的文件）"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("原来保存的")), earlierKept) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("下次启动时不会恢复本次的定时任务")), !earlierKept)
            << text.toStdString();
    }
}

}  // namespace
