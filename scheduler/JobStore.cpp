#include "scheduler/JobStore.h"

#include "scheduler/SystemZone.h"

namespace sched {
namespace {

const QString kFileName = QStringLiteral("jobs.json");
const QString kTakenName = QStringLiteral("jobs.taken");
// Room for every slot's line many times over.
constexpr int kTakenSize = 4096;

// The file's text read in the installed clock's zone.
std::optional<KeptJobs> ReadJobs(const QByteArray& text, QStringList* skipped)
{
    return JobsFromJson(text, InstalledZone(), skipped);
}

}  // namespace

JobStore::JobStore(const QString& folder)
    : KeptStore(folder + QLatin1Char('/') + kFileName, QStringLiteral("定时任务"), {JobsToJson, ReadJobs}),
      taken_(folder + QLatin1Char('/') + kTakenName, kTakenSize)
{
}

bool JobStore::Save(const KeptJobs& kept)
{
    if (!KeptStore::Save(kept)) return false;
    // The file now holds what was taken. The record is made while there is
    // room, so that it can be written when there is none.
    if (!takenMade_) {
        takenMade_ = taken_.Make().isEmpty();
        takenEmpty_ = false;
    }
    if (takenMade_ && !takenEmpty_) takenEmpty_ = taken_.Write({}).isEmpty();
    return true;
}

TakenJobs JobStore::ReadTaken() const
{
    return TakenFromText(taken_.Read());
}

QString JobStore::RecordTaken(const TakenJobs& taken)
{
    const QString error = taken_.Write(TakenToText(taken));
    if (error.isEmpty()) takenEmpty_ = taken.Empty();
    return error;
}

}  // namespace sched
