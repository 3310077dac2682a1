// Where the program looks for its sounds and its shutdown script: the
// program's folder, then the user's folder, then (sounds only) the installed
// data folder; what a look-up answers when the file is found nowhere, and how
// a sound player found nowhere says so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/desktop/ProgramFiles.h"
#include "platform/services/SoundPlayer.h"
#include "platform/services/fakes/FakeServices.h"

namespace {

using plat::ProgramFileKind;

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

TEST(ProgramFiles, TheUserFolderFollowsXdgConfigHomeOrElseTheHomeFolder)
{
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
    const QString fromHome = home.path() + QStringLiteral("/.config/qingchuan-clock");
    struct Case {
        std::optional<QByteArray> configHome;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("/srv/settings"), QStringLiteral("/srv/settings/qingchuan-clock")},
        {QByteArray("/srv/settings/"), QStringLiteral("/srv/settings/qingchuan-clock")},
        {std::nullopt, fromHome},
        {QByteArray(""), fromHome},
        {QByteArray("relative/settings"), fromHome},  // not absolute: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configHome ? c.configHome->constData() : "(unset)");
        const ScopedEnv configEnv("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(plat::UserConfigDir(), c.expected);
    }
}

TEST(ProgramFiles, TheStateFolderFollowsXdgStateHomeOrElseTheHomeFolder)
{
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
    const QString fromHome = home.path() + QStringLiteral("/.local/state/qingchuan-clock");
    struct Case {
        std::optional<QByteArray> stateHome;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("/srv/state"), QStringLiteral("/srv/state/qingchuan-clock")},
        {QByteArray("/srv/state/"), QStringLiteral("/srv/state/qingchuan-clock")},
        {std::nullopt, fromHome},
        {QByteArray(""), fromHome},
        {QByteArray("relative/state"), fromHome},  // not absolute: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateHome ? c.stateHome->constData() : "(unset)");
        const ScopedEnv stateEnv("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(plat::UserStateDir(), c.expected);
    }
}

TEST(ProgramFiles, ProgramFolderThenUserFolderThenForSoundsTheDataFolders)
{
    const ScopedEnv configEnv("XDG_CONFIG_HOME", QByteArray("/srv/settings"));
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString user = QStringLiteral("/srv/settings/qingchuan-clock");
    EXPECT_EQ(plat::LookupFolders(ProgramFileKind::Script), (QStringList{programDir, user}));

    const QStringList sound = plat::LookupFolders(ProgramFileKind::Sound);
    ASSERT_GE(sound.size(), 3);
    EXPECT_EQ(sound.mid(0, 2), (QStringList{programDir, user}));
    EXPECT_EQ(sound.mid(2), plat::DataDirs());
    // The data folder as seen from the program's folder comes first, so that
    // an installation moved to another prefix plays its own sounds; then the
    // folder the build installs to.
    EXPECT_EQ(plat::DataDirs().first(), QDir::cleanPath(programDir + QStringLiteral("/../share/qingchuan-clock")));
    EXPECT_EQ(plat::DataDirs().last(), plat::InstalledDataDir());
    EXPECT_TRUE(plat::InstalledDataDir().endsWith(QStringLiteral("/share/qingchuan-clock")))
        << plat::InstalledDataDir().toStdString();
}

// Three folders standing for the program's, the user's and the data folder.
class LookupOrder : public testing::Test {
protected:
    QString Folder(int i) const { return folders[i]->path(); }
    QStringList Folders() const { return {Folder(0), Folder(1), Folder(2)}; }
    std::unique_ptr<QTemporaryDir> folders[3] = {std::make_unique<QTemporaryDir>(), std::make_unique<QTemporaryDir>(),
                                                 std::make_unique<QTemporaryDir>()};
};

TEST_F(LookupOrder, TheFirstFolderThatHasTheFileWins)
{
    struct Case {
        const char* what;
        std::vector<int> holding;  // the folders that have the file
        int found;                 // index of the folder expected, -1 for none
    };
    const Case cases[] = {
        {"everywhere: the program's folder", {0, 1, 2}, 0},
        {"program and data folder", {0, 2}, 0},
        {"user and data folder: the user's", {1, 2}, 1},
        {"data folder only", {2}, 2},
        {"missing everywhere", {}, -1},
    };
    const QString name = QStringLiteral("call.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 3; ++i) QFile::remove(Folder(i) + QLatin1Char('/') + name);
        for (int i : c.holding) Touch(Folder(i) + QLatin1Char('/') + name);

        const plat::FileLookup lookup = plat::FindInFolders(name, Folders());
        EXPECT_EQ(lookup.Found(), c.found >= 0);
        EXPECT_EQ(lookup.path, c.found >= 0 ? Folder(c.found) + QStringLiteral("/call.wav") : QString());
        const int looked = c.found >= 0 ? c.found + 1 : 3;
        ASSERT_EQ(lookup.looked.size(), looked) << "looked in every folder up to the one that has it";
        for (int i = 0; i < looked; ++i) EXPECT_EQ(lookup.looked[i], Folder(i) + QStringLiteral("/call.wav"));
    }
}

TEST_F(LookupOrder, AFolderOfTheFilesNameIsNotTheFile)
{
    ASSERT_TRUE(QDir(Folder(0)).mkdir(QStringLiteral("down.bat")));
    Touch(Folder(1) + QStringLiteral("/down.bat"));
    EXPECT_EQ(plat::FindInFolders(QStringLiteral("down.bat"), Folders()).path, Folder(1) + QStringLiteral("/down.bat"));
}

TEST_F(LookupOrder, ExistenceCanBeAskedOfAnotherWitness)
{
    // As the shutdown action asks the shell service whether the script is there.
    const QString inUser = Folder(1) + QStringLiteral("/down.bat");
    QStringList asked;
    const plat::FileLookup lookup =
        plat::FindInFolders(QStringLiteral("down.bat"), Folders(), [&](const QString& path) {
            asked << path;
            return path == inUser;
        });
    EXPECT_EQ(lookup.path, inUser);
    EXPECT_EQ(asked, (QStringList{Folder(0) + QStringLiteral("/down.bat"), inUser}));
}

TEST(ProgramFiles, TheRealPlacesInTheirOrder)
{
    QTemporaryDir config;
    const ScopedEnv configEnv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString user = config.path() + QStringLiteral("/qingchuan-clock");
    ASSERT_TRUE(QDir().mkpath(user));
    // A name no installation has, put beside this test program for one case.
    const QString name = QStringLiteral("lookup-order-test-%1.wav").arg(QCoreApplication::applicationPid());
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    struct Removed {
        QString path;
        ~Removed() { QFile::remove(path); }
    } removed{beside};

    plat::FileLookup lookup = plat::FindProgramFile(name, ProgramFileKind::Sound);
    EXPECT_FALSE(lookup.Found());
    QStringList everywhere;
    for (const QString& folder : plat::LookupFolders(ProgramFileKind::Sound)) everywhere << folder + '/' + name;
    EXPECT_EQ(lookup.looked, everywhere) << "missing everywhere: every place was looked in";

    Touch(user + QLatin1Char('/') + name);
    EXPECT_EQ(plat::FindProgramFile(name, ProgramFileKind::Sound).path, user + QLatin1Char('/') + name);
    EXPECT_EQ(plat::FindProgramFile(name, ProgramFileKind::Script).path, user + QLatin1Char('/') + name);

    Touch(beside);
    lookup = plat::FindProgramFile(name, ProgramFileKind::Sound);
    EXPECT_EQ(lookup.path, beside) << "the program's folder comes before the user's";
    EXPECT_EQ(lookup.looked, QStringList{beside});
}

TEST(ProgramFiles, TheMessageTextQuotesEveryPlaceInOrder)
{
    plat::FileLookup lookup;
    lookup.looked = {QStringLiteral("/usr/bin/wake.wav"), QStringLiteral("/home/li/.config/qingchuan-clock/wake.wav")};
    EXPECT_EQ(lookup.LookedText(), QStringLiteral("“/usr/bin/wake.wav”、“/home/li/.config/qingchuan-clock/wake.wav”"));
}

// The sound player looks for its file at every opening: a file put in a
// place while the program runs is played at the next opening, one taken
// away is looked for again, and a message names the places looked in at
// that opening, no others.
TEST(ProgramFiles, ASoundIsLookedForAtEveryOpening)
{
    plat::FakeServices fakes;
    QTemporaryDir dir;
    const QStringList folders{dir.filePath(QStringLiteral("beside")), dir.filePath(QStringLiteral("user"))};
    for (const QString& folder : folders) ASSERT_TRUE(QDir().mkpath(folder));
    QStringList lookups;  // the folders of each look-up, as the program's folders would change
    QStringList current = folders;
    plat::SoundPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
    player.LookFor([&] {
        lookups << current.join(QLatin1Char(';'));
        return plat::FindInFolders(QStringLiteral("call.wav"), current);
    });
    plat::FakeSoundPlayer& fake = *fakes.sound.players.back();
    // Plays; the fake's opening fails unless the file is to be found.
    const auto play = [&](bool found) -> QString {
        fake.failOpen = !found;
        try {
            player.OpenAndPlay();
        } catch (const plat::ESoundError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    };

    // Found nowhere: the message names both places, in order.
    QString error = play(false);
    EXPECT_EQ(
        error,
        QStringLiteral("找不到声音文件 call.wav，找过：“%1/call.wav”、“%2/call.wav”。").arg(folders[0], folders[1]));
    EXPECT_EQ(player.FileName(), folders[0] + QStringLiteral("/call.wav"));

    // Put into the user's folder while the program runs: played at the next opening.
    Touch(folders[1] + QStringLiteral("/call.wav"));
    EXPECT_EQ(play(true), QString());
    EXPECT_EQ(player.FileName(), folders[1] + QStringLiteral("/call.wav"));
    EXPECT_EQ(fake.calls.mid(fake.calls.size() - 2), (QStringList{QStringLiteral("open"), QStringLiteral("play")}));

    // One beside the program comes first from then on.
    Touch(folders[0] + QStringLiteral("/call.wav"));
    EXPECT_EQ(play(true), QString());
    EXPECT_EQ(player.FileName(), folders[0] + QStringLiteral("/call.wav"));

    // Taken away again, and the places changed: the message names only the
    // places of this opening.
    ASSERT_TRUE(QFile::remove(folders[0] + QStringLiteral("/call.wav")));
    ASSERT_TRUE(QFile::remove(folders[1] + QStringLiteral("/call.wav")));
    current = {folders[1]};
    error = play(false);
    EXPECT_EQ(error, QStringLiteral("找不到声音文件 call.wav，找过：“%1/call.wav”。").arg(folders[1]));
    EXPECT_EQ(lookups.size(), 4) << "one look-up per opening";
}

// A file that is found but cannot be opened keeps the player's own complaint.
TEST(ProgramFiles, ASoundFoundButNotPlayableKeepsThePlayersComplaint)
{
    plat::FakeServices fakes;
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("wake.wav"));
    Touch(present);
    plat::SoundPlayer player(nullptr, QStringLiteral("MediaPlayer2"));
    player.LookFor([&] { return plat::FindInFolders(QStringLiteral("wake.wav"), {dir.path()}); });
    fakes.sound.players.back()->failOpen = true;
    try {
        player.OpenAndPlay();
        ADD_FAILURE() << "opening did not fail";
    } catch (const plat::ESoundError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("声音文件不存在：") + present);
    }
}

}  // namespace
