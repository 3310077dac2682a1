#include "scheduler/JobStore.h"

#include "scheduler/SystemZone.h"

namespace sched {
namespace {

const QString kFileName = QStringLiteral("jobs.json");

}  // namespace

JobStore::JobStore(const QString& folder) : file_(folder + QLatin1Char('/') + kFileName, QStringLiteral("定时任务")) {}

JobStore::ReadResult JobStore::Read()
{
    ReadResult result;
    static_cast<plat::KeptDocument::ReadResult&>(result) = file_.Read([&result](const QByteArray& text) {
        std::optional<KeptJobs> kept = JobsFromJson(text, InstalledZone(), &result.skipped);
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
