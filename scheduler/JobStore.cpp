#include "scheduler/JobStore.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "platform/desktop/KeptFile.h"
#include "platform/services/Services.h"

namespace sched {
namespace {

const QString kFileName = QStringLiteral("jobs.json");
// Marks a file as this program's; a file without it is someone else's.
const QString kFormat = QStringLiteral("qingchuan-clock jobs");
constexpr int kVersion = 1;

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

bool ValidTimeKey(std::int64_t key)
{
    return key >= 0 && key / 10000 <= 23 && key / 100 % 100 <= 59 && key % 100 <= 59;
}

std::optional<KeptJob> JobFromJson(const QJsonValue& value)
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

    const auto armed = Whole(o.value(QStringLiteral("value")));
    const auto due = Whole(o.value(QStringLiteral("due")));
    if (!armed || !due) return std::nullopt;
    const bool inRange =
        job.mode == JobMode::Countdown ? *armed >= 0 && *armed <= kMaxCountdownMinutes * 60LL : ValidTimeKey(*armed);
    if (!inRange) return std::nullopt;
    job.value = static_cast<std::int32_t>(*armed);
    job.due = *due;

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
    return fields;
}

// A name beside the file for an unreadable one, not yet taken.
QString BadName(const QString& path)
{
    int y, mo, d, h, mi, s, ms;
    const DateTime now = plat::Now();
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, s, ms);
    const QString base = QStringLiteral("%1.bad-%2%3%4-%5%6%7")
                             .arg(path)
                             .arg(y, 4, 10, QLatin1Char('0'))
                             .arg(mo, 2, 10, QLatin1Char('0'))
                             .arg(d, 2, 10, QLatin1Char('0'))
                             .arg(h, 2, 10, QLatin1Char('0'))
                             .arg(mi, 2, 10, QLatin1Char('0'))
                             .arg(s, 2, 10, QLatin1Char('0'));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    return name;
}

}  // namespace

QByteArray JobsToJson(const KeptJobs& kept)
{
    QJsonArray jobs;
    for (const KeptJob& job : kept.jobs) {
        QJsonObject o{
            {QStringLiteral("kind"), NameOf(job.kind)},
            {QStringLiteral("mode"), NameOf(job.mode)},
            {QStringLiteral("value"), job.value},
            {QStringLiteral("due"), static_cast<qint64>(job.due)},
        };
        if (job.kind == JobKind::Launch) o.insert(QStringLiteral("program"), job.programPath);
        jobs.append(o);
    }
    QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("jobs"), jobs},
    };
    if (!kept.reminderText.isEmpty()) root.insert(QStringLiteral("reminderText"), kept.reminderText);
    QJsonObject dialogs;
    for (const KindName& k : kKindNames)
        if (const auto& fields = kept.dialogs[static_cast<std::size_t>(k.kind)])
            dialogs.insert(QString::fromLatin1(k.name), DialogToJson(*fields));
    if (!dialogs.isEmpty()) root.insert(QStringLiteral("dialogs"), dialogs);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<KeptJobs> JobsFromJson(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        Whole(root.value(QStringLiteral("version"))) != kVersion || !root.value(QStringLiteral("jobs")).isArray())
        return std::nullopt;
    const QJsonValue reminderText = root.value(QStringLiteral("reminderText"));
    if (!reminderText.isUndefined() && !reminderText.isString()) return std::nullopt;

    KeptJobs kept;
    kept.reminderText = reminderText.toString();
    for (const QJsonValue& value : root.value(QStringLiteral("jobs")).toArray()) {
        const std::optional<KeptJob> job = JobFromJson(value);
        if (!job) return std::nullopt;
        // One job per kind and mode, as the banks have one slot for each.
        for (const KeptJob& other : kept.jobs)
            if (other.kind == job->kind && other.mode == job->mode) return std::nullopt;
        kept.jobs.push_back(*job);
    }
    const QJsonValue dialogs = root.value(QStringLiteral("dialogs"));
    if (dialogs.isUndefined()) return kept;
    if (!dialogs.isObject()) return std::nullopt;
    const QJsonObject byKind = dialogs.toObject();
    for (auto it = byKind.begin(); it != byKind.end(); ++it) {
        const KindName* kind = nullptr;
        for (const KindName& k : kKindNames)
            if (it.key() == QLatin1String(k.name)) kind = &k;
        std::optional<DialogFields> fields = DialogFromJson(it.value());
        if (!kind || !fields) return std::nullopt;
        kept.dialogs[static_cast<std::size_t>(kind->kind)] = std::move(fields);
    }
    return kept;
}

JobStore::JobStore(QString folder) : folder_(std::move(folder)) {}

QString JobStore::FilePath() const
{
    return folder_ + QLatin1Char('/') + kFileName;
}

JobStore::ReadResult JobStore::Read()
{
    ReadResult result;
    const QString path = FilePath();
    const plat::KeptFile::ReadResult file = plat::KeptFile::Read(path);
    if (file.failure == plat::KeptFile::Failure::Missing) return result;
    if (file.Ok()) {
        if (std::optional<KeptJobs> kept = JobsFromJson(file.bytes)) {
            result.outcome = Outcome::Read;
            result.kept = std::move(*kept);
            return result;
        }
    }
    result.outcome = Outcome::Unreadable;
    result.problem = file.error;
    // Only a plain file is moved aside; a FIFO, device or folder stays, and
    // then nothing is written in its place for the rest of the run.
    const QString badName = BadName(path);
    if (plat::KeptFile::SetAside(path, badName))
        result.keptAs = badName;
    else
        writable_ = false;
    return result;
}

bool JobStore::Write(const KeptJobs& kept)
{
    if (!writable_) return false;
    const QString error = plat::KeptFile::Write(FilePath(), JobsToJson(kept), midWrite_);
    saveWarning_.After(FilePath(), error);
    return error.isEmpty();
}

}  // namespace sched
