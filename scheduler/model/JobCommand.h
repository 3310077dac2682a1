#pragma once
// The timed jobs as the command line names them: the requests that arm,
// stop and list jobs (one line of JSON, sent to the running clock and
// checked the same way on both ends), and the lines of --list.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <variant>

#include "scheduler/model/JobCodec.h"
#include "scheduler/model/JobTexts.h"
#include "scheduler/model/Jobs.h"
#include "scheduler/model/Ticks.h"
#include "scheduler/model/WallClock.h"

namespace sched {

// The version a request carries in "v".
constexpr int kRequestVersion = 1;

// The longest reminder's text and launch's program a request takes, in
// UTF-8 bytes: with the fields' escaping a request always fits the running
// clock's limit on a line, so a value too long is refused before any clock
// is asked or started.
constexpr int kMaxFieldBytes = 8192;

// A request as the command line gives it: the option values as typed,
// before any check. Empty optionals are options not given.
struct CommandArguments {
    enum class Command { Arm, Stop, List };
    Command command = Command::List;
    QString kind;  // --arm KIND, --stop KIND or --stop ID
    std::optional<QString> in;
    std::optional<QString> at;
    std::optional<QString> on;
    std::optional<QString> repeat;
    std::optional<QString> text;
    std::optional<QString> program;
};

// The request object for `arguments`, values as typed.
QJsonObject RequestObject(const CommandArguments& arguments);

// A request read and checked: what to arm, stop or list.
struct JobRequest {
    CommandArguments::Command command = CommandArguments::Command::List;
    JobKind kind = JobKind::Reminder;
    JobId id = 0;   // --stop ID; 0 for --stop KIND
    ChosenJob job;  // --arm, with a reminder's text or a launch's program
};

// Reads one request line (JSON, without its newline) strictly: an object of
// the known version with only the fields its command takes, each a string.
// Every value gets the checks of the scheduling dialogs (minutes, hour,
// minute and second in range, a launch's program not empty, a text or
// program of at most kMaxFieldBytes), the date (--on, with --at only) the
// form YYYY-MM-DD of a real date up to LastLunarDate, and the repeat its
// syntax. Otherwise one line naming the option, the value and
// what is allowed.
std::variant<JobRequest, QString> ReadRequest(const QByteArray& line);

// `text` as one field of a line a terminal shows as it stands: tabs, line
// breaks and the line and paragraph separators become blanks; the other
// control characters are shown by their pictures (␀, ␇, ␛, ␡) or as
// <U+009B>, so that a text can neither end the line nor drive the terminal.
QString VisibleText(const QString& text);

// The lines of --list from a running clock: the armed jobs in `kept`,
// soonest first, one line each, fields separated by a tab: the job's id,
// its name (定时关机), its mode (倒计时, 定时, or 稍后提醒 for a job put off),
// its next moment in local time ("2026-12-17 23:30:00"), its repeat (仅一次,
// 每天, …), and the reminder's text or the launch's program (VisibleText;
// empty for the other kinds); a 工作日 job whose next run falls in a year
// `workingDays` knows no schedule for adds a seventh field, the note
// "2027 年调休安排未公布，按法定节日和周一至周五计算", and a lunar job on its
// last date "最后一次：农历只算到 2100-12-31". A shutdown counting its
// last minute comes first, id "-", mode "正在倒数，还有 42 秒" (the seconds left
// at `now`) and the moment of the power-off. One line saying so when nothing
// is armed.
QStringList ListLines(const KeptJobs& kept, const ZoneRules& zone, WallMoment now, const WorkingDayRule& workingDays);

// A kept job whose moment passed while no clock ran, as the next start
// finds it: the occurrences it reports missed and runs (at most one, the
// latest, when it is at most kMaxLateSeconds late), the latest moment;
// listed oldest first.
struct PastJob {
    KeptJob job;
    int missed = 0;
    int runs = 0;
    WallMoment last;
};

// What a start at `now` does with the kept jobs: the past ones as above, the
// jobs left armed (a repeating one at the next date its repeat admits), and
// the shutdown whose last minute was cut short, which it reports and never
// runs.
struct NextStart {
    std::vector<PastJob> past;
    KeptJobs armed;
    std::optional<KeptLastMinute> interrupted;
};
NextStart AsNextStartFinds(const KeptJobs& kept, WallMoment now, const ZoneRules& zone,
                           const WorkingDayRule& workingDays);

// The lines of --list with no clock running: first the shutdown whose last
// minute was cut short ("倒数被中断：…"), then a line for each past job with
// what the next start does with it ("已过：下次启动时立即执行", "已过：下次启动时
// 报告错过") and its latest past moment, then the jobs left armed as
// ListLines gives them.
QStringList ListLinesWithoutClock(const KeptJobs& kept, WallMoment now, const ZoneRules& zone,
                                  const WorkingDayRule& workingDays);

}  // namespace sched
