#pragma once
// Tells the user that a kept file (the armed jobs, the settings) could not be
// saved, and why. It is said once, in a box that does not wait, and not
// again at every change while saving keeps failing; a save that succeeds
// clears it, so that a later failure is told anew.
#include <QString>

namespace plat {

class SaveWarning {
public:
    // `what` names the content for the message ("定时任务").
    explicit SaveWarning(QString what) : what_(std::move(what)) {}

    // After each save of `path`: `error` is empty when it succeeded, else
    // the reason (KeptFile::Write's answer); `earlierKept` says whether a
    // file saved before is still there, the one the next start would read.
    void After(const QString& path, const QString& error, bool earlierKept);

    // Whether a failure has been told and no save has succeeded since.
    bool Shown() const { return shown_; }

private:
    QString what_;
    bool shown_ = false;
};

}  // namespace plat
