#pragma once
// Building blocks of the scheduling dialogs and the reminder window: the body
// panel under the title strip, the controls in the body's font, the choice
// of mode and time, and the dialogs' message boxes.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "platform/Colors.h"
#include "platform/DialogWindow.h"
#include "platform/Widgets.h"
#include "scheduler/ScheduleBank.h"

namespace sched {

// The dialogs' background colour.
inline constexpr PackedColor kDialogColor = RgbColor(224, 223, 224);

// "Panel2": the body under the 26-pixel title strip, with a lowered bevel.
plat::Panel* MakeBody(plat::DialogWindow* form);

// Body controls in "宋体" at 13 pixels (buttons at `pixelSize`).
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  PackedColor color = kWindowText, bool bold = false);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QRect& geometry, const QString& text);
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        int pixelSize = 13);
// The countdown's minutes: text "1", choices 1 to 500.
QComboBox* MakeMinutesBox(QWidget* parent, const char* name, const QRect& geometry);
// Hour, minute or second: text "0", choices "0" to `last`.
QComboBox* MakeClockBox(QWidget* parent, const char* name, const QRect& geometry, int last);

// The mode and time controls a dialog reads on OK.
struct TimedChoice {
    QRadioButton* countdown;
    QRadioButton* fixedTime;
    QComboBox* minutes;
    QComboBox* hour;
    QComboBox* minute;
    QComboBox* second;

    bool ModeChosen() const { return countdown->isChecked() || fixedTime->isChecked(); }
};

// A job read from the controls: the mode and the slot value (seconds of a
// countdown, or the time key).
struct ChosenJob {
    JobMode mode;
    std::int32_t value;
};

// The job the controls describe. With no mode chosen, or a text that is not
// a valid number for its field, the user is told and nothing is returned.
std::optional<ChosenJob> ReadChoice(const TimedChoice& choice);

// Message boxes of the dialogs: caption "提示", one OK button.
void Complain(const QString& text);  // error icon
void Inform(const QString& text);    // information icon

// Arms the slot of `kind` and `mode` with `value`, first in the square clock
// window's bank, then in the round one's; a launch slot also takes its path.
void ArmBoth(JobKind kind, const ChosenJob& job, const QString* programPath = nullptr);

}  // namespace sched
