#pragma once
// A sound player with a place among the program's objects: it carries an
// object name and a parent like the windows' controls, and plays through the
// installed sound service.
#include <QObject>
#include <memory>

#include "platform/desktop/ProgramFiles.h"
#include "platform/services/Services.h"

namespace plat {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    SoundPlayer(QObject* parent, const QString& objectName);
    ~SoundPlayer() override;

    void SetFileName(const QString& path) { player_->SetFileName(path); }
    // The file a look-up found. When it found none, the player is given the
    // first place looked in, and an opening that fails for want of the file
    // names every place looked in.
    void SetFile(const FileLookup& lookup);
    QString FileName() const { return player_->FileName(); }
    // Opens the file anew and plays it from its beginning, returning at once;
    // throws ESoundError with a text for the user when it cannot.
    void OpenAndPlay();
    bool IsOpen() const { return player_->IsOpen(); }
    void Stop() { player_->Stop(); }

private:
    std::unique_ptr<ISoundPlayer> player_;
    FileLookup missing_;  // the look-up that found nothing, if any
};

}  // namespace plat
