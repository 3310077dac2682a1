#pragma once
// The armed jobs kept from one run to the next: a small JSON file, jobs.json,
// in the user's state folder (its text: model/JobCodec.h). It is written
// whole, to a temporary file that takes the old one's place only when all of
// it was written, so that a run ended in the middle of a write or a full disk
// leaves the previous file as it was. It is read only when it is a plain file
// of a sane size.
#include <QString>

#include "platform/files/InPlaceFile.h"
#include "platform/services/KeptStore.h"
#include "scheduler/model/JobCodec.h"

namespace sched {

// jobs.json in the state folder, which is made when first written to. A
// file of the first version, which kept local times, is read in the
// installed clock's time zone.
//
// Beside it, jobs.taken records the occurrences the ticks took while the
// file could not be saved (a full disk): a small file made at its full size
// while there is room, and later only written over in place.
class JobStore : public plat::KeptStore<KeptJobs> {
public:
    explicit JobStore(const QString& folder);

    // Saves `kept` in place of the file; once it is saved, the record of
    // taken occurrences is emptied (and made, when it is not there yet).
    bool Save(const KeptJobs& kept);

    // The occurrences taken since the file was last saved; none when the
    // record is missing or empty.
    TakenJobs ReadTaken() const;
    // Records `taken` in place; an empty text when it is recorded, else why
    // not.
    QString RecordTaken(const TakenJobs& taken);

private:
    plat::InPlaceFile taken_;
    bool takenMade_ = false;
    bool takenEmpty_ = false;
};

}  // namespace sched
