// Jobs on a chosen date and the repeats that take their day from it (每月,
// 每年, 农历每月, 农历每年) on the calendar engine's lunar dates: the next
// dates through months and years of every length, leap months, the
// calendar's end, summer time, a change of zone and the late rule; their
// names and written forms, the command line's --on, the kept file as this
// release and the previous one read it, and the dialogs' date.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QRegularExpression>

#include "scheduler/model/JobCodec.h"
#include "scheduler/model/JobCommand.h"
#include "scheduler/model/Ticks.h"
#include "scheduler/model/WallClock.h"
#include "tests/scheduler/DialogFixture.h"
#include "tests/scheduler/previous_release/PreviousReader.h"
#include "tests/support/HeldJobs.h"

namespace {

using sched::DayFacts;
using sched::JobKind;
using sched::Repeat;
using sched::TimeOfDay;
using sched::WallMoment;
using Kind = Repeat::Kind;

sched::ZoneRules FixedZone(int hours)
{
    return [hours](std::int64_t) { return hours * 3600; };
}

Repeat Day(Kind kind, int month, int day)
{
    return *Repeat::OnDay(kind, month, day);
}

// The dates a job first due on `first` comes on, as the ticks move it on:
// `count` of them at most, fewer where the repeat has no more.
QStringList Dates(const Repeat& repeat, QDate first, int count)
{
    const DayFacts facts;
    const auto zone = FixedZone(8);
    const TimeOfDay at{9, 0, 0};
    QStringList dates;
    std::optional<QDate> date = first;
    while (date && dates.size() < count) {
        dates << date->toString(Qt::ISODate);
        date = sched::NextDate(at, repeat, date->addDays(1), {sched::DueMoment(at, *date, zone).utcMs + 1000}, zone,
                               facts);
    }
    return dates;
}

TEST(DatedRepeats, EachRepeatOfADayThroughMonthsAndYearsOfEveryLength)
{
    struct Case {
        const char* what;
        Repeat repeat;
        QDate first;
        QStringList dates;
        bool ends = false;  // no date after these
    };
    const Case cases[] = {
        {"the 31st through a year: a shorter month's last day",
         Day(Kind::Monthly, 0, 31),
         {2027, 1, 31},
         {"2027-01-31", "2027-02-28", "2027-03-31", "2027-04-30", "2027-05-31", "2027-06-30", "2027-07-31",
          "2027-08-31", "2027-09-30", "2027-10-31", "2027-11-30", "2027-12-31", "2028-01-31", "2028-02-29"}},
        {"the 15th", Day(Kind::Monthly, 0, 15), {2027, 11, 15}, {"2027-11-15", "2027-12-15", "2028-01-15"}},
        {"2-29 on 2-28 in the common years",
         Day(Kind::Yearly, 2, 29),
         {2028, 2, 29},
         {"2028-02-29", "2029-02-28", "2030-02-28", "2031-02-28", "2032-02-29"}},
        {"2-14 every year", Day(Kind::Yearly, 2, 14), {2027, 2, 14}, {"2027-02-14", "2028-02-14", "2029-02-14"}},
        // 2024's 腊月 has 30 days, 正月 29 (二月初一 is 3-10), 二月 30 (三月初一
        // is 4-9).
        {"农历每月三十 across months of 30 and 29 days",
         Day(Kind::LunarMonthly, 0, 30),
         {2024, 2, 9},
         {"2024-02-09", "2024-03-09", "2024-04-08"}},
        {"农历每月初一", Day(Kind::LunarMonthly, 0, 1), {2024, 2, 10}, {"2024-02-10", "2024-03-10", "2024-04-09"}},
        // 2023 has a 闰二月 (from 3-22); the years after have none: 二月初一
        // is 2024-03-10, 2025-02-28, 2026-03-19.
        {"农历每年 from a leap month's day: the ordinary month's day in the years after",
         Day(Kind::LunarYearly, 2, 1),
         {2023, 3, 22},
         {"2023-03-22", "2024-03-10", "2025-02-28", "2026-03-19"}},
        // 除夕 2024 is 腊月三十 (2-9); 2025's and 2026's 腊月 have 29 days.
        {"农历每年腊月三十 on 廿九 of a short 腊月",
         Day(Kind::LunarYearly, 12, 30),
         {2024, 2, 9},
         {"2024-02-09", "2025-01-28", "2026-02-16"}},
        {"农历每年八月十五", Day(Kind::LunarYearly, 8, 15), {2026, 9, 25}, {"2026-09-25", "2027-09-15", "2028-10-03"}},
        {"a lunar repeat ends with the calendar: nothing after 2100",
         Day(Kind::LunarYearly, 8, 15),
         {2099, 9, 29},
         {"2099-09-29", "2100-09-18"},
         true},
        {"a monthly repeat goes on past 2100", Day(Kind::Monthly, 0, 1), {2100, 12, 1}, {"2100-12-01", "2101-01-01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Dates(c.repeat, c.first, int(c.dates.size()) + (c.ends ? 1 : 0)), c.dates);
    }
}

TEST(DatedRepeats, ALeapMonthYearRunsOnTheOrdinaryMonthOnlyOnceAYear)
{
    // 农历每年二月初一 chosen in 2022: in 2023 it runs on 二月初一 (2-20), not
    // again on 闰二月初一 (3-22).
    EXPECT_EQ(Dates(Day(Kind::LunarYearly, 2, 1), {2022, 3, 3}, 3),
              (QStringList{"2022-03-03", "2023-02-20", "2024-03-10"}));
}

TEST(DatedRepeats, TheDayIsTakenFromTheDateAndTheLunarFacts)
{
    const DayFacts facts;
    const auto lunar = facts.Lunar({2023, 3, 22});
    ASSERT_TRUE(lunar);
    EXPECT_EQ(*lunar, (sched::LunarDay{2, 1, true, 29}));
    EXPECT_EQ(sched::DateText({2023, 3, 22}, facts), QStringLiteral("2023-03-22 星期三 闰二月初一"));
    EXPECT_EQ(sched::DateText({2027, 2, 14}, facts), QStringLiteral("2027-02-14 星期日 正月初九"));
    EXPECT_EQ(facts.Lunar({2101, 1, 1}), std::nullopt);
    EXPECT_TRUE(facts.Lunar({2100, 12, 31}));
    struct Case {
        Kind kind;
        QDate date;
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {Kind::Monthly, {2027, 1, 31}, "每月 31 日", "monthly 31"},
        {Kind::Yearly, {2027, 2, 14}, "每年 2 月 14 日", "yearly 2-14"},
        {Kind::LunarMonthly, {2026, 2, 17}, "农历每月初一", "lunar-monthly 1"},
        {Kind::LunarYearly, {2026, 9, 25}, "农历每年八月十五", "lunar-yearly 8-15"},
        {Kind::LunarYearly, {2023, 3, 22}, "农历每年二月初一", "lunar-yearly 2-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::optional<Repeat> repeat = Repeat::OfKind(c.kind).WithDayOf(c.date, facts);
        ASSERT_TRUE(repeat);
        EXPECT_EQ(sched::RepeatName(*repeat), QString::fromUtf8(c.name));
        EXPECT_EQ(sched::RepeatArgument(*repeat), QString::fromLatin1(c.written));
        EXPECT_EQ(sched::ParseRepeat(QString::fromLatin1(c.written)), repeat);
    }
    EXPECT_EQ(Repeat::OfKind(Kind::LunarYearly).WithDayOf({2101, 1, 1}, facts), std::nullopt);
    // The words alone take the day later; a day out of range is refused.
    EXPECT_EQ(sched::ParseRepeat(u"lunar-yearly"), Repeat::OfKind(Kind::LunarYearly));
    for (const char* bad : {"monthly 32", "yearly 2-30", "lunar-monthly 31", "lunar-yearly 13-1", "monthly 1-2",
                            "yearly 14", "daily 3", "monthly x"})
        EXPECT_EQ(sched::ParseRepeat(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// Europe's rules, made up here: +1 h, +2 h from 2027-03-28 1:00 UTC (2:00
// local becomes 3:00) to 2027-10-31 1:00 UTC (3:00 becomes 2:00 again).
int SummerTime(std::int64_t utcSecond)
{
    constexpr std::int64_t begins = 1806195600, ends = 1824944400;
    return utcSecond >= begins && utcSecond < ends ? 7200 : 3600;
}

// The local times at which the job came, ticked every minute from `from`
// for `days` days.
QStringList Firings(sched::Job job, WallMoment from, int days, const sched::ZoneRules& zone)
{
    sched::JobList jobs;
    jobs.Add(job);
    QStringList fired;
    for (std::int64_t t = from.utcMs; t < from.utcMs + days * 86'400'000LL; t += 60'000)
        for (const sched::Occurrence& due : sched::TakeDueFixedTimes(jobs, {t}, zone, DayFacts())) {
            EXPECT_TRUE(due.runs);
            fired << sched::DateTimeText(sched::LocalTimeOf({t}, zone)).left(16);
        }
    return fired;
}

TEST(DatedRepeats, SummerTimeDaysAndAChangeOfZone)
{
    const sched::ZoneRules europe = SummerTime;
    ASSERT_EQ(SummerTime(1806195600 - 1), 3600);
    // 2:30 is skipped on 3-28: it runs when the skip ends, 3:00; it is shown
    // twice on 10-31: it runs once.
    EXPECT_EQ(Firings(AtTimeJob(JobKind::Alarm, {2, 30, 0}, Day(Kind::Monthly, 0, 28), {2027, 2, 28}),
                      sched::DueMoment({0, 0, 0}, {2027, 2, 27}, europe), 40, europe),
              (QStringList{"2027-02-28 02:30", "2027-03-28 03:00"}));
    EXPECT_EQ(Firings(AtTimeJob(JobKind::Alarm, {2, 30, 0}, Day(Kind::Yearly, 10, 31), {2027, 10, 31}),
                      sched::DueMoment({0, 0, 0}, {2027, 10, 30}, europe), 3, europe),
              (QStringList{"2027-10-31 02:30"}));
    // From +8 to +9 between two lunar months: 9:00 in the zone in force.
    const std::int64_t moved = sched::DueMoment({0, 0, 0}, {2024, 3, 1}, FixedZone(8)).utcMs / 1000;
    const sched::ZoneRules travelling = [moved](std::int64_t s) { return s < moved ? 8 * 3600 : 9 * 3600; };
    EXPECT_EQ(Firings(AtTimeJob(JobKind::Alarm, {9, 0, 0}, Day(Kind::LunarMonthly, 0, 30), {2024, 2, 9}),
                      sched::DueMoment({0, 0, 0}, {2024, 2, 9}, travelling), 31, travelling),
              (QStringList{"2024-02-09 09:00", "2024-03-09 09:00"}));
}

TEST(DatedRepeats, ADatedJobFoundLateRunsWithinAMinuteElseIsMissedAndMovesOn)
{
    const auto china = FixedZone(8);
    for (const auto& [lateSeconds, runs] : {std::pair{60, true}, std::pair{61, false}}) {
        SCOPED_TRACE(lateSeconds);
        sched::JobList jobs;
        jobs.Add(AtTimeJob(JobKind::Launch, {9, 0, 0}, Day(Kind::LunarYearly, 8, 15), {2026, 9, 25}));
        const WallMoment now{sched::DueMoment({9, 0, 0}, {2026, 9, 25}, china).utcMs + lateSeconds * 1000};
        const sched::TickChanges due = sched::TakeDueFixedTimes(jobs, now, china, DayFacts());
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0].runs, runs);
        EXPECT_TRUE(due[0].rearmed);
        EXPECT_EQ(jobs.All().at(0).date, QDate(2027, 9, 15));
    }
}

TEST(DatedRepeats, TheCalendarsDatesOfAJob)
{
    const DayFacts facts;
    const sched::Job monthly = AtTimeJob(JobKind::Reminder, {9, 0, 0}, Day(Kind::Monthly, 0, 31), {2027, 1, 31});
    EXPECT_EQ(sched::JobDates(monthly, {2027, 2, 1}, {2027, 4, 30}, facts),
              (std::vector<QDate>{{2027, 2, 28}, {2027, 3, 31}, {2027, 4, 30}}));
    const sched::Job once = AtTimeJob(JobKind::Reminder, {9, 0, 0}, Repeat::Once(), {2027, 2, 14});
    EXPECT_EQ(sched::JobDates(once, {2027, 2, 1}, {2027, 2, 28}, facts), (std::vector<QDate>{{2027, 2, 14}}));
    EXPECT_TRUE(sched::JobDates(once, {2027, 3, 1}, {2027, 3, 31}, facts).empty());
    const sched::Job lunar = AtTimeJob(JobKind::Alarm, {9, 0, 0}, Day(Kind::LunarYearly, 2, 1), {2023, 3, 22});
    EXPECT_EQ(sched::JobDates(lunar, {2023, 1, 1}, {2024, 12, 31}, facts),
              (std::vector<QDate>{{2023, 3, 22}, {2024, 3, 10}}))
        << "not the ordinary month's day before the first date";
    EXPECT_EQ(sched::JobDates(lunar, {2100, 1, 1}, {2101, 12, 31}, facts), (std::vector<QDate>{{2100, 3, 11}}));
}

TEST(DatedRepeats, TheCommandLinesOnAndRepeat)
{
    const auto request = [](const char* on, const char* repeat) {
        sched::CommandArguments a;
        a.command = sched::CommandArguments::Command::Arm;
        a.kind = QStringLiteral("launch");
        a.at = QStringLiteral("8:00");
        if (on) a.on = QString::fromLatin1(on);
        if (repeat) a.repeat = QString::fromLatin1(repeat);
        a.program = QStringLiteral("/bin/true");
        return sched::ReadRequest(QJsonDocument(sched::RequestObject(a)).toJson(QJsonDocument::Compact));
    };
    const auto read = request("2027-09-15", "lunar-yearly");
    ASSERT_TRUE(std::holds_alternative<sched::JobRequest>(read)) << std::get<QString>(read).toStdString();
    EXPECT_EQ(std::get<sched::JobRequest>(read).job.on, QDate(2027, 9, 15));
    EXPECT_EQ(std::get<sched::JobRequest>(read).job.repeat, Repeat::OfKind(Kind::LunarYearly));
    for (const char* bad : {"2027-2-14", "2027-02-30", "2101-01-01", "tomorrow", "2027-02-14 "}) {
        const auto refused = request(bad, nullptr);
        ASSERT_TRUE(std::holds_alternative<QString>(refused)) << bad;
        EXPECT_TRUE(std::get<QString>(refused).startsWith(QStringLiteral("--on %1: ").arg(QLatin1String(bad))))
            << std::get<QString>(refused).toStdString();
    }
    sched::CommandArguments countdown;
    countdown.command = sched::CommandArguments::Command::Arm;
    countdown.kind = QStringLiteral("alarm");
    countdown.in = QStringLiteral("5");
    countdown.on = QStringLiteral("2027-02-14");
    EXPECT_EQ(std::get<QString>(sched::ReadRequest(QJsonDocument(sched::RequestObject(countdown)).toJson())),
              QStringLiteral("--on 只用于 --at：倒计时没有日期。"));
    // The syntax named in a complaint is the table's.
    for (const char* word : {"monthly", "yearly", "lunar-monthly", "lunar-yearly"}) {
        EXPECT_TRUE(sched::RepeatSyntax().contains(QLatin1String(word))) << word;
        EXPECT_TRUE(sched::RepeatHelp().contains(QLatin1String(word))) << word;
    }
}

// The kept file holds the repeat's day; the release before this one (whose
// repeats are once, daily, workdays and weekday numbers) cannot read such a
// repeat, and the first releases (which know only "daily") find no "daily"
// for it: both skip the job and name it. A job of an old repeat on a chosen
// date is read by them as it is: its moment and date are the ones kept.
TEST(DatedRepeats, TheKeptFileAndTheReleasesBefore)
{
    const auto china = FixedZone(8);
    sched::KeptJobs kept;
    const auto add = [&](JobKind kind, Repeat repeat, QDate date) {
        sched::KeptJob job;
        job.kind = kind;
        job.mode = sched::JobMode::FixedTime;
        job.at = {8, 0, 0};
        job.repeat = repeat;
        job.date = date;
        job.due = sched::DueMoment(job.at, date, china);
        job.id = int(kept.jobs.size()) + 1;
        if (kind == JobKind::Launch) job.programPath = QStringLiteral("/bin/true");
        kept.jobs.push_back(job);
    };
    add(JobKind::Launch, Day(Kind::LunarYearly, 8, 15), {2027, 9, 15});
    add(JobKind::Alarm, Repeat::Once(), {2027, 2, 14});
    kept.nextId = 3;
    const QByteArray text = sched::JobsToJson(kept);
    EXPECT_EQ(sched::JobsFromJson(text, china), kept) << "this release reads back what it wrote";

    const QJsonObject root = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(root.value(QStringLiteral("version")).toInt(), 2);
    // The release before reads "list"; its repeats are these and no other.
    const QRegularExpression before(QStringLiteral("^(once|daily|workdays|[1-7][-1-7,]*)$"));
    for (const QJsonValue& job : root.value(QStringLiteral("list")).toArray()) {
        const QJsonObject o = job.toObject();
        const bool lunar = o.value(QStringLiteral("kind")) == QStringLiteral("launch");
        EXPECT_EQ(before.match(o.value(QStringLiteral("repeat")).toString()).hasMatch(), !lunar);
        EXPECT_EQ(o.contains(QStringLiteral("daily")), !lunar) << "no \"daily\" to fall back on";
    }
    QStringList skipped;
    const std::optional<previous::KeptJobs> first = previous::JobsFromJson(text, &skipped);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->jobs.size(), 1u);
    EXPECT_EQ(first->jobs[0].kind, previous::JobKind::Alarm);
    EXPECT_EQ(first->jobs[0].due.utcMs, sched::DueMoment({8, 0, 0}, {2027, 2, 14}, china).utcMs);
    EXPECT_EQ(skipped.size(), 1);
    EXPECT_TRUE(skipped.value(0).contains(QStringLiteral("定时开启"))) << skipped.join(u'|').toStdString();
}

class DatedDialogs : public DialogTest {};

// "在这天提醒…" opens the dialog with the day chosen: OK arms the job on that
// date; 农历每年 takes its lunar day; a day past the calendar's end cannot be
// chosen, and a moment gone is refused with its reason.
TEST_F(DatedDialogs, ADateChosenInTheDialogIsTheJobsFirstDate)
{
    fakes.clock.Set(2026, 9, 1, 10, 0, 0);
    reminderDialog.show();
    reminderDialog.ChooseDate({2027, 9, 15});
    auto* date = Find<QDateEdit>(&reminderDialog, "DateChoice");
    EXPECT_TRUE(Find<QRadioButton>(&reminderDialog, "RadioButton2")->isChecked());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_EQ(date->text(), QStringLiteral("2027-09-15"));
    EXPECT_EQ(Find<QLabel>(&reminderDialog, "DateFacts")->text(), QStringLiteral("周三 八月十五"));
    EXPECT_EQ(date->accessibleDescription(), QStringLiteral("2027-09-15 星期三 八月十五"));
    auto* repeat = Find<sched::RepeatPicker>(&reminderDialog, "CheckBox1");
    for (QAction* item : repeat->Menu()->actions())
        if (item->text() == QStringLiteral("农历每年八月十五")) item->trigger();
    EXPECT_EQ(repeat->Value(), Day(Kind::LunarYearly, 8, 15));
    Find<QComboBox>(&reminderDialog, "ComboBox2")->setEditText(QStringLiteral("8"));
    Find<QPlainTextEdit>(&reminderDialog, "Memo1")->setPlainText(QStringLiteral("妈妈生日"));
    Click(&reminderDialog, "Button1");
    ASSERT_EQ(scheduler.Jobs().Size(), 1);
    const sched::Job& job = scheduler.Jobs().All().front();
    EXPECT_EQ(job.date, QDate(2027, 9, 15));
    EXPECT_EQ(job.repeat, Day(Kind::LunarYearly, 8, 15));
    EXPECT_TRUE(fakes.messageBox.Texts().value(0).contains(
        QStringLiteral("重复：农历每年八月十五，直到停止。\n下次：2027-09-15 星期三 8:00:00（农历八月十五）")))
        << fakes.messageBox.Texts().join(u'|').toStdString();

    date->setDate({2101, 1, 1});
    EXPECT_EQ(date->date(), QDate(2100, 12, 31)) << "no later date can be chosen";

    // A date whose moment has gone is refused, saying so; nothing is armed.
    fakes.messageBox.shown.clear();
    alarmDialog.show();
    alarmDialog.ChooseDate({2026, 9, 1});
    Click(&alarmDialog, "Button1");
    EXPECT_EQ(scheduler.Jobs().Size(), 1);
    EXPECT_TRUE(fakes.messageBox.Texts().value(0).contains(QStringLiteral("所选的时刻 2026-09-01 0:00:00 已经过去")))
        << fakes.messageBox.Texts().join(u'|').toStdString();
    EXPECT_TRUE(alarmDialog.isVisible());
}

// Without a chosen date the date follows the time of day: today while the
// time is still ahead, else tomorrow.
TEST_F(DatedDialogs, TheDateFollowsTheTimeUntilChosen)
{
    fakes.clock.Set(2026, 9, 1, 10, 0, 0);
    alarmDialog.show();
    Find<QRadioButton>(&alarmDialog, "RadioButton2")->setChecked(true);
    Find<QComboBox>(&alarmDialog, "ComboBox2")->setEditText(QStringLiteral("11"));
    EXPECT_EQ(alarmDialog.ChosenDate(), QDate(2026, 9, 1));
    Find<QComboBox>(&alarmDialog, "ComboBox2")->setEditText(QStringLiteral("9"));
    EXPECT_EQ(alarmDialog.ChosenDate(), QDate(2026, 9, 2));
    Click(&alarmDialog, "Button1");
    ASSERT_EQ(scheduler.Jobs().Size(), 1);
    EXPECT_EQ(scheduler.Jobs().All().front().date, QDate(2026, 9, 2));
}

// A lunar job on the calendar's last year is armed and says it is the last.
TEST_F(DatedDialogs, ALunarRepeatAtTheCalendarsEndSaysItIsTheLast)
{
    fakes.clock.Set(2100, 9, 1, 10, 0, 0);
    const auto [message, armed] =
        sched::ArmAndDescribe(scheduler, JobKind::Alarm,
                              sched::ChosenJob::At({8, 0, 0}, Repeat::OfKind(Kind::LunarYearly)).OnDate({2100, 9, 18}));
    ASSERT_TRUE(armed.Armed()) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("这是最后一次"))) << message.toStdString();
    // The lists say it too: --list in a seventh field.
    const QStringList lines = sched::ListLines(scheduler.Kept(), scheduler.Zone(), {}, scheduler.WorkingDays());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral("\t最后一次：农历只算到 2100-12-31")))
        << lines.front().toStdString();
    // A lunar job with a later date, and one of another repeat on the
    // calendar's last day, get no note.
    const QDate october{2100, 10, 1};
    const std::optional<Repeat> monthly = Repeat::OfKind(Kind::LunarMonthly).WithDayOf(october, scheduler.Facts());
    ASSERT_TRUE(monthly);
    EXPECT_EQ(sched::JobDateNote(*monthly, october, scheduler.Facts()), QString());
    EXPECT_EQ(sched::JobDateNote(Repeat::Daily(), {2100, 12, 31}, scheduler.Facts()), QString());
    // From the day after, nothing comes: refused with the reason.
    const auto [refusal, none] = sched::ArmAndDescribe(
        scheduler, JobKind::Alarm,
        sched::ChosenJob::At({8, 0, 0}, Repeat::OfKind(Kind::LunarYearly)).OnDate({2100, 12, 31}));
    EXPECT_TRUE(none.Armed()) << "the day itself still comes";
    fakes.clock.Set(2100, 12, 31, 9, 0, 0);
    const auto [late, refused] = sched::ArmAndDescribe(
        scheduler, JobKind::Alarm,
        sched::ChosenJob::At({8, 0, 0}, Repeat::OfKind(Kind::LunarYearly)).OnDate({2100, 12, 31}));
    EXPECT_FALSE(refused.Armed());
    EXPECT_TRUE(late.contains(QStringLiteral("农历只算到"))) << late.toStdString();
    EXPECT_EQ(scheduler.Jobs().Size(), 2);
}

}  // namespace
