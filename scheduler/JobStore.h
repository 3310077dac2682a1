#pragma once
// The armed jobs kept from one run to the next: a small JSON file, jobs.json,
// in the user's state folder (its text: model/JobCodec.h). It is written
// whole, to a temporary file that takes the old one's place only when all of
// it was written, so that a run ended in the middle of a write or a full disk
// leaves the previous file as it was. It is read only when it is a plain file
// of a sane size.
#include <QString>

#include "platform/services/KeptStore.h"
#include "scheduler/model/JobCodec.h"

namespace sched {

// jobs.json in the state folder, which is made when first written to. A
// file of the first version, which kept local times, is read in the
// installed clock's time zone.
class JobStore : public plat::KeptStore<KeptJobs> {
public:
    explicit JobStore(const QString& folder);
};

}  // namespace sched
