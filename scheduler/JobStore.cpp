#include "scheduler/JobStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "scheduler/WallClock.h"

namespace sched {
namespace {

const QString kFileName = QStringLiteral("jobs.json");
// Marks a file as this program's; a file without it is someone else's.
const QString kFormat = QStringLiteral("qingchuan-clock jobs");
constexpr int kVersion = 2;  // the first is still read

struct KindName {
    JobKind kind;
    const char* name;
    const char* label;  // the job's name for the user
};
constexpr KindName kKindNames[] = {
    {JobKind::Reminder, "reminder", "定时提醒"},
    {JobKind::Shutdown, "shutdown", "定时关机"},
    {JobKind::Alarm, "alarm", "定时闹钟"},
    {JobKind::Launch, "launch", "定时开启"},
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

// A job's name for the user, as far as the kept entry tells it.
QString JobLabel(int index, const QJsonObject& o)
{
    const QString name = QStringLiteral("第 %1 个任务").arg(index + 1);
    const QString mode = o.value(QStringLiteral("mode")).toString();
    if (mode != NameOf(JobMode::Countdown) && mode != NameOf(JobMode::FixedTime)) return name;
    for (const KindName& k : kKindNames)
        if (o.value(QStringLiteral("kind")).toString() == QLatin1String(k.name))
            return name + QStringLiteral("（%1，%2）")
                              .arg(QString::fromUtf8(k.label), mode == NameOf(JobMode::Countdown)
                                                                   ? QStringLiteral("倒计时")
                                                                   : QStringLiteral("定时"));
    return name;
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
// countdown's deadline) or whole seconds (a fixed-time job) since the date
// value's origin.
std::optional<WallMoment> LocalMoment(const QJsonValue& v, bool seconds)
{
    const auto n = Whole(v);
    if (!n) return std::nullopt;
    if (*n < 0) return std::nullopt;
    const std::int64_t second = seconds ? *n : *n / 1000;
    const WallMoment whole = MomentOf(double(second) / 86400.0);
    return WallMoment{whole.utcMs + (seconds ? 0 : *n % 1000)};
}

std::optional<KeptJob> JobFromJson(const QJsonValue& value, int version)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    KeptJob job;
    bool kindFound = false;
    for (const KindName& k : kKindNames)
        if (o.value(QStringLiteral("kind")).toString() == QLatin1String(k.name)) {
            job.kind = k.kind;
            kindFound = true;
        }
    const QString mode = o.value(QStringLiteral("mode")).toString();
    if (!kindFound || (mode != NameOf(JobMode::Countdown) && mode != NameOf(JobMode::FixedTime))) return std::nullopt;
    job.mode = mode == NameOf(JobMode::Countdown) ? JobMode::Countdown : JobMode::FixedTime;
    const bool countdown = job.mode == JobMode::Countdown;

    if (version == 1) {
        const auto armed = Whole(o.value(QStringLiteral("value")));
        if (!armed) return std::nullopt;
        if (countdown) {
            if (*armed < 0 || *armed > kMaxCountdownMinutes * 60LL) return std::nullopt;
        } else {
            const auto at = TimeOfKey(*armed);
            if (!at) return std::nullopt;
            job.at = *at;
        }
        const auto due = LocalMoment(o.value(QStringLiteral("due")), !countdown);
        if (!due) return std::nullopt;
        job.due = *due;
    } else {
        const auto due = Whole(o.value(QStringLiteral("dueUtcMs")));
        if (!due) return std::nullopt;
        job.due = {*due};
        if (!countdown) {
            const QJsonObject at = o.value(QStringLiteral("at")).toObject();
            const auto h = WholeIn(at.value(QStringLiteral("hour")), 0, 23);
            const auto m = WholeIn(at.value(QStringLiteral("minute")), 0, 59);
            const auto sec = WholeIn(at.value(QStringLiteral("second")), 0, 59);
            const QJsonValue daily = o.value(QStringLiteral("daily"));
            if (!h || !m || !sec || !daily.isBool()) return std::nullopt;
            job.at = {*h, *m, *sec};
            job.daily = daily.toBool();
        }
    }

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
    o.insert(QStringLiteral("daily"), fields.daily);
    return o;
}

std::optional<DialogFields> DialogFromJson(const QJsonValue& value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    DialogFields fields;
    const QJsonValue mode = o.value(QStringLiteral("mode"));
    if (mode == NameOf(JobMode::Countdown))
        fields.mode = JobMode::Countdown;
    else if (mode == NameOf(JobMode::FixedTime))
        fields.mode = JobMode::FixedTime;
    else if (mode != QString())
        return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        const QJsonValue v = o.value(kFieldNames[i]);
        if (!v.isString()) return std::nullopt;
        *Field(fields, i) = v.toString();
    }
    fields.daily = o.value(QStringLiteral("daily")).toBool(false);
    return fields;
}

}  // namespace

QByteArray JobsToJson(const KeptJobs& kept)
{
    QJsonArray jobs;
    for (const KeptJob& job : kept.jobs) {
        QJsonObject o{
            {QStringLiteral("kind"), NameOf(job.kind)},
            {QStringLiteral("mode"), NameOf(job.mode)},
            {QStringLiteral("dueUtcMs"), static_cast<qint64>(job.due.utcMs)},
        };
        if (job.mode == JobMode::FixedTime) {
            o.insert(QStringLiteral("at"), QJsonObject{{QStringLiteral("hour"), job.at.hour},
                                                       {QStringLiteral("minute"), job.at.minute},
                                                       {QStringLiteral("second"), job.at.second}});
            o.insert(QStringLiteral("daily"), job.daily);
        }
        if (job.kind == JobKind::Launch) o.insert(QStringLiteral("program"), job.programPath);
        jobs.append(o);
    }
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

std::optional<KeptJobs> JobsFromJson(const QByteArray& text, QStringList* skipped)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    const auto version = Whole(root.value(QStringLiteral("version")));
    if (root.value(QStringLiteral("format")).toString() != kFormat || !version || *version < 1 || *version > kVersion ||
        !root.value(QStringLiteral("jobs")).isArray())
        return std::nullopt;

    KeptJobs kept;
    const QJsonValue reminderText = root.value(QStringLiteral("reminderText"));
    if (reminderText.isString()) kept.reminderText = reminderText.toString();
    const QJsonObject minute = root.value(QStringLiteral("shutdownInLastMinute")).toObject();
    const auto minuteDue = Whole(minute.value(QStringLiteral("dueUtcMs")));
    const auto minuteEnds = Whole(minute.value(QStringLiteral("endsUtcMs")));
    if (minuteDue && minuteEnds) kept.lastMinute = KeptLastMinute{{*minuteDue}, {*minuteEnds}};
    const QJsonArray jobs = root.value(QStringLiteral("jobs")).toArray();
    for (int i = 0; i < jobs.size(); ++i) {
        std::optional<KeptJob> job = JobFromJson(jobs[i], int(*version));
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

JobStore::JobStore(const QString& folder) : file_(folder + QLatin1Char('/') + kFileName, QStringLiteral("定时任务")) {}

JobStore::ReadResult JobStore::Read()
{
    ReadResult result;
    static_cast<plat::KeptDocument::ReadResult&>(result) = file_.Read([&result](const QByteArray& text) {
        std::optional<KeptJobs> kept = JobsFromJson(text, &result.skipped);
        if (kept) result.kept = std::move(*kept);
        return kept.has_value();
    });
    return result;
}

bool JobStore::Write(const KeptJobs& kept)
{
    return file_.Write(JobsToJson(kept));
}

}  // namespace sched
