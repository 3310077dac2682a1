#include "scheduler/JobStore.h"

#include "scheduler/SystemZone.h"

namespace sched {
namespace {

const QString kFileName = QStringLiteral("jobs.json");

// The file's text read in the installed clock's zone.
std::optional<KeptJobs> ReadJobs(const QByteArray& text, QStringList* skipped)
{
    return JobsFromJson(text, InstalledZone(), skipped);
}

}  // namespace

JobStore::JobStore(const QString& folder)
    : KeptStore(folder + QLatin1Char('/') + kFileName, QStringLiteral("定时任务"), {JobsToJson, ReadJobs})
{
}

}  // namespace sched
