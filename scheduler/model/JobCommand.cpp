#include "scheduler/model/JobCommand.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdint>

#include "platform/core/Errors.h"
#include "scheduler/model/Ticks.h"

namespace sched {
namespace {

using Command = CommandArguments::Command;

QString CommandName(Command command)
{
    switch (command) {
    case Command::Arm: return QStringLiteral("arm");
    case Command::Stop: return QStringLiteral("stop");
    case Command::List: return QStringLiteral("list");
    }
    return {};
}

// "--at 25:00: " and the complaint.
QString Complaint(const QString& option, const QString& value, const QString& what)
{
    return QStringLiteral("--%1 %2: %3").arg(option, value, what);
}

// "7:30" or "7:30:15": the hour, minute and second, each digits only.
std::optional<TimeOfDay> ReadAt(const QString& text, QString& complaint)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const bool digits = std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return !part.isEmpty() && part.size() <= 9 &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    if (parts.size() < 2 || parts.size() > 3 || !digits) {
        complaint =
            Complaint(QStringLiteral("at"), text,
                      QStringLiteral("时刻应写成 H:MM 或 H:MM:SS（如 7:30、23:05:30），时 0–23，分和秒 0–59。"));
        return std::nullopt;
    }
    try {
        return ReadTimeOfDay(parts[0], parts[1], parts.size() == 3 ? parts[2] : QStringLiteral("0"));
    } catch (const plat::EConvertError& e) {
        complaint = Complaint(QStringLiteral("at"), text, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// "2027-02-14": a real date, up to the lunar calendar's last.
std::optional<QDate> ReadOn(const QString& text, QString& complaint)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = form.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (date.isValid() && date.year() >= 1900 && date <= LastLunarDate()) return date;
    complaint = Complaint(QStringLiteral("on"), text,
                          QStringLiteral("日期应写成 YYYY-MM-DD（如 2027-02-14），是 1900-01-01 到 %1 之间的一天。")
                              .arg(LastLunarDate().toString(Qt::ISODate)));
    return std::nullopt;
}

// Digits only: a job's id, not a kind.
bool IsJobId(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QJsonObject RequestObject(const CommandArguments& arguments)
{
    QJsonObject request{{QStringLiteral("v"), kRequestVersion},
                        {QStringLiteral("command"), CommandName(arguments.command)}};
    if (arguments.command != Command::List) request.insert(QStringLiteral("kind"), arguments.kind);
    const auto put = [&request](const char* key, const std::optional<QString>& value) {
        if (value) request.insert(QLatin1String(key), *value);
    };
    put("in", arguments.in);
    put("at", arguments.at);
    put("on", arguments.on);
    put("repeat", arguments.repeat);
    put("text", arguments.text);
    put("program", arguments.program);
    return request;
}

std::variant<JobRequest, QString> ReadRequest(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("请求不是一个 JSON 对象。");
    const QJsonObject request = document.object();
    if (request.value(QStringLiteral("v")) != QJsonValue(kRequestVersion))
        return QStringLiteral("请求的版本不是 %1。").arg(kRequestVersion);

    JobRequest read;
    const QString command = request.value(QStringLiteral("command")).toString();
    QSet<QString> allowed{QStringLiteral("v"), QStringLiteral("command")};
    if (command == QLatin1String("list")) {
        read.command = Command::List;
    } else if (command == QLatin1String("stop")) {
        read.command = Command::Stop;
        allowed << QStringLiteral("kind");
    } else if (command == QLatin1String("arm")) {
        read.command = Command::Arm;
        allowed << QStringLiteral("kind") << QStringLiteral("in") << QStringLiteral("at") << QStringLiteral("on")
                << QStringLiteral("repeat") << QStringLiteral("text") << QStringLiteral("program");
    } else {
        return QStringLiteral("未知的请求“%1”：应为 arm、stop 或 list。").arg(command);
    }
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (!allowed.contains(it.key())) return QStringLiteral("--%1 不能与 --%2 一起使用。").arg(it.key(), command);
        if (it.key() != QLatin1String("v") && !it.value().isString())
            return QStringLiteral("请求字段“%1”应为文字。").arg(it.key());
    }
    if (read.command == Command::List) return read;

    const QString kind = request.value(QStringLiteral("kind")).toString();
    if (read.command == Command::Stop && IsJobId(kind)) {
        bool ok = false;
        read.id = kind.toInt(&ok);
        if (ok && read.id > 0) return read;
        return Complaint(command, kind, QStringLiteral("没有这个编号的定时任务（编号见 --list 每行的第一栏）。"));
    }
    const std::optional<JobKind> known = KindFromArgument(kind);
    if (!known)
        return Complaint(command, kind,
                         read.command == Command::Stop
                             ? QStringLiteral("应为任务的编号（见 --list），或 reminder、shutdown、alarm、launch。")
                             : QStringLiteral("任务应为 reminder、shutdown、alarm 或 launch。"));
    read.kind = *known;
    if (read.command == Command::Stop) return read;

    const auto field = [&request](const char* key) -> std::optional<QString> {
        const QJsonValue value = request.value(QLatin1String(key));
        if (value.isUndefined()) return std::nullopt;
        return value.toString();
    };
    const std::optional<QString> in = field("in"), at = field("at"), on = field("on"), repeat = field("repeat"),
                                 text = field("text"), program = field("program");
    if (in && at) return QStringLiteral("--in 与 --at 只能给一个。");
    if (!in && !at) return QStringLiteral("--arm 需要 --in MINUTES（倒计时）或 --at H:MM[:SS]（定时）。");
    if (repeat && !at) return QStringLiteral("--repeat 只用于 --at：倒计时不重复。");
    if (on && !at) return QStringLiteral("--on 只用于 --at：倒计时没有日期。");
    if (text && read.kind != JobKind::Reminder) return QStringLiteral("--text 只用于 --arm reminder。");
    if (program && read.kind != JobKind::Launch) return QStringLiteral("--program 只用于 --arm launch。");
    for (const auto& [name, value] : {std::pair{"text", &text}, std::pair{"program", &program}})
        if (*value && (*value)->toUtf8().size() > kMaxFieldBytes)
            return QStringLiteral("--%1 长于 %2 字节（给了 %3 字节）。")
                .arg(QLatin1String(name))
                .arg(kMaxFieldBytes)
                .arg((*value)->toUtf8().size());

    if (in) {
        try {
            read.job = ChosenJob::After(CountdownSeconds(*in));
        } catch (const plat::EConvertError& e) {
            return Complaint(QStringLiteral("in"), *in, QString::fromUtf8(e.what()));
        }
    } else {
        QString complaint;
        const std::optional<TimeOfDay> time = ReadAt(*at, complaint);
        if (!time) return complaint;
        Repeat chosen = Repeat::Once();
        if (repeat) {
            const std::optional<Repeat> parsed = ParseRepeat(*repeat);
            if (!parsed) return Complaint(QStringLiteral("repeat"), *repeat, QStringLiteral("应为 ") + RepeatSyntax());
            chosen = *parsed;
        }
        read.job = ChosenJob::At(*time, chosen);
        if (on) {
            const std::optional<QDate> date = ReadOn(*on, complaint);
            if (!date) return complaint;
            read.job.on = *date;
        }
    }
    // As the launch dialog: a program must be named, and is not examined further.
    if (read.kind == JobKind::Launch && (!program || program->isEmpty()))
        return QStringLiteral("--arm launch 需要 --program COMMAND：请选择一个要运行的程序。");
    read.job.programPath = program.value_or(QString());
    read.job.text = text.value_or(QString());
    return read;
}

QString VisibleText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || u == 0x85 || u == 0x2028 || u == 0x2029)
            shown += u' ';
        else if (u < 0x20)
            shown += QChar(char16_t(0x2400 + u));  // ␀ ␇ ␛ …
        else if (u == 0x7f)
            shown += QChar(char16_t(0x2421));  // ␡
        else if (u >= 0x80 && u < 0xa0)
            shown += QStringLiteral("<U+%1>").arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

namespace {

// One line of --list: the six fields, separated by a tab.
QString ListLine(const QString& id, JobKind kind, const QString& mode, const QString& moment, const QString& repeat,
                 const QString& extra)
{
    return QStringList{id, JobName(kind), mode, moment, repeat, extra}.join(QLatin1Char('\t'));
}

// The reminder's text or the launch's program, as a field.
QString PayloadField(const KeptJob& job)
{
    if (job.kind == JobKind::Reminder) return VisibleText(job.text);
    if (job.kind == JobKind::Launch) return VisibleText(job.programPath);
    return {};
}

QString RepeatField(const KeptJob& job)
{
    return RepeatName(job.mode == JobMode::Countdown ? Repeat::Once() : job.repeat);
}

// The lines of the armed jobs, soonest first; none when nothing is armed. A
// 工作日 job whose next run falls in a year without a schedule, and a lunar
// job on its last date, have a seventh field, the note (JobDateNote).
QStringList JobLines(const KeptJobs& kept, const ZoneRules& zone, const WorkingDayRule& workingDays)
{
    QStringList lines;
    for (const DueKeptJob& due : SoonestFirst(kept, zone)) {
        QString line =
            ListLine(QString::number(due.job->id), due.job->kind, HowTimedText(*due.job),
                     DateTimeText(LocalTimeOf(due.due, zone)), RepeatField(*due.job), PayloadField(*due.job));
        if (due.job->mode == JobMode::FixedTime)
            if (const QString note = JobDateNote(due.job->repeat, due.job->date, workingDays); !note.isEmpty())
                line += QLatin1Char('\t') + note;
        lines << line;
    }
    return lines;
}

QStringList OrNothingArmed(QStringList lines)
{
    if (lines.isEmpty()) lines << QStringLiteral("没有设定的定时任务。");
    return lines;
}

}  // namespace

QStringList ListLines(const KeptJobs& kept, const ZoneRules& zone, WallMoment now, const WorkingDayRule& workingDays)
{
    QStringList lines;
    // The shutdown counting its last minute is no armed job any more, and
    // still comes first: the power-off is less than a minute away.
    if (kept.lastMinute) {
        const std::int64_t leftMs = std::max<std::int64_t>(0, kept.lastMinute->ends.utcMs - now.utcMs);
        lines << ListLine(QStringLiteral("-"), JobKind::Shutdown,
                          QStringLiteral("正在倒数，还有 %1 秒").arg((leftMs + 999) / 1000),
                          DateTimeText(LocalTimeOf(kept.lastMinute->ends, zone)), RepeatName(Repeat::Once()), {});
    }
    return OrNothingArmed(lines + JobLines(kept, zone, workingDays));
}

NextStart AsNextStartFinds(const KeptJobs& kept, WallMoment now, const ZoneRules& zone,
                           const WorkingDayRule& workingDays)
{
    // The jobs as a start arms them, a countdown on a boot clock that reads
    // the wall clock, then the ticks the start runs at once.
    JobList jobs;
    jobs.SetNextId(kept.nextId);
    for (const KeptJob& k : kept.jobs) jobs.Add(JobOfKept(k, zone, 0));
    TickChanges due = TakeDueCountdowns(jobs, {now.utcMs}, now);
    const TickChanges fixed = TakeDueFixedTimes(jobs, now, zone, workingDays);
    due.insert(due.end(), fixed.begin(), fixed.end());

    NextStart start;
    start.interrupted = kept.lastMinute;
    start.armed = kept;
    start.armed.lastMinute.reset();
    start.armed.jobs.clear();
    for (const KeptJob& k : kept.jobs) {
        const Job* left = jobs.Find(k.id);
        if (!left) continue;
        KeptJob& armed = start.armed.jobs.emplace_back(k);
        if (k.mode == JobMode::FixedTime) {
            armed.date = left->date;
            armed.due = DueMoment(left->at, left->date, zone);
        }
    }
    for (const Occurrence& occurrence : due) {
        const auto it = std::find_if(kept.jobs.begin(), kept.jobs.end(),
                                     [&](const KeptJob& k) { return k.id == occurrence.job.id; });
        if (it == kept.jobs.end()) continue;
        auto past = std::find_if(start.past.begin(), start.past.end(),
                                 [&](const PastJob& p) { return p.job.id == occurrence.job.id; });
        if (past == start.past.end()) past = start.past.insert(start.past.end(), PastJob{*it});
        past->last = occurrence.due;
        (occurrence.runs ? past->runs : past->missed) += 1;
    }
    std::stable_sort(start.past.begin(), start.past.end(),
                     [](const PastJob& a, const PastJob& b) { return a.last < b.last; });
    return start;
}

QStringList ListLinesWithoutClock(const KeptJobs& kept, WallMoment now, const ZoneRules& zone,
                                  const WorkingDayRule& workingDays)
{
    const NextStart start = AsNextStartFinds(kept, now, zone, workingDays);
    QStringList lines;
    if (start.interrupted)
        lines << ListLine(QStringLiteral("-"), JobKind::Shutdown,
                          QStringLiteral("倒数被中断：下次启动时报告，不会关机"),
                          DateTimeText(LocalTimeOf(start.interrupted->due, zone)), RepeatName(Repeat::Once()), {});
    for (const PastJob& past : start.past) {
        QString what;
        if (past.missed == 0)
            what = QStringLiteral("已过：下次启动时立即执行");
        else if (past.runs == 0)
            what = past.missed == 1 ? QStringLiteral("已过：下次启动时报告错过")
                                    : QStringLiteral("已过：下次启动时报告错过 %1 次").arg(past.missed);
        else
            what = QStringLiteral("已过：下次启动时报告错过 %1 次，立即执行最近的一次").arg(past.missed);
        lines << ListLine(QString::number(past.job.id), past.job.kind, what, DateTimeText(LocalTimeOf(past.last, zone)),
                          RepeatField(past.job), PayloadField(past.job));
    }
    return OrNothingArmed(lines + JobLines(start.armed, zone, workingDays));
}

}  // namespace sched
