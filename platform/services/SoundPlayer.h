#pragma once
// A sound player with a place among the program's objects: it carries an
// object name and a parent like the windows' controls, and plays through the
// installed sound service.
#include <QObject>
#include <functional>
#include <memory>

#include "platform/desktop/ProgramFiles.h"
#include "platform/services/Services.h"

namespace plat {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    SoundPlayer(QObject* parent, const QString& objectName);
    ~SoundPlayer() override;

    // A fixed file, played as it is (no look-up).
    void SetFileName(const QString& path)
    {
        lookup_ = nullptr;
        player_->SetFileName(path);
    }
    // Looks for the file with `lookup` at every opening, so that a sound put
    // in its place while the program runs is found at the next one. When
    // the look-up finds none, the player is given the first place looked in,
    // and the opening that fails for want of the file names the places
    // looked in at that opening.
    void LookFor(std::function<FileLookup()> lookup) { lookup_ = std::move(lookup); }
    QString FileName() const { return player_->FileName(); }
    // Looks for the file (see LookFor), opens it anew and plays it from its
    // beginning, returning at once; throws ESoundError with a text for the
    // user when it cannot.
    void OpenAndPlay();
    bool IsOpen() const { return player_->IsOpen(); }
    void Stop() { player_->Stop(); }

private:
    std::unique_ptr<ISoundPlayer> player_;
    std::function<FileLookup()> lookup_;
};

}  // namespace plat
