// The two clock windows: placement, face, hand ticks, the timer hand-over,
// the face and visibility commands, and exit.
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "tests/support/FormsFixture.h"

namespace {

using ClockWindows = FormsTest;

QImage Dial(app::TClockWindow* w)
{
    return w->Image1->Picture().copy();
}

TEST_F(ClockWindows, PlacedAtTheLowerRightOfTheWorkArea)
{
    // Work area 1024 x 738: a task bar of 30 pixels at the bottom.
    EXPECT_EQ(Form1->geometry(), QRect(904, 618, 120, 120));
    EXPECT_EQ(Form2->geometry(), QRect(902, 616, 122, 122));
}

TEST_F(ClockWindows, Layout)
{
    EXPECT_EQ(Form1->Panel2->geometry(), QRect(1, 1, 118, 15));
    EXPECT_EQ(Form1->Panel5->geometry(), QRect(1, 104, 118, 15));
    EXPECT_EQ(Form1->Panel3->geometry(), QRect(1, 16, 15, 88));
    EXPECT_EQ(Form1->Panel4->geometry(), QRect(1 + 103, 16, 15, 88));
    EXPECT_EQ(Form1->Panel2->Color(), PackedColor(16744448));
    EXPECT_EQ(Form1->Image1->geometry(), QRect(16, 16, 88, 88));
    EXPECT_EQ(Form2->Image1->mapTo(Form2, QPoint(0, 0)), QPoint(8, 8));
    EXPECT_EQ(Form2->Image1->size(), QSize(106, 106));
    // The round window's shape: the ellipse from (1, 1) to (120, 120).
    const QRegion shape = Form2->mask();
    EXPECT_TRUE(shape.contains(QPoint(60, 60)));
    EXPECT_TRUE(shape.contains(QPoint(60, 2)));
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_FALSE(shape.contains(QPoint(118, 118)));
}

TEST_F(ClockWindows, FaceColoursAndFirstTickLeavesTheFaceUnchanged)
{
    const QImage face = Dial(Form1);
    EXPECT_EQ(face.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(Dial(Form2).pixelColor(0, 50), ToQColor(kCream)) << "outline on the left column";
    EXPECT_EQ(Dial(Form2).pixelColor(50, 0), ToQColor(kCream)) << "outline on the top row";
    EXPECT_EQ(Dial(Form2).pixelColor(105, 50), QColor(Qt::white));

    // At 06:30:30 all hands point downwards: the first tick's erase of the
    // upward lines must leave the upper half exactly as painted.
    fakes.clock.Set(2010, 5, 1, 6, 30, 30);
    Form1->Timer1Timer();
    const QImage after = Dial(Form1);
    EXPECT_EQ(after.copy(0, 0, 88, 42), face.copy(0, 0, 88, 42));
    // The second hand, drawn last, points straight down.
    EXPECT_EQ(after.pixelColor(44, 60), QColor(Qt::red));
    EXPECT_EQ(after.pixelColor(42, 52), QColor(Qt::black)) << "hour hand towards half past six";
}

TEST_F(ClockWindows, ErasedHandsLeaveCreamTracesOnlyOnTheRoundDial)
{
    fakes.clock.Set(2010, 5, 1, 3, 0, 0);
    Form1->Timer1Timer();
    Form2->Timer1Timer();
    EXPECT_EQ(Dial(Form2).pixelColor(53, 20), QColor(Qt::red)) << "second hand drawn";
    fakes.clock.Set(2010, 5, 1, 3, 0, 1);
    Form1->Timer1Timer();
    Form2->Timer1Timer();
    EXPECT_EQ(Dial(Form2).pixelColor(53, 20), ToQColor(kCream));
    EXPECT_EQ(Dial(Form1).pixelColor(44, 17), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(Form2->FSecondAngle, 1 / 60.0 * 2 * M_PI);
}

TEST_F(ClockWindows, SoundFilesLieInTheProgramFolder)
{
    const QString dir = QCoreApplication::applicationDirPath() + QDir::separator();
    EXPECT_EQ(Form1->MediaPlayer1->FileName(), dir + "call.wav");
    EXPECT_EQ(Form1->MediaPlayer2->FileName(), dir + "wake.wav");
}

void ExpectTimerHolder(app::TClockWindow* holder, app::TClockWindow* other)
{
    EXPECT_TRUE(holder->Timer1->Enabled());
    EXPECT_TRUE(holder->Timer3->Enabled());
    EXPECT_TRUE(holder->Timer4->Enabled());
    for (plat::Timer* t : {other->Timer1, other->Timer2, other->Timer3, other->Timer4}) EXPECT_FALSE(t->Enabled());
}

TEST_F(ClockWindows, TimersBelongToTheWindowShownOrActivatedLast)
{
    ExpectTimerHolder(Form1, Form2);
    Form1->N4Click();
    ExpectTimerHolder(Form2, Form1);
    Form1->N3Click();
    ExpectTimerHolder(Form1, Form2);
    Form2->FormActivate();
    ExpectTimerHolder(Form2, Form1);
}

TEST_F(ClockWindows, ActivatingTheHolderAgainKeepsThePhase)
{
    QTest::qWait(300);
    const int before = Form1->Timer1->RemainingTime();
    Form1->FormActivate();
    EXPECT_LE(Form1->Timer1->RemainingTime(), before);
}

struct FaceCase {
    const char* commands;  // S square, R round, V show, H hide
    bool n3, n4, n29, n30;
    bool squareVisible, roundVisible;
    bool squareHoldsTimers;
};

class FaceCommands : public FormsTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceCommands, ChecksWindowsAndTimers)
{
    const FaceCase& c = GetParam();
    for (const char* p = c.commands; *p; ++p) {
        switch (*p) {
        case 'S': Form1->N3Click(); break;
        case 'R': Form1->N4Click(); break;
        case 'V': Form1->N29Click(); break;
        case 'H': Form1->N30Click(); break;
        }
    }
    EXPECT_EQ(Form1->N3->isChecked(), c.n3);
    EXPECT_EQ(Form1->N4->isChecked(), c.n4);
    EXPECT_EQ(Form1->N29->isChecked(), c.n29);
    EXPECT_EQ(Form1->N30->isChecked(), c.n30);
    EXPECT_EQ(Form1->isVisible(), c.squareVisible);
    EXPECT_EQ(Form2->isVisible(), c.roundVisible);
    if (c.squareHoldsTimers)
        ExpectTimerHolder(Form1, Form2);
    else
        ExpectTimerHolder(Form2, Form1);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FaceCommands,
    ::testing::Values(FaceCase{"", true, false, true, false, true, false, true},
                      FaceCase{"R", false, true, true, false, false, true, false},
                      FaceCase{"RS", true, false, true, false, true, false, true},
                      FaceCase{"H", true, false, false, true, false, false, true},
                      // A face command shows its window while "隐藏时钟" keeps its mark.
                      FaceCase{"HR", false, true, false, true, false, true, false},
                      FaceCase{"HRV", false, true, true, false, false, true, false},
                      FaceCase{"RH", false, true, false, true, false, false, false},
                      FaceCase{"RHV", false, true, true, false, false, true, false},
                      FaceCase{"RHS", true, false, false, true, true, false, true}));

TEST_F(ClockWindows, HiddenHolderKeepsDrawingHands)
{
    Form1->N30Click();
    ASSERT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form1->Timer1->Enabled());
    const QImage before = Dial(Form1);
    fakes.clock.Set(2010, 5, 1, 4, 20, 10);
    Form1->Timer1->Fire();
    EXPECT_NE(Dial(Form1), before);
}

TEST_F(ClockWindows, ExitEndsTheProgramAlsoWhileTheSquareWindowIsHidden)
{
    bool timedOut = false;
    QTimer::singleShot(0, [] {
        Form1->N4Click();
        Form1->N2->trigger();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(5000);
    app.Run();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form2->isVisible());
}

}  // namespace
