// The reader of the state file as the previous release (3.0) has it, copied
// unchanged from that release's scheduler/JobStore.cpp, ScheduleBank.h and
// WallClock.cpp but for the namespace, with its writer and an unused helper
// left out, so that a
// test can show what that release makes of a file this one writes.
#include "tests/scheduler/previous_release/PreviousReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "platform/services/Services.h"

namespace previous {
namespace {

constexpr std::int64_t kUnixDay = 25569;  // 1970-01-01 as a date value
constexpr std::int64_t kDay = 86400;

// The UTC second at which local time shows `local` (local seconds since
// 1970-01-01 00:00 as the local clock counts them).
std::int64_t UtcSecondOfLocal(std::int64_t local)
{
    // The zone's offsets a day before and a day after: summer time changes
    // at most once in between.
    const int before = plat::UtcOffsetAt(local - kDay);
    const int after = plat::UtcOffsetAt(local + kDay);
    bool found = false;
    std::int64_t first = 0;
    for (int offset : {before, after}) {
        const std::int64_t utc = local - offset;
        if (plat::UtcOffsetAt(utc) != offset) continue;
        if (!found || utc < first) first = utc;
        found = true;
    }
    if (found) return first;
    // Skipped: the first second of the new offset lies between the two readings.
    std::int64_t lo = local - std::max(before, after);
    std::int64_t hi = local - std::min(before, after);
    const int old = plat::UtcOffsetAt(lo);
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (plat::UtcOffsetAt(mid) == old ? lo : hi) = mid;
    }
    return hi;
}

WallMoment MomentOf(DateTime local)
{
    const std::int64_t localSecond = std::llround(local * 86400000.0) / 1000 - kUnixDay * kDay;
    return {UtcSecondOfLocal(localSecond) * 1000};
}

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

}  // namespace previous
