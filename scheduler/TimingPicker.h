#pragma once
// When a job runs, as the four scheduling dialogs let the user choose it: a
// countdown in minutes or a time of day, one of the two picked with a radio
// button, a time of day with its repeat, read when the user confirms.
#include <QComboBox>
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
                 const QString& fixedTimeCaption);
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

private:
    QRadioButton* countdown_;
    QComboBox* minutes_;
    QRadioButton* fixedTime_;
    RepeatPicker* repeat_;
    QComboBox* hour_;
    QComboBox* minute_;
    QComboBox* second_;
};

}  // namespace sched
