#pragma once
// 定时闹钟 as it rings: a small window saying what rang, with 停止 (silences
// the sound, as 停止闹钟 does, and leaves the alarm's later days armed) and
// 稍后提醒 with its delays (silences it and rings again after the delay).
// Closing it silences the sound too.
#include <QComboBox>
#include <QLabel>

#include "platform/widgets/DialogWindow.h"
#include "scheduler/model/Jobs.h"

namespace sched {

class AlarmRingingWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    AlarmRingingWindow();

    // Shows the alarm `job`, which rang, in front and returns at once; the
    // window open already shows the later alarm instead.
    void Ring(const Job& job);
    bool IsRinging() const { return ringing_; }
    // The alarm shown.
    const Job& RingingJob() const { return job_; }
    QString Text() const { return what_->text(); }

    // 停止: closes the window and tells Silenced; nothing when not ringing.
    void Silence();
    // 稍后提醒 with the delay chosen: tells PutOffChosen, then silences.
    void PutOff();
    int ChosenMinutes() const;

signals:
    // Ring showed `job`.
    void Rang(const sched::Job& job);
    void PutOffChosen(const sched::Job& job, int minutes);
    // The ringing of `job` ended in the window (停止, 稍后提醒, closed).
    void Silenced(const sched::Job& job);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    QLabel* what_;
    QComboBox* delays_;
    Job job_;
    bool ringing_ = false;
};

}  // namespace sched
