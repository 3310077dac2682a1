#include "scheduler/model/Jobs.h"

#include <utility>

#include "platform/core/Errors.h"

namespace sched {
namespace {

// The whole number in `text` (blanks around it allowed) if it lies in
// [low, high]; otherwise an error naming the field and quoting the text.
int ReadField(const QString& text, const QString& field, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < low || v > high)
        throw plat::EConvertError(QStringLiteral("“%1”应为 %2 到 %3 之间的整数，输入的“%4”不符合。")
                                      .arg(field)
                                      .arg(low)
                                      .arg(high)
                                      .arg(text)
                                      .toStdString());
    return v;
}

}  // namespace

namespace {

// Each kind's names, in JobKind's order: for the user, and for the command
// line and the state file.
struct KindNames {
    const char16_t* name;
    const char* argument;
};
constexpr KindNames kKindNames[] = {
    {u"定时提醒", "reminder"},
    {u"定时关机", "shutdown"},
    {u"定时闹钟", "alarm"},
    {u"定时开启", "launch"},
};

const KindNames& NamesOf(JobKind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

}  // namespace

QString JobName(JobKind kind)
{
    return QString::fromUtf16(NamesOf(kind).name);
}

QString KindArgument(JobKind kind)
{
    return QString::fromLatin1(NamesOf(kind).argument);
}

std::optional<JobKind> KindFromArgument(QStringView text)
{
    for (JobKind kind : kAllKinds)
        if (text == QLatin1String(NamesOf(kind).argument)) return kind;
    return std::nullopt;
}

QString ModeName(JobMode mode)
{
    return mode == JobMode::Countdown ? QStringLiteral("倒计时") : QStringLiteral("定时");
}

int JobList::Count(JobKind kind) const
{
    return int(std::count_if(jobs_.begin(), jobs_.end(), [kind](const Job& job) { return job.kind == kind; }));
}

const Job* JobList::Find(JobId id) const
{
    for (const Job& job : jobs_)
        if (job.id == id) return &job;
    return nullptr;
}

Job* JobList::Find(JobId id)
{
    return const_cast<Job*>(std::as_const(*this).Find(id));
}

JobId JobList::Add(Job job)
{
    if (job.id <= 0 || Find(job.id)) job.id = nextId_;
    nextId_ = std::max(nextId_, job.id + 1);
    jobs_.push_back(std::move(job));
    return jobs_.back().id;
}

std::optional<Job> JobList::Remove(JobId id)
{
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& job) { return job.id == id; });
    if (it == jobs_.end()) return std::nullopt;
    Job job = std::move(*it);
    jobs_.erase(it);
    return job;
}

std::vector<Job> JobList::RemoveKind(JobKind kind)
{
    std::vector<Job> removed;
    KeepOnly([&](const Job& job) {
        if (job.kind != kind) return true;
        removed.push_back(job);
        return false;
    });
    return removed;
}

void JobList::KeepOnly(const std::function<bool(const Job&)>& keep)
{
    std::vector<Job> kept;
    kept.reserve(jobs_.size());
    for (Job& job : jobs_)
        if (keep(job)) kept.push_back(std::move(job));
    jobs_ = std::move(kept);
}

TimeOfDay ReadTimeOfDay(const QString& hour, const QString& minute, const QString& second)
{
    return {ReadField(hour, QStringLiteral("时"), 0, 23), ReadField(minute, QStringLiteral("分"), 0, 59),
            ReadField(second, QStringLiteral("秒"), 0, 59)};
}

QString TimeOfDay::Text() const
{
    return QStringLiteral("%1:%2:%3")
        .arg(hour)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

std::int32_t CountdownSeconds(const QString& minutes)
{
    return ReadField(minutes, QStringLiteral("分钟"), 0, kMaxCountdownMinutes) * 60;
}

}  // namespace sched
