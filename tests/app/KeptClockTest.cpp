// The clock comes back as it was left: the face in use, hidden or shown, and
// where each window was dragged, on the same monitors. The restore rule over
// a table of layouts and places, the file's text, and the program ended and
// started again on the same state folder.
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/ClockSettings.h"
#include "tests/app/ProgramFixture.h"

namespace {

using app::Face;

const QSize kSquare(120, 120);
const QSize kRound(122, 122);
const QRect kPrimary(0, 0, 1024, 768);
const QRect kRight(1024, 0, 1280, 1024);
const QRect kLeft(-1280, 0, 1280, 1024);

// ---- the restore rule --------------------------------------------------------

struct PlaceCase {
    const char* what;
    std::vector<QRect> then;  // the monitors when the window was dropped
    QPoint dropped;
    QSize size;
    std::vector<QRect> now;  // the monitors at this start
    bool restored;
};

TEST(RestoreRule, KeptPlaceIsUsedOnTheSameMonitorsWhenTheWindowLiesWhollyOnOne)
{
    const PlaceCase cases[] = {
        {"one monitor, top left", {kPrimary}, {0, 0}, kSquare, {kPrimary}, true},
        {"one monitor, in the middle", {kPrimary}, {400, 300}, kSquare, {kPrimary}, true},
        {"one monitor, flush with the lower right corner", {kPrimary}, {904, 648}, kSquare, {kPrimary}, true},
        {"one pixel past the right edge", {kPrimary}, {905, 648}, kSquare, {kPrimary}, false},
        {"one pixel past the bottom edge", {kPrimary}, {904, 649}, kSquare, {kPrimary}, false},
        {"above the top edge", {kPrimary}, {100, -1}, kSquare, {kPrimary}, false},
        {"the round window is two pixels larger", {kPrimary}, {904, 648}, kRound, {kPrimary}, false},
        {"far off every monitor", {kPrimary}, {5000, 5000}, kSquare, {kPrimary}, false},
        {"second monitor, same layout", {kPrimary, kRight}, {2000, 800}, kSquare, {kPrimary, kRight}, true},
        {"same layout, monitors listed the other way round",
         {kPrimary, kRight},
         {2000, 800},
         kSquare,
         {kRight, kPrimary},
         true},
        {"across the seam of two monitors", {kPrimary, kRight}, {960, 300}, kSquare, {kPrimary, kRight}, false},
        {"monitor left of the primary, negative x", {kLeft, kPrimary}, {-1200, 50}, kSquare, {kLeft, kPrimary}, true},
        {"its monitor unplugged", {kPrimary, kRight}, {2000, 800}, kSquare, {kPrimary}, false},
        {"on the primary, another monitor unplugged", {kPrimary, kRight}, {100, 100}, kSquare, {kPrimary}, false},
        {"a monitor plugged in since", {kPrimary}, {100, 100}, kSquare, {kPrimary, kRight}, false},
        {"the primary's resolution changed", {kPrimary}, {100, 100}, kSquare, {QRect(0, 0, 1280, 1024)}, false},
        {"the monitors swapped sides",
         {kPrimary, QRect(1024, 0, 1024, 768)},
         {1100, 100},
         kSquare,
         {QRect(1024, 0, 1024, 768), QRect(0, 0, 1024, 768)},
         true},
    };
    for (const PlaceCase& c : cases) {
        const std::optional<QPoint> place = app::RestoredPlace(app::KeptPlace{c.dropped, c.then}, c.size, c.now);
        EXPECT_EQ(place.has_value(), c.restored) << c.what;
        if (place) EXPECT_EQ(*place, c.dropped) << c.what;
    }
    EXPECT_FALSE(app::RestoredPlace(std::nullopt, kSquare, {kPrimary})) << "never dragged";
}

TEST(RestoreRule, StartKeepsFaceAndVisibilityAndPlacesEachWindowByItsOwnPlace)
{
    app::KeptClock kept;
    kept.face = Face::Round;
    kept.hidden = true;
    kept.square = app::KeptPlace{{904, 648}, {kPrimary}};  // fits the square window only
    kept.round = app::KeptPlace{{904, 648}, {kPrimary}};
    EXPECT_EQ(app::StartFor(kept, {kPrimary}, kSquare, kRound),
              (app::StartState{Face::Round, true, QPoint(904, 648), std::nullopt}));
    // Nothing kept: the first start.
    EXPECT_EQ(app::StartFor({}, {kPrimary}, kSquare, kRound), app::StartState{});
}

// ---- the file's text -----------------------------------------------------------

TEST(ClockFile, WhatIsWrittenIsReadBack)
{
    app::KeptClock kept;
    EXPECT_EQ(app::ClockFromJson(app::ClockToJson(kept)), kept);
    kept.face = Face::Round;
    kept.hidden = true;
    kept.round = app::KeptPlace{{-1200, 37}, {kLeft, kPrimary}};
    EXPECT_EQ(app::ClockFromJson(app::ClockToJson(kept)), kept);
    kept.square = app::KeptPlace{{3, 4}, {kPrimary}};
    EXPECT_EQ(app::ClockFromJson(app::ClockToJson(kept)), kept);
}

TEST(ClockFile, AnythingButAWholeFileOfOursIsRefused)
{
    const QByteArray good = app::ClockToJson({Face::Round, false, app::KeptPlace{{10, 20}, {kPrimary}}, {}});
    ASSERT_TRUE(app::ClockFromJson(good));
    const auto edited = [&good](const char* from, const char* to) {
        QByteArray text = good;
        EXPECT_TRUE(text.contains(from)) << from;
        return text.replace(from, to);
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"junk", "\x01\x02not json at all"},
        {"cut short", good.left(good.size() / 2)},
        {"an array", "[1, 2]"},
        {"the jobs file", R"({"format": "qingchuan-clock jobs", "version": 1, "jobs": []})"},
        {"another program's", edited("qingchuan-clock clock", "someone else")},
        {"a later version", edited("\"version\": 1", "\"version\": 2")},
        {"no face", edited("\"face\": \"round\",", "")},
        {"an unknown face", edited("\"face\": \"round\"", "\"face\": \"oval\"")},
        {"hidden as text", edited("\"hidden\": false", "\"hidden\": \"no\"")},
        {"a place of an unknown window", edited("\"square\": {", "\"oval\": {")},
        {"a place without monitors", edited("\"monitors\": [", "\"screens\": [")},
        {"a fractional pixel", edited("\"x\": 10,", "\"x\": 10.5,")},
        {"a monitor of no width", edited("\"width\": 1024", "\"width\": 0")},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(app::ClockFromJson(text)) << what;
}

// ---- the program ended and started again ------------------------------------------

class KeptClock : public ProgramTest {
protected:
    QString FilePath() const { return stateDir.path() + QStringLiteral("/clock.json"); }

    // What the file holds now, as the next start reads it.
    app::KeptClock InFile() const
    {
        QFile file(FilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const auto kept = app::ClockFromJson(file.readAll());
        EXPECT_TRUE(kept);
        return kept.value_or(app::KeptClock{});
    }
    void WriteFile(const QByteArray& text)
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The program ends (退出软件, SIGTERM or a logout: nothing is written
    // then) and starts again as main() starts it.
    void Restart(bool tray = true)
    {
        StartAnew(stateDir.path());
        program->Menu().SetTrayCheck([tray] { return tray; });
        program->Menu().SetTrayWait(300);
        program->ShowAtStart();
    }

    // The windows of the program that are shown.
    QStringList Shown() const
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty()) names << w->objectName();
        names.sort();
        return names;
    }
    // Which face's item and which visibility item carry the mark.
    QString Marks()
    {
        QString marks;
        for (const char* name : {"N3", "N4", "N29", "N30"})
            if (Item(name)->isChecked()) marks += QString::fromLatin1(name) + QLatin1Char(' ');
        return marks.trimmed();
    }
    bool HoldsTimers(app::ClockWindow& holder, app::ClockWindow& other)
    {
        // A holder's timers run while it shows.
        return holder.HoldsTimers() && !other.HoldsTimers() &&
               TimerOf(holder, "Timer1")->Enabled() == holder.isVisible() && !TimerOf(other, "Timer1")->Enabled();
    }
};

TEST_F(KeptClock, FirstStartIsAsEverAndWritesNothingUntilTheUserChooses)
{
    Restart();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form1")});
    EXPECT_EQ(Square().pos(), QPoint(904, 618));
    EXPECT_EQ(Round().pos(), QPoint(902, 616));
    EXPECT_EQ(Marks(), QStringLiteral("N3 N29"));
    EXPECT_TRUE(HoldsTimers(Square(), Round()));
    EXPECT_FALSE(QFile::exists(FilePath()));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(KeptClock, RoundFaceDraggedComesBackRoundWhereItWasDropped)
{
    Choose("N4");
    EXPECT_EQ(InFile().face, Face::Round);
    Drag(Find(&Round(), "Image1"), -300, -200);
    EXPECT_EQ(Round().pos(), QPoint(602, 416));

    Restart();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form2")});
    EXPECT_EQ(Round().pos(), QPoint(602, 416));
    EXPECT_EQ(Square().pos(), QPoint(904, 618)) << "the square window was never dragged";
    EXPECT_EQ(Marks(), QStringLiteral("N4 N29"));
    EXPECT_TRUE(HoldsTimers(Round(), Square()));
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    // Back to the square face, which keeps its own place.
    Choose("N3");
    Drag(Find(&Square(), "Panel2"), -900, -600);
    Restart();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form1")});
    EXPECT_EQ(Square().pos(), QPoint(4, 18));
    EXPECT_EQ(Round().pos(), QPoint(602, 416));
}

TEST_F(KeptClock, APlaceIsKeptWhenTheDragEndsNotWhileItGoes)
{
    QWidget* dial = Find(&Square(), "Image1");
    fakes.desktop.cursor = {300, 300};
    Send(dial, QEvent::MouseButtonPress);
    fakes.desktop.cursor += QPoint(-50, -40);
    Send(dial, QEvent::MouseMove);
    EXPECT_FALSE(QFile::exists(FilePath())) << "written while dragging";
    Send(dial, QEvent::MouseButtonRelease);
    ASSERT_TRUE(InFile().square);
    EXPECT_EQ(InFile().square->topLeft, QPoint(854, 578));
    EXPECT_EQ(InFile().square->monitors, std::vector<QRect>{fakes.desktop.screen});

    // A click without movement changes nothing.
    const QByteArray before = [&] {
        QFile f(FilePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile::remove(FilePath());
    Send(dial, QEvent::MouseButtonPress);
    Send(dial, QEvent::MouseButtonRelease);
    EXPECT_FALSE(QFile::exists(FilePath()));
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(KeptClock, APlaceOffTheMonitorsOfThisStartGivesTheLowerRight)
{
    fakes.desktop.monitors = {kPrimary, kRight};
    Drag(Find(&Square(), "Image1"), 1200, 0);
    EXPECT_EQ(Square().pos(), QPoint(2104, 618));
    Restart();
    EXPECT_EQ(Square().pos(), QPoint(2104, 618)) << "the same two monitors";

    // The right monitor is gone.
    fakes.desktop.monitors.clear();
    Restart();
    EXPECT_EQ(Square().pos(), QPoint(904, 618));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form1")});
    // Not forgotten: with the monitor back, so is the place.
    fakes.desktop.monitors = {kPrimary, kRight};
    Restart();
    EXPECT_EQ(Square().pos(), QPoint(2104, 618));
}

TEST_F(KeptClock, AHiddenClockStartsHiddenAndHoldsTheTimers)
{
    Choose("N4");
    Choose("N30");
    EXPECT_TRUE(InFile().hidden);
    Restart();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(Marks(), QStringLiteral("N4 N30"));
    EXPECT_TRUE(HoldsTimers(Round(), Square()));
    QTest::qWait(500);
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "a tray shows the icon";

    // "显示时钟" brings back the round face, and that is kept.
    Choose("N29");
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form2")});
    EXPECT_FALSE(InFile().hidden);
}

TEST_F(KeptClock, AHiddenClockWithoutATraySaysOnceHowToBringItBack)
{
    Choose("N30");
    // A tray that comes up while the clock waits for one: nothing is said.
    bool tray = false;
    Restart(false);
    program->Menu().SetTrayCheck([&tray] { return tray; });
    QTest::qWait(100);
    tray = true;
    QTest::qWait(500);
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    // None comes up.
    Restart(false);
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "said before the wait for a tray was over";
    QTest::qWait(700);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("再次启动")));
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(KeptClock, ABadOrForeignFileIsSetAsideWithOneMessage)
{
    const QByteArray cases[] = {"junk \x01\x02", R"({"format": "someone else", "version": 1})"};
    for (const QByteArray& text : cases) {
        for (const QString& name : QDir(stateDir.path()).entryList(QDir::Files))
            QFile::remove(stateDir.path() + QLatin1Char('/') + name);
        WriteFile(text);
        Restart();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u) << text.constData();
        EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
        EXPECT_FALSE(fakes.messageBox.shown[0].waited);
        // As at the first start, and the file is kept beside for the user.
        EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form1")});
        EXPECT_EQ(Square().pos(), QPoint(904, 618));
        EXPECT_FALSE(QFile::exists(FilePath()));
        const QStringList bad = QDir(stateDir.path()).entryList({QStringLiteral("clock.json.bad-*")});
        ASSERT_EQ(bad.size(), 1);
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(bad[0]));
        QFile set(stateDir.path() + QLatin1Char('/') + bad[0]);
        ASSERT_TRUE(set.open(QIODevice::ReadOnly));
        EXPECT_EQ(set.readAll(), text);

        // The next choice is kept in a new file.
        Choose("N4");
        EXPECT_EQ(InFile().face, Face::Round);
        EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    }
}

TEST_F(KeptClock, AFolderThatCannotBeWrittenIsReportedOnceAndTheClockGoesOn)
{
    StartAnew(UnmakeableFolder());
    program->Menu().SetTrayCheck([] { return true; });
    program->ShowAtStart();
    Choose("N4");
    Drag(Find(&Round(), "Image1"), -10, -10);
    Choose("N3");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("无法保存")));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Form1")});
}

}  // namespace
