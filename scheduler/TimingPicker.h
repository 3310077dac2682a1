#pragma once
// When a job runs, as the four scheduling dialogs let the user choose it: a
// countdown in minutes or a time of day, one of the two picked with a radio
// button, a time of day with its date and repeat, read when the user
// confirms. The date shows with its weekday and lunar date ("2027-02-14" and
// "星期日 正月初八"); until the user changes it, it is the next date at which
// the chosen time comes (today or tomorrow), up to LastJobDate.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <variant>

#include "scheduler/RepeatPicker.h"
#include "scheduler/model/JobCodec.h"
#include "scheduler/model/Jobs.h"

namespace sched {

// Where one dialog puts the picker's controls in its body, and the object
// names it gives the labels "时", "分" and "秒".
struct TimingLayout {
    QRect countdown;     // RadioButton1
    QRect minutes;       // ComboBox1
    QRect minutesLabel;  // Label2, "分钟后"
    QRect fixedTime;     // RadioButton2
    QRect repeat;        // CheckBox1, "重复", beside RadioButton2
    QRect hour;          // ComboBox2
    QRect minute;        // ComboBox3
    QRect second;        // ComboBox4
    QRect hourLabel;
    QRect minuteLabel;
    QRect secondLabel;
    QRect date;       // the date of the time of day, below it
    QRect dateFacts;  // its weekday and lunar date, beside it
    const char* hourLabelName;
    const char* minuteLabelName;
    const char* secondLabelName;
};

// The job the controls describe, or the complaint to show the user instead.
using TimingChoice = std::variant<ChosenJob, QString>;

// The complaint when neither mode is chosen.
QString NoModeComplaint();

class TimingPicker {
public:
    // Creates the controls as children of `body`, where `layout` puts them,
    // with the radio buttons' captions. Neither mode is chosen; the minutes
    // read "1" and the time of day "0", "0", "0", once. The repeat can be
    // chosen only while the time of day is.
    TimingPicker(QWidget* body, const TimingLayout& layout, const QString& countdownCaption,
                 const QString& fixedTimeCaption, const DayFacts& facts);
    TimingPicker(const TimingPicker&) = delete;
    TimingPicker& operator=(const TimingPicker&) = delete;

    bool ModeChosen() const;
    // Where the keyboard goes when the dialog opens: the minutes once a mode
    // is chosen, else the first mode's radio button.
    QWidget* FirstField() const;

    // The chosen mode with the seconds of the countdown or the time of day
    // and its repeat. With no mode chosen, or a text that is not a number in
    // range for its field, the complaint that says so.
    TimingChoice Read() const;

    // The mode, the four lists' texts and the repeat as shown (no program path), to be
    // kept for the next run; and the same put back.
    DialogFields Fields() const;
    void SetFields(const DialogFields& fields);

    // Chooses the time of day with `date` as its date.
    void ChooseDate(QDate date);
    // The date shown, chosen or not.
    QDate Date() const { return date_->date(); }
    // Forgets a chosen date: the date follows the time of day again.
    void FollowTime();

private:
    // Shows `date` with its facts, and gives the repeat its day.
    void ShowDate(QDate date);
    // The next date the time in the lists comes, while no date is chosen.
    void FollowNow();

    QRadioButton* countdown_;
    QComboBox* minutes_;
    QRadioButton* fixedTime_;
    RepeatPicker* repeat_;
    QComboBox* hour_;
    QComboBox* minute_;
    QComboBox* second_;
    QDateEdit* date_;
    QLabel* dateFacts_;
    const DayFacts& facts_;
    bool dateChosen_ = false;
    bool showing_ = false;  // the date is being set, not chosen by the user
};

}  // namespace sched
