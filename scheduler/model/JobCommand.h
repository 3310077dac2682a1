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

// The armed jobs in `kept`, soonest first, one line each, fields separated by
// a tab: the job's id, its name (定时关机), its mode (倒计时, 定时, or 稍后提醒
// for a job put off), its next moment in local time ("2026-12-17
// 23:30:00"), its repeat (仅一次, 每天, …), and the reminder's text or the
// launch's program, tabs and line breaks made blanks (empty for the other
// kinds). One line saying so when nothing is armed.
QStringList ListLines(const KeptJobs& kept, const ZoneRules& zone);

}  // namespace sched
