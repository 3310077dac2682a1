// The command line's requests, read strictly with the dialogs' checks, and
// the lines that show armed jobs in --list and on the clock's face.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

#include "scheduler/model/JobCommand.h"

namespace {

using sched::CommandArguments;
using sched::JobKind;
using sched::JobMode;
using Command = CommandArguments::Command;

// Local time is UTC + 8 hours, as in Beijing.
const sched::ZoneRules kBeijing = [](std::int64_t) { return 8 * 3600; };
const sched::WorkingDayRule kMondayToFriday = sched::WorkingDayRule::MondayToFriday();

sched::WallMoment Beijing(int y, int mo, int d, int h, int mi, int s)
{
    return {QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(8 * 3600)).toMSecsSinceEpoch()};
}

CommandArguments Arm(const char* kind)
{
    CommandArguments arguments;
    arguments.command = Command::Arm;
    arguments.kind = QString::fromUtf8(kind);
    return arguments;
}

std::variant<sched::JobRequest, QString> Read(const CommandArguments& arguments)
{
    return sched::ReadRequest(QJsonDocument(sched::RequestObject(arguments)).toJson(QJsonDocument::Compact));
}

TEST(JobCommand, GoodRequestsGiveTheJobTheDialogWouldArm)
{
    CommandArguments countdown = Arm("reminder");
    countdown.in = QStringLiteral("25");
    countdown.text = QStringLiteral("休息\n一下");
    auto read = Read(countdown);
    ASSERT_TRUE(std::holds_alternative<sched::JobRequest>(read)) << std::get<QString>(read).toStdString();
    auto request = std::get<sched::JobRequest>(read);
    EXPECT_EQ(request.command, Command::Arm);
    EXPECT_EQ(request.kind, JobKind::Reminder);
    EXPECT_EQ(request.job.mode, JobMode::Countdown);
    EXPECT_EQ(request.job.seconds, 25 * 60);
    EXPECT_EQ(request.job.text, QStringLiteral("休息\n一下"));

    // The longest text taken, of the characters that escape longest.
    countdown.text = QString(sched::kMaxFieldBytes, QChar(1));
    read = Read(countdown);
    ASSERT_TRUE(std::holds_alternative<sched::JobRequest>(read)) << std::get<QString>(read).toStdString();
    EXPECT_EQ(std::get<sched::JobRequest>(read).job.text, *countdown.text);

    struct Case {
        const char* at;
        const char* repeat;  // none when null
        sched::TimeOfDay time;
        sched::Repeat repeatRead;
    };
    const Case cases[] = {
        {"7:30", nullptr, {7, 30, 0}, sched::Repeat::Once()},
        {"23:05:30", "daily", {23, 5, 30}, sched::Repeat::Daily()},
        {"0:00:00", "workdays", {0, 0, 0}, sched::Repeat::Workdays()},
        {"07:00", "1-5", {7, 0, 0}, sched::Repeat::OnWeekdays(0x1f)},
        {"12:00", "once", {12, 0, 0}, sched::Repeat::Once()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        CommandArguments launch = Arm("launch");
        launch.at = QString::fromUtf8(c.at);
        if (c.repeat) launch.repeat = QString::fromUtf8(c.repeat);
        launch.program = QStringLiteral("/usr/bin/xterm -e top");
        read = Read(launch);
        ASSERT_TRUE(std::holds_alternative<sched::JobRequest>(read)) << std::get<QString>(read).toStdString();
        request = std::get<sched::JobRequest>(read);
        EXPECT_EQ(request.kind, JobKind::Launch);
        EXPECT_EQ(request.job.mode, JobMode::FixedTime);
        EXPECT_EQ(request.job.at, c.time);
        EXPECT_EQ(request.job.repeat, c.repeatRead);
        EXPECT_EQ(request.job.programPath, QStringLiteral("/usr/bin/xterm -e top"));
    }

    CommandArguments stop;
    stop.command = Command::Stop;
    stop.kind = QStringLiteral("shutdown");
    read = Read(stop);
    ASSERT_TRUE(std::holds_alternative<sched::JobRequest>(read));
    EXPECT_EQ(std::get<sched::JobRequest>(read).command, Command::Stop);
    EXPECT_EQ(std::get<sched::JobRequest>(read).kind, JobKind::Shutdown);
    read = Read(CommandArguments{});
    ASSERT_TRUE(std::holds_alternative<sched::JobRequest>(read));
    EXPECT_EQ(std::get<sched::JobRequest>(read).command, Command::List);
}

TEST(JobCommand, BadValuesAreRefusedNamingTheValueAndWhatIsAllowed)
{
    struct Case {
        const char* what;
        CommandArguments arguments;
        QStringList said;  // each must be in the complaint
    };
    const auto arm = [](const char* kind, std::optional<QString> in, std::optional<QString> at,
                        std::optional<QString> repeat = {}, std::optional<QString> text = {},
                        std::optional<QString> program = {}) {
        CommandArguments a = Arm(kind);
        a.in = in;
        a.at = at;
        a.repeat = repeat;
        a.text = text;
        a.program = program;
        return a;
    };
    const QString none;
    const Case cases[] = {
        {"hour 25", arm("alarm", {}, QStringLiteral("25:00")), {"--at 25:00", "时", "0 到 23"}},
        {"minute 60", arm("alarm", {}, QStringLiteral("7:60")), {"--at 7:60", "分", "0 到 59"}},
        {"second 60", arm("alarm", {}, QStringLiteral("7:00:60")), {"秒", "0 到 59"}},
        {"no minute", arm("alarm", {}, QStringLiteral("7")), {"--at 7", "H:MM"}},
        {"four parts", arm("alarm", {}, QStringLiteral("1:2:3:4")), {"H:MM"}},
        {"a sign", arm("alarm", {}, QStringLiteral("+7:00")), {"+7:00"}},
        {"blank", arm("alarm", {}, QStringLiteral("7: 00")), {"7: 00"}},
        {"negative countdown", arm("alarm", QStringLiteral("-5"), {}), {"--in -5", "0 到 35791394"}},
        {"letters", arm("alarm", QStringLiteral("ten"), {}), {"--in ten"}},
        {"too long", arm("alarm", QStringLiteral("35791395"), {}), {"35791395"}},
        {"unknown kind", arm("timer", QStringLiteral("5"), {}), {"--arm timer", "reminder", "launch"}},
        {"unknown repeat",
         arm("alarm", {}, QStringLiteral("7:00"), QStringLiteral("sometimes")),
         {"--repeat sometimes", "daily"}},
        {"weekday 8", arm("alarm", {}, QStringLiteral("7:00"), QStringLiteral("8")), {"--repeat 8"}},
        {"neither mode", arm("alarm", {}, {}), {"--in", "--at"}},
        {"both modes", arm("alarm", QStringLiteral("5"), QStringLiteral("7:00")), {"--in", "--at"}},
        {"repeat of a countdown", arm("alarm", QStringLiteral("5"), {}, QStringLiteral("daily")), {"--repeat"}},
        {"text of an alarm", arm("alarm", QStringLiteral("5"), {}, {}, QStringLiteral("x")), {"--text"}},
        {"program of a reminder", arm("reminder", QStringLiteral("5"), {}, {}, {}, QStringLiteral("x")), {"--program"}},
        {"launch without program", arm("launch", QStringLiteral("5"), {}), {"--program"}},
        {"launch with an empty program", arm("launch", QStringLiteral("5"), {}, {}, {}, none), {"--program"}},
        {"text too long",
         arm("reminder", QStringLiteral("5"), {}, {}, QString(sched::kMaxFieldBytes + 1, QLatin1Char('x'))),
         {"--text", "8192 字节", "8193"}},
        {"text too long in UTF-8",
         arm("reminder", QStringLiteral("5"), {}, {}, QString(2731, QChar(0x4F11))),
         {"--text", "8192 字节", "8193"}},
        {"program too long",
         arm("launch", QStringLiteral("5"), {}, {}, {}, QString(sched::kMaxFieldBytes + 1, QLatin1Char('p'))),
         {"--program", "8192 字节"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = Read(c.arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(read));
        const QString complaint = std::get<QString>(read);
        EXPECT_FALSE(complaint.contains(QLatin1Char('\n'))) << complaint.toStdString();
        for (const QString& word : c.said) EXPECT_TRUE(complaint.contains(word)) << complaint.toStdString();
    }
}

TEST(JobCommand, RequestsAreReadStrictly)
{
    const char* const lines[] = {
        "",
        "show",
        "junk{",
        "[1,2]",
        R"({"command":"list"})",
        R"({"v":2,"command":"list"})",
        R"({"v":"1","command":"list"})",
        R"({"v":1,"command":"format"})",
        R"({"v":1,"command":"list","kind":"alarm"})",
        R"({"v":1,"command":"stop","kind":"alarm","in":"5"})",
        R"({"v":1,"command":"arm","kind":"alarm","in":5})",
        R"({"v":1,"command":"arm","kind":"alarm","in":"5","extra":"x"})",
        R"({"v":1,"command":"stop"})",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(std::holds_alternative<QString>(sched::ReadRequest(QByteArray(line))));
    }
    EXPECT_TRUE(std::holds_alternative<sched::JobRequest>(
        sched::ReadRequest(R"({"v":1,"command":"arm","kind":"alarm","in":"5"})")));
}

// `payload` is a launch's program or a reminder's text.
sched::KeptJob Countdown(JobKind kind, sched::WallMoment due, const QString& payload = {}, int id = 0)
{
    sched::KeptJob job{kind, JobMode::Countdown, due, {}, {}, {}, {}, {}, false, id};
    (kind == JobKind::Reminder ? job.text : job.programPath) = payload;
    return job;
}

sched::KeptJob AtTime(JobKind kind, sched::TimeOfDay at, QDate date, sched::Repeat repeat, const QString& payload = {},
                      int id = 0)
{
    sched::KeptJob job{kind, JobMode::FixedTime, {}, at, repeat, date, {}, {}, false, id};
    (kind == JobKind::Reminder ? job.text : job.programPath) = payload;
    return job;
}

TEST(JobCommand, TheListIsSoonestFirstOneLineEachWithTabs)
{
    sched::KeptJobs kept;
    EXPECT_EQ(sched::ListLines(kept, kBeijing, {}, kMondayToFriday),
              QStringList{QStringLiteral("没有设定的定时任务。")});

    kept.jobs = {
        AtTime(JobKind::Shutdown, {23, 30, 0}, QDate(2026, 12, 17), sched::Repeat::Daily(), {}, 1),
        Countdown(JobKind::Reminder, Beijing(2026, 12, 17, 12, 40, 5), QStringLiteral("喝水\n休息"), 2),
        AtTime(JobKind::Launch, {7, 0, 0}, QDate(2026, 12, 18), sched::Repeat::OnWeekdays(0x1f),
               QStringLiteral("/usr/bin/tool\t--go"), 3),
        Countdown(JobKind::Alarm, Beijing(2026, 12, 17, 12, 45, 0), {}, 4),
        Countdown(JobKind::Reminder, Beijing(2026, 12, 17, 12, 45, 0), QStringLiteral("开会"), 12),
    };
    kept.jobs.back().putOff = true;
    const QStringList expected{
        QStringLiteral("2\t定时提醒\t倒计时\t2026-12-17 12:40:05\t仅一次\t喝水 休息"),
        QStringLiteral("4\t定时闹钟\t倒计时\t2026-12-17 12:45:00\t仅一次\t"),
        QStringLiteral("12\t定时提醒\t稍后提醒\t2026-12-17 12:45:00\t仅一次\t开会"),
        QStringLiteral("1\t定时关机\t定时\t2026-12-17 23:30:00\t每天\t"),
        QStringLiteral("3\t定时开启\t定时\t2026-12-18 07:00:00\t") +
            sched::RepeatName(sched::Repeat::OnWeekdays(0x1f)) + QStringLiteral("\t/usr/bin/tool --go"),
    };
    EXPECT_EQ(sched::ListLines(kept, kBeijing, {}, kMondayToFriday), expected);
}

TEST(JobCommand, ListedTextsCannotDriveTheTerminalNorEndTheLine)
{
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("喝水"), QStringLiteral("喝水")},
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a b c d")},
        {QStringLiteral("\x1b]0;title\x07"), QStringLiteral("␛]0;title␇")},
        {QString(QChar(0)) + QStringLiteral("after"), QStringLiteral("␀after")},
        {QStringLiteral("v\x0b"
                        "f\x0c") +
             QChar(0x85) + QChar(0x2028) + QChar(0x2029) + QStringLiteral("|"),
         QStringLiteral("v f    |")},
        {QStringLiteral("del\x7f"), QStringLiteral("del␡")},
        {QString(QChar(0x9b)) + QStringLiteral("2J"), QStringLiteral("<U+009B>2J")},
    };
    for (const Case& c : cases) EXPECT_EQ(sched::VisibleText(c.text), c.shown) << c.text.toStdString();

    sched::KeptJobs kept;
    kept.jobs = {Countdown(JobKind::Reminder, Beijing(2026, 12, 17, 12, 40, 5),
                           QStringLiteral("a") + QChar(0) + QStringLiteral("\x1b[2Jb"), 1),
                 Countdown(JobKind::Launch, Beijing(2026, 12, 17, 12, 41, 0), QStringLiteral("/bin/x\x1b"), 2)};
    EXPECT_EQ(sched::ListLines(kept, kBeijing, {}, kMondayToFriday),
              (QStringList{QStringLiteral("1\t定时提醒\t倒计时\t2026-12-17 12:40:05\t仅一次\ta␀␛[2Jb"),
                           QStringLiteral("2\t定时开启\t倒计时\t2026-12-17 12:41:00\t仅一次\t/bin/x␛")}));
}

TEST(JobCommand, AShutdownInItsLastMinuteIsListedFirstWithTheSecondsLeft)
{
    sched::KeptJobs kept;
    const sched::WallMoment due = Beijing(2026, 12, 17, 23, 30, 0);
    kept.lastMinute = sched::KeptLastMinute{due, {due.utcMs + 60'000}};
    EXPECT_EQ(sched::ListLines(kept, kBeijing, {due.utcMs + 17'500}, kMondayToFriday),
              QStringList{QStringLiteral("-\t定时关机\t正在倒数，还有 43 秒\t2026-12-17 23:31:00\t仅一次\t")});
    // A repeating shutdown counts its last minute and is armed for tomorrow.
    kept.jobs = {AtTime(JobKind::Shutdown, {23, 30, 0}, QDate(2026, 12, 18), sched::Repeat::Daily(), {}, 4)};
    EXPECT_EQ(sched::ListLines(kept, kBeijing, {due.utcMs + 59'000}, kMondayToFriday),
              (QStringList{QStringLiteral("-\t定时关机\t正在倒数，还有 1 秒\t2026-12-17 23:31:00\t仅一次\t"),
                           QStringLiteral("4\t定时关机\t定时\t2026-12-18 23:30:00\t每天\t")}));
}

TEST(JobCommand, WithoutAClockPastMomentsAreListedAsTheNextStartTreatsThem)
{
    const sched::WallMoment now = Beijing(2026, 12, 17, 12, 0, 0);
    const auto secondsAgo = [&](int s) { return sched::WallMoment{now.utcMs - s * 1000LL}; };
    sched::KeptJobs kept;
    kept.jobs = {
        Countdown(JobKind::Reminder, secondsAgo(30), QStringLiteral("刚过"), 1),
        Countdown(JobKind::Alarm, secondsAgo(600), {}, 2),
        AtTime(JobKind::Shutdown, {11, 59, 50}, QDate(2026, 12, 17), sched::Repeat::Once(), {}, 3),
        // Daily at 8:00 since the 15th: two days missed, armed for tomorrow.
        AtTime(JobKind::Launch, {8, 0, 0}, QDate(2026, 12, 15), sched::Repeat::Daily(), QStringLiteral("/bin/t"), 4),
        AtTime(JobKind::Alarm, {13, 0, 0}, QDate(2026, 12, 17), sched::Repeat::Once(), {}, 5),
    };
    const sched::WallMoment cut = Beijing(2026, 12, 17, 11, 0, 0);
    kept.lastMinute = sched::KeptLastMinute{cut, {cut.utcMs + 60'000}};
    const QStringList expected{
        QStringLiteral("-\t定时关机\t倒数被中断：下次启动时报告，不会关机\t2026-12-17 11:00:00\t仅一次\t"),
        QStringLiteral("4\t定时开启\t已过：下次启动时报告错过 3 次\t2026-12-17 08:00:00\t每天\t/bin/t"),
        QStringLiteral("2\t定时闹钟\t已过：下次启动时报告错过\t2026-12-17 11:50:00\t仅一次\t"),
        QStringLiteral("1\t定时提醒\t已过：下次启动时立即执行\t2026-12-17 11:59:30\t仅一次\t刚过"),
        QStringLiteral("3\t定时关机\t已过：下次启动时立即执行\t2026-12-17 11:59:50\t仅一次\t"),
        QStringLiteral("5\t定时闹钟\t定时\t2026-12-17 13:00:00\t仅一次\t"),
        QStringLiteral("4\t定时开启\t定时\t2026-12-18 08:00:00\t每天\t/bin/t"),
    };
    EXPECT_EQ(sched::ListLinesWithoutClock(kept, now, kBeijing, sched::WorkingDayRule::MondayToFriday()), expected);

    // The same jobs a minute before their moments: all armed as they stand.
    sched::KeptJobs ahead;
    ahead.jobs = {kept.jobs[0], kept.jobs[2]};
    EXPECT_EQ(sched::ListLinesWithoutClock(ahead, secondsAgo(90), kBeijing, sched::WorkingDayRule::MondayToFriday()),
              sched::ListLines(ahead, kBeijing, {}, kMondayToFriday));
}

// A 工作日 job whose next run falls in a year without a schedule has a
// seventh field, the note that says how that year counts; the six fields
// stay as they are, with a clock running and without one. The schedules
// are known up to 2026; 2027 counts Monday to Friday less its New Year's Day.
TEST(JobCommand, AWorkingDaysJobIntoAYearWithoutAScheduleHasTheNoteInASeventhField)
{
    const sched::WorkingDayRule scheduledTo2026{[](QDate d) { return d.dayOfWeek() <= 5 && d != QDate(2027, 1, 1); },
                                                [](int year) { return year <= 2026; }};
    const QString note = QStringLiteral("2027 年调休安排未公布，按法定节日和周一至周五计算");
    const sched::WallMoment now = Beijing(2026, 12, 31, 9, 0, 0);  // a Thursday
    sched::KeptJobs kept;
    kept.jobs = {
        AtTime(JobKind::Alarm, {7, 0, 0}, QDate(2027, 1, 4), sched::Repeat::Workdays(), {}, 1),
        AtTime(JobKind::Reminder, {17, 0, 0}, QDate(2026, 12, 31), sched::Repeat::Workdays(), QStringLiteral("下班"),
               2),
        AtTime(JobKind::Shutdown, {23, 0, 0}, QDate(2027, 1, 1), sched::Repeat::Daily(), {}, 3),
        Countdown(JobKind::Alarm, Beijing(2027, 1, 2, 9, 0, 0), {}, 5),
    };
    const QStringList expected{
        QStringLiteral("2\t定时提醒\t定时\t2026-12-31 17:00:00\t工作日\t下班"),
        QStringLiteral("3\t定时关机\t定时\t2027-01-01 23:00:00\t每天\t"),
        QStringLiteral("5\t定时闹钟\t倒计时\t2027-01-02 09:00:00\t仅一次\t"),
        QStringLiteral("1\t定时闹钟\t定时\t2027-01-04 07:00:00\t工作日\t\t") + note,
    };
    EXPECT_EQ(sched::ListLines(kept, kBeijing, now, scheduledTo2026), expected);
    // A year whose schedule is known has no note.
    const sched::WorkingDayRule scheduledTo2027{scheduledTo2026.isWorkingDay, [](int year) { return year <= 2027; }};
    EXPECT_EQ(sched::ListLines(kept, kBeijing, now, scheduledTo2027).last(),
              QStringLiteral("1\t定时闹钟\t定时\t2027-01-04 07:00:00\t工作日\t"));

    // No clock ran since the morning's run was due: the next start reports
    // it missed and arms the job past New Year's Day, into 2027.
    sched::KeptJobs missed;
    missed.jobs = {AtTime(JobKind::Launch, {7, 0, 0}, QDate(2026, 12, 31), sched::Repeat::Workdays(),
                          QStringLiteral("/bin/t"), 4)};
    EXPECT_EQ(sched::ListLinesWithoutClock(missed, now, kBeijing, scheduledTo2026),
              (QStringList{QStringLiteral("4\t定时开启\t已过：下次启动时报告错过\t2026-12-31 07:00:00\t工作日\t/bin/t"),
                           QStringLiteral("4\t定时开启\t定时\t2027-01-04 07:00:00\t工作日\t/bin/t\t") + note}));
}

TEST(JobCommand, TimeLeftIsRoundedUpToTheSecond)
{
    const sched::WallMoment now{1'000'000'000'000};
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    const Case cases[] = {
        {-5000, "不到 1 秒"},
        {0, "不到 1 秒"},
        {1, "1 秒"},
        {59'000, "59 秒"},
        {60'000, "1 分 0 秒"},
        {3'599'000, "59 分 59 秒"},
        {3'600'000, "1 小时 0 分"},
        {86'399'000, "23 小时 59 分"},
        {90'000'000, "1 天 1 小时"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sched::TimeLeftText(now, {now.utcMs + c.ms}), QString::fromUtf8(c.text)) << c.ms;
}

}  // namespace
