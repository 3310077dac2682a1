#include "scheduler/model/JobCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace sched {
namespace {

// Marks a file as this program's; a file without it is someone else's.
const QString kFormat = QStringLiteral("qingchuan-clock jobs");
// The version changes only when a reader of the previous one would misread
// the file. Fields added beside the known ones do not change it: a reader
// ignores the fields it does not know, so the previous releases read this
// one's file. The jobs are kept in "list", any number of each kind and mode,
// each with its id and its own text; beside it "jobs" keeps, for the
// releases that know no list, what they can hold without misreading
// (ForEarlierReleases). The first version, of local times, is still read.
constexpr int kVersion = 2;

QString NameOf(JobKind kind)
{
    return KindArgument(kind);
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
    return KindFromArgument(o.value(QStringLiteral("kind")).toString());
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
    return name + QStringLiteral("（%1，%2）").arg(JobName(*kind), ModeName(*mode));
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

std::optional<KeptJob> JobFromJson(const QJsonValue& value, std::int64_t version, bool listed, const ZoneRules& zone)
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
    if (listed) {
        // An id that cannot be read gets a new one as the job is armed.
        job.id = WholeIn(o.value(QStringLiteral("id")), 1, std::numeric_limits<int>::max() - 1).value_or(0);
        if (job.kind == JobKind::Reminder) {
            const QJsonValue text = o.value(QStringLiteral("text"));
            if (!text.isString()) return std::nullopt;
            job.text = text.toString();
        }
        job.putOff = o.value(QStringLiteral("putOff")).toBool(false);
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

QJsonObject ListedJobToJson(const KeptJob& job)
{
    QJsonObject o = JobToJson(job);
    o.insert(QStringLiteral("id"), job.id);
    if (job.kind == JobKind::Reminder) o.insert(QStringLiteral("text"), job.text);
    if (job.putOff) o.insert(QStringLiteral("putOff"), true);
    return o;
}

// The jobs as the releases that keep one job of each kind and mode, with
// one text for every reminder, read them: of each kind and mode the soonest
// job first, which such a release arms; then the others, which it skips and
// names as a second job of a kind and mode. A reminder whose text is not the
// soonest reminder's (which goes into "reminderText") goes without its
// moment, so that such a release names it rather than show another's text.
std::pair<QJsonArray, QString> ForEarlierReleases(const KeptJobs& kept)
{
    std::vector<const KeptJob*> soonest;
    for (const KeptJob& job : kept.jobs) soonest.push_back(&job);
    std::stable_sort(soonest.begin(), soonest.end(),
                     [](const KeptJob* a, const KeptJob* b) { return a->due < b->due; });
    std::optional<QString> text;
    for (const KeptJob* job : soonest)
        if (job->kind == JobKind::Reminder) {
            text = job->text;
            break;
        }
    QJsonArray first, rest;
    std::vector<std::pair<JobKind, JobMode>> taken;
    for (const KeptJob* job : soonest) {
        if (job->kind == JobKind::Reminder && job->text != *text) {
            QJsonObject unreadable = JobToJson(*job);
            unreadable.remove(QStringLiteral("dueUtcMs"));
            unreadable.remove(QStringLiteral("at"));
            rest.append(unreadable);
            continue;
        }
        const std::pair<JobKind, JobMode> slot{job->kind, job->mode};
        const bool again = std::find(taken.begin(), taken.end(), slot) != taken.end();
        if (!again) taken.push_back(slot);
        (again ? rest : first).append(JobToJson(*job));
    }
    for (const QJsonValue& job : rest) first.append(job);
    return {first, text.value_or(QString())};
}

KeptJobs ReadJobs(const QJsonArray& jobs, std::int64_t version, bool listed, const ZoneRules& zone,
                  QStringList* skipped)
{
    KeptJobs kept;
    for (int i = 0; i < jobs.size(); ++i) {
        if (std::optional<KeptJob> job = JobFromJson(jobs[i], version, listed, zone))
            kept.jobs.push_back(*job);
        else if (skipped)
            *skipped << JobLabel(i, jobs[i].toObject());
    }
    return kept;
}

}  // namespace

void GiveIds(KeptJobs& kept)
{
    std::vector<JobId> used;
    for (const KeptJob& job : kept.jobs)
        if (job.id > 0) kept.nextId = std::max(kept.nextId, job.id + 1);
    for (KeptJob& job : kept.jobs) {
        if (job.id <= 0 || std::find(used.begin(), used.end(), job.id) != used.end()) job.id = kept.nextId++;
        used.push_back(job.id);
    }
}

QByteArray JobsToJson(const KeptJobs& kept)
{
    QJsonArray list;
    for (const KeptJob& job : kept.jobs) list.append(ListedJobToJson(job));
    const auto [earlier, reminderText] = ForEarlierReleases(kept);
    QJsonObject root{
        {QStringLiteral("format"), kFormat},     {QStringLiteral("version"), kVersion},
        {QStringLiteral("nextId"), kept.nextId}, {QStringLiteral("list"), list},
        {QStringLiteral("jobs"), earlier},
    };
    if (!reminderText.isEmpty()) root.insert(QStringLiteral("reminderText"), reminderText);
    if (const auto& minute = kept.lastMinute)
        root.insert(QStringLiteral("shutdownInLastMinute"),
                    QJsonObject{{QStringLiteral("dueUtcMs"), static_cast<qint64>(minute->due.utcMs)},
                                {QStringLiteral("endsUtcMs"), static_cast<qint64>(minute->ends.utcMs)}});
    QJsonObject dialogs;
    for (JobKind kind : kAllKinds)
        if (const auto& fields = kept.dialogs[static_cast<std::size_t>(kind)])
            dialogs.insert(NameOf(kind), DialogToJson(*fields));
    if (!dialogs.isEmpty()) root.insert(QStringLiteral("dialogs"), dialogs);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// One line per occurrence: "<id> countdown <due ms>" or "<id> fixed-time
// <yyyy-MM-dd>"; the release before wrote the kind in place of the id.
QByteArray TakenToText(const TakenJobs& taken)
{
    QByteArray text;
    const auto line = [&text](const QByteArray& who, JobMode mode, const QByteArray& what) {
        text += who + ' ' + NameOf(mode).toLatin1() + ' ' + what + '\n';
    };
    for (const auto& [id, due] : taken.countdowns)
        line(QByteArray::number(id), JobMode::Countdown, QByteArray::number(static_cast<qint64>(due.utcMs)));
    for (const auto& [id, date] : taken.dates)
        line(QByteArray::number(id), JobMode::FixedTime, date.toString(Qt::ISODate).toLatin1());
    for (JobKind kind : kAllKinds) {
        const auto i = static_cast<std::size_t>(kind);
        if (const auto& due = taken.kindCountdowns[i])
            line(NameOf(kind).toLatin1(), JobMode::Countdown, QByteArray::number(static_cast<qint64>(due->utcMs)));
        if (const auto& date = taken.kindDates[i])
            line(NameOf(kind).toLatin1(), JobMode::FixedTime, date->toString(Qt::ISODate).toLatin1());
    }
    return text;
}

TakenJobs TakenFromText(const QByteArray& text)
{
    TakenJobs taken;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 3) continue;
        bool isId = false;
        const int id = words[0].toInt(&isId);
        const std::optional<JobKind> kind = KindFromArgument(QString::fromLatin1(words[0]));
        if ((!isId || id <= 0) && !kind) continue;
        const std::optional<JobMode> mode = ModeOf(QString::fromLatin1(words[1]));
        if (mode == JobMode::Countdown) {
            bool ok = false;
            const qint64 ms = words[2].toLongLong(&ok);
            if (!ok) continue;
            if (kind)
                taken.kindCountdowns[static_cast<std::size_t>(*kind)] = WallMoment{ms};
            else
                taken.countdowns[id] = WallMoment{ms};
        } else if (mode == JobMode::FixedTime) {
            const QDate date = QDate::fromString(QString::fromLatin1(words[2]), Qt::ISODate);
            if (!date.isValid()) continue;
            if (kind)
                taken.kindDates[static_cast<std::size_t>(*kind)] = date;
            else
                taken.dates[id] = date;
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

    // The list where the file has one; files of the releases before hold
    // one job of each kind and mode in "jobs", with one text for every
    // reminder.
    const QJsonValue list = root.value(QStringLiteral("list"));
    const bool listed = *version >= 2 && list.isArray();
    KeptJobs kept = ReadJobs(listed ? list.toArray() : root.value(QStringLiteral("jobs")).toArray(), *version, listed,
                             zone, skipped);
    kept.newerVersion = *version > kVersion;
    if (!listed) {
        const QString reminderText = root.value(QStringLiteral("reminderText")).toString();
        for (KeptJob& job : kept.jobs)
            if (job.kind == JobKind::Reminder) job.text = reminderText;
    }
    if (const auto next = WholeIn(root.value(QStringLiteral("nextId")), 1, std::numeric_limits<int>::max()))
        kept.nextId = *next;
    const QJsonObject minute = root.value(QStringLiteral("shutdownInLastMinute")).toObject();
    const auto minuteDue = Whole(minute.value(QStringLiteral("dueUtcMs")));
    const auto minuteEnds = Whole(minute.value(QStringLiteral("endsUtcMs")));
    if (minuteDue && minuteEnds) kept.lastMinute = KeptLastMinute{{*minuteDue}, {*minuteEnds}};
    // The dialogs' fields are what the user last typed; fields that cannot
    // be read are left at their defaults.
    const QJsonObject byKind = root.value(QStringLiteral("dialogs")).toObject();
    for (auto it = byKind.begin(); it != byKind.end(); ++it)
        if (const std::optional<JobKind> kind = KindFromArgument(it.key()))
            kept.dialogs[static_cast<std::size_t>(*kind)] = DialogFromJson(it.value());
    return kept;
}

}  // namespace sched
