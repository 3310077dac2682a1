#include "scheduler/model/JobCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace sched {
namespace {

// Marks a file as this program's; a file without it is someone else's.
const QString kFormat = QStringLiteral("qingchuan-clock jobs");
// The version changes only when a reader of the previous one would misread
// the file. Fields added beside the known ones do not change it: a reader
// ignores the fields it does not know, so the previous release reads this
// one's file. The first version, of local times, is still read.
constexpr int kVersion = 2;

struct KindName {
    JobKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {JobKind::Reminder, "reminder"},
    {JobKind::Shutdown, "shutdown"},
    {JobKind::Alarm, "alarm"},
    {JobKind::Launch, "launch"},
};

QString NameOf(JobKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return QString::fromLatin1(k.name);
    return {};
}

QString NameOf(JobMode mode)
{
    return mode == JobMode::Countdown ? QStringLiteral("countdown") : QStringLiteral("fixed-time");
}

// A JSON number that is a whole number, as a 64-bit integer.
std::optional<std::int64_t> Whole(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || std::abs(d) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

std::optional<JobKind> KindOf(const QJsonObject& o)
{
    for (const KindName& k : kKindNames)
        if (o.value(QStringLiteral("kind")).toString() == QLatin1String(k.name)) return k.kind;
    return std::nullopt;
}

std::optional<JobMode> ModeOf(const QJsonValue& v)
{
    if (v == NameOf(JobMode::Countdown)) return JobMode::Countdown;
    if (v == NameOf(JobMode::FixedTime)) return JobMode::FixedTime;
    return std::nullopt;
}

// A job's name for the user, as far as the kept entry tells it.
QString JobLabel(int index, const QJsonObject& o)
{
    const QString name = QStringLiteral("第 %1 个任务").arg(index + 1);
    const auto kind = KindOf(o);
    const auto mode = ModeOf(o.value(QStringLiteral("mode")));
    if (!kind || !mode) return name;
    return name +
           QStringLiteral("（%1，%2）")
               .arg(JobName(*kind), *mode == JobMode::Countdown ? QStringLiteral("倒计时") : QStringLiteral("定时"));
}

std::optional<int> WholeIn(const QJsonValue& v, int low, int high)
{
    const auto n = Whole(v);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

// The time of day of a first-version key, hour × 10000 + minute × 100 + second.
std::optional<TimeOfDay> TimeOfKey(std::int64_t key)
{
    const TimeOfDay at{int(key / 10000), int(key / 100 % 100), int(key % 100)};
    if (key < 0 || at.hour > 23 || at.minute > 59 || at.second > 59) return std::nullopt;
    return at;
}

// The first version kept the wall clock as local time: milliseconds (a
// countdown's deadline) or whole seconds (a time-of-day job) since the date
// value's origin.
std::optional<DateTime> LocalTime(const QJsonValue& v, bool seconds)
{
    const auto n = Whole(v);
    if (!n || *n < 0) return std::nullopt;
    return seconds ? double(*n) / 86400.0 : double(*n) / 86400000.0;
}

std::optional<WallMoment> LocalMoment(const QJsonValue& v, bool seconds, const ZoneRules& zone)
{
    const auto local = LocalTime(v, seconds);
    if (!local) return std::nullopt;
    const auto n = *Whole(v);
    const WallMoment whole = MomentOf(seconds ? *local : double(n / 1000) / 86400.0, zone);
    return WallMoment{whole.utcMs + (seconds ? 0 : n % 1000)};
}

QDate DateOfValue(DateTime local)
{
    int y, m, d;
    DecodeDate(local, y, m, d);
    return QDate(y, m, d);
}

// The local date on which `at` is due at `due` in `zone`, for a file that
// kept only the moment: of the dates around the one `due` shows, the one whose
// moment lies nearest, so that a zone changed since shifts no job by a day.
QDate DateOfMoment(TimeOfDay at, WallMoment due, const ZoneRules& zone)
{
    const QDate shown = LocalDateOf(due, zone);
    QDate best = shown;
    std::int64_t bestGap = -1;
    for (int shift : {0, -1, 1}) {
        const QDate date = shown.addDays(shift);
        const std::int64_t gap = std::abs(DueMoment(at, date, zone).utcMs - due.utcMs);
        if (bestGap < 0 || gap < bestGap) {
            best = date;
            bestGap = gap;
        }
    }
    return best;
}

std::optional<TimeOfDay> TimeOfDayOf(const QJsonValue& v)
{
    const QJsonObject at = v.toObject();
    const auto h = WholeIn(at.value(QStringLiteral("hour")), 0, 23);
    const auto m = WholeIn(at.value(QStringLiteral("minute")), 0, 59);
    const auto s = WholeIn(at.value(QStringLiteral("second")), 0, 59);
    if (!h || !m || !s) return std::nullopt;
    return TimeOfDay{*h, *m, *s};
}

// The repeat: "repeat" where it is understood, else the second version's
// "daily".
std::optional<Repeat> RepeatOf(const QJsonObject& o)
{
    if (const auto repeat = ParseRepeat(o.value(QStringLiteral("repeat")).toString())) return repeat;
    // A repeat of a later release is understood only where that release
    // also wrote "daily", which it does for a job run once or every day.
    const QJsonValue daily = o.value(QStringLiteral("daily"));
    if (!daily.isBool()) return std::nullopt;
    return daily.toBool() ? Repeat::Daily() : Repeat::Once();
}

bool ReadFirstVersion(const QJsonObject& o, KeptJob& job, const ZoneRules& zone)
{
    const bool countdown = job.mode == JobMode::Countdown;
    const auto armed = Whole(o.value(QStringLiteral("value")));
    if (!armed) return false;
    if (countdown) {
        if (*armed < 0 || *armed > kMaxCountdownMinutes * 60LL) return false;
        const auto due = LocalMoment(o.value(QStringLiteral("due")), false, zone);
        if (!due) return false;
        job.due = *due;
        return true;
    }
    const auto at = TimeOfKey(*armed);
    const auto local = LocalTime(o.value(QStringLiteral("due")), true);
    if (!at || !local) return false;
    job.at = *at;
    job.date = DateOfValue(*local);
    job.due = DueMoment(job.at, job.date, zone);
    return true;
}

bool ReadLaterVersion(const QJsonObject& o, KeptJob& job, const ZoneRules& zone)
{
    const auto due = Whole(o.value(QStringLiteral("dueUtcMs")));
    if (job.mode == JobMode::Countdown) {
        if (!due) return false;
        job.due = {*due};
        return true;
    }
    const auto at = TimeOfDayOf(o.value(QStringLiteral("at")));
    const auto repeat = RepeatOf(o);
    if (!at || !repeat) return false;
    job.at = *at;
    job.repeat = *repeat;
    // The local date where kept; a file that kept only the moment gives it
    // through the zone in force.
    const QDate date = QDate::fromString(o.value(QStringLiteral("date")).toString(), Qt::ISODate);
    if (date.isValid())
        job.date = date;
    else if (due)
        job.date = DateOfMoment(job.at, {*due}, zone);
    else
        return false;
    job.due = due ? WallMoment{*due} : DueMoment(job.at, job.date, zone);
    return true;
}

std::optional<KeptJob> JobFromJson(const QJsonValue& value, std::int64_t version, const ZoneRules& zone)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto kind = KindOf(o);
    const auto mode = ModeOf(o.value(QStringLiteral("mode")));
    if (!kind || !mode) return std::nullopt;
    KeptJob job;
    job.kind = *kind;
    job.mode = *mode;
    if (!(version == 1 ? ReadFirstVersion(o, job, zone) : ReadLaterVersion(o, job, zone))) return std::nullopt;
    if (job.kind == JobKind::Launch) {
        const QJsonValue path = o.value(QStringLiteral("program"));
        if (!path.isString() || path.toString().isEmpty()) return std::nullopt;
        job.programPath = path.toString();
    }
    return job;
}

const QString kFieldNames[] = {QStringLiteral("minutes"), QStringLiteral("hour"), QStringLiteral("minute"),
                               QStringLiteral("second"), QStringLiteral("program")};

QString* Field(DialogFields& fields, int i)
{
    QString* all[] = {&fields.minutes, &fields.hour, &fields.minute, &fields.second, &fields.programPath};
    return all[i];
}

QJsonObject DialogToJson(DialogFields fields)
{
    QJsonObject o{{QStringLiteral("mode"), fields.mode ? NameOf(*fields.mode) : QString()}};
    for (int i = 0; i < 5; ++i) o.insert(kFieldNames[i], *Field(fields, i));
    // "daily" for the previous release, which knows no other repeat.
    o.insert(QStringLiteral("daily"), fields.repeat == Repeat::Daily());
    o.insert(QStringLiteral("repeat"), RepeatArgument(fields.repeat));
    return o;
}

std::optional<DialogFields> DialogFromJson(const QJsonValue& value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    DialogFields fields;
    const QJsonValue mode = o.value(QStringLiteral("mode"));
    if (const auto known = ModeOf(mode))
        fields.mode = *known;
    else if (mode != QString())
        return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        const QJsonValue v = o.value(kFieldNames[i]);
        if (!v.isString()) return std::nullopt;
        *Field(fields, i) = v.toString();
    }
    fields.repeat = RepeatOf(o).value_or(Repeat::Once());
    return fields;
}

QJsonObject JobToJson(const KeptJob& job)
{
    QJsonObject o{
        {QStringLiteral("kind"), NameOf(job.kind)},
        {QStringLiteral("mode"), NameOf(job.mode)},
        {QStringLiteral("dueUtcMs"), static_cast<qint64>(job.due.utcMs)},
    };
    if (job.mode == JobMode::FixedTime) {
        o.insert(QStringLiteral("at"), QJsonObject{{QStringLiteral("hour"), job.at.hour},
                                                   {QStringLiteral("minute"), job.at.minute},
                                                   {QStringLiteral("second"), job.at.second}});
        // The previous release reads "daily" and runs the job at dueUtcMs;
        // it knows no other repeat, so a job of another repeat goes without
        // "daily": that release skips it and names it, rather than run it
        // on the wrong days.
        if (!job.repeat.Repeats() || job.repeat == Repeat::Daily())
            o.insert(QStringLiteral("daily"), job.repeat == Repeat::Daily());
        o.insert(QStringLiteral("repeat"), RepeatArgument(job.repeat));
        o.insert(QStringLiteral("date"), job.date.toString(Qt::ISODate));
    }
    if (job.kind == JobKind::Launch) o.insert(QStringLiteral("program"), job.programPath);
    return o;
}

}  // namespace

QByteArray JobsToJson(const KeptJobs& kept)
{
    QJsonArray jobs;
    for (const KeptJob& job : kept.jobs) jobs.append(JobToJson(job));
    QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("jobs"), jobs},
    };
    if (!kept.reminderText.isEmpty()) root.insert(QStringLiteral("reminderText"), kept.reminderText);
    if (const auto& minute = kept.lastMinute)
        root.insert(QStringLiteral("shutdownInLastMinute"),
                    QJsonObject{{QStringLiteral("dueUtcMs"), static_cast<qint64>(minute->due.utcMs)},
                                {QStringLiteral("endsUtcMs"), static_cast<qint64>(minute->ends.utcMs)}});
    QJsonObject dialogs;
    for (const KindName& k : kKindNames)
        if (const auto& fields = kept.dialogs[static_cast<std::size_t>(k.kind)])
            dialogs.insert(QString::fromLatin1(k.name), DialogToJson(*fields));
    if (!dialogs.isEmpty()) root.insert(QStringLiteral("dialogs"), dialogs);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// One line per occurrence: "<kind> countdown <due ms>" or "<kind> fixed-time
// <yyyy-MM-dd>".
QByteArray TakenToText(const TakenJobs& taken)
{
    QByteArray text;
    for (const KindName& k : kKindNames) {
        const auto i = static_cast<std::size_t>(k.kind);
        if (const auto& due = taken.countdowns[i])
            text += QByteArray(k.name) + ' ' + NameOf(JobMode::Countdown).toLatin1() + ' ' +
                    QByteArray::number(static_cast<qint64>(due->utcMs)) + '\n';
        if (const auto& date = taken.dates[i])
            text += QByteArray(k.name) + ' ' + NameOf(JobMode::FixedTime).toLatin1() + ' ' +
                    date->toString(Qt::ISODate).toLatin1() + '\n';
    }
    return text;
}

TakenJobs TakenFromText(const QByteArray& text)
{
    TakenJobs taken;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 3) continue;
        std::optional<JobKind> kind;
        for (const KindName& k : kKindNames)
            if (words[0] == k.name) kind = k.kind;
        if (!kind) continue;
        const auto i = static_cast<std::size_t>(*kind);
        const std::optional<JobMode> mode = ModeOf(QString::fromLatin1(words[1]));
        if (mode == JobMode::Countdown) {
            bool ok = false;
            const qint64 ms = words[2].toLongLong(&ok);
            if (ok) taken.countdowns[i] = WallMoment{ms};
        } else if (mode == JobMode::FixedTime) {
            const QDate date = QDate::fromString(QString::fromLatin1(words[2]), Qt::ISODate);
            if (date.isValid()) taken.dates[i] = date;
        }
    }
    return taken;
}

std::optional<KeptJobs> JobsFromJson(const QByteArray& text, const ZoneRules& zone, QStringList* skipped)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    const auto version = Whole(root.value(QStringLiteral("version")));
    if (root.value(QStringLiteral("format")).toString() != kFormat || !version || *version < 1 ||
        !root.value(QStringLiteral("jobs")).isArray())
        return std::nullopt;

    KeptJobs kept;
    kept.newerVersion = *version > kVersion;
    const QJsonValue reminderText = root.value(QStringLiteral("reminderText"));
    if (reminderText.isString()) kept.reminderText = reminderText.toString();
    const QJsonObject minute = root.value(QStringLiteral("shutdownInLastMinute")).toObject();
    const auto minuteDue = Whole(minute.value(QStringLiteral("dueUtcMs")));
    const auto minuteEnds = Whole(minute.value(QStringLiteral("endsUtcMs")));
    if (minuteDue && minuteEnds) kept.lastMinute = KeptLastMinute{{*minuteDue}, {*minuteEnds}};
    const QJsonArray jobs = root.value(QStringLiteral("jobs")).toArray();
    for (int i = 0; i < jobs.size(); ++i) {
        std::optional<KeptJob> job = JobFromJson(jobs[i], *version, zone);
        // One job per kind and mode, as there is one slot for each.
        for (const KeptJob& other : kept.jobs)
            if (job && other.kind == job->kind && other.mode == job->mode) job.reset();
        if (job)
            kept.jobs.push_back(*job);
        else if (skipped)
            *skipped << JobLabel(i, jobs[i].toObject());
    }
    // The dialogs' fields are what the user last typed; fields that cannot
    // be read are left at their defaults.
    const QJsonObject byKind = root.value(QStringLiteral("dialogs")).toObject();
    for (auto it = byKind.begin(); it != byKind.end(); ++it)
        for (const KindName& k : kKindNames)
            if (it.key() == QLatin1String(k.name))
                kept.dialogs[static_cast<std::size_t>(k.kind)] = DialogFromJson(it.value());
    return kept;
}

}  // namespace sched
