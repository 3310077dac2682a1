#include "scheduler/TimingPicker.h"

#include "platform/core/Errors.h"
#include "platform/core/Weekdays.h"
#include "platform/widgets/CompactList.h"
#include "platform/widgets/Controls.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SystemZone.h"

namespace sched {
namespace {

// An editable list of numbers showing `text`; compact, as the lists of the
// time of day are 36 or 37 pixels wide.
QComboBox* MakeNumberBox(QWidget* parent, const char* name, const QRect& geometry, const QStringList& items,
                         const QString& text)
{
    auto* box = plat::Place(new plat::CompactList(parent), name, geometry);
    box->setFont(plat::BodyFont());
    box->setEditable(true);
    // Typed text is read on OK; it is never added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setEditText(text);
    return box;
}

// The countdown's minutes: text "1", choices 1 to 500.
QComboBox* MakeMinutesBox(QWidget* parent, const QRect& geometry)
{
    const QStringList items{QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("5"),
                            QStringLiteral("10"),  QStringLiteral("20"),  QStringLiteral("30"),  QStringLiteral("50"),
                            QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("500")};
    return MakeNumberBox(parent, "ComboBox1", geometry, items, QStringLiteral("1"));
}

// Hour, minute or second: text "0", choices "0" to `last`.
QComboBox* MakeClockBox(QWidget* parent, const char* name, const QRect& geometry, int last)
{
    QStringList items;
    for (int i = 0; i <= last; ++i) items << QString::number(i);
    return MakeNumberBox(parent, name, geometry, items, QStringLiteral("0"));
}

}  // namespace

QString NoModeComplaint()
{
    return QStringLiteral("请选择一种定时方式！");
}

TimingPicker::TimingPicker(QWidget* body, const TimingLayout& layout, const QString& countdownCaption,
                           const QString& fixedTimeCaption, const DayFacts& facts)
    : facts_(facts)
{
    // Created in the order of the tab chain.
    countdown_ = plat::MakeRadio(body, "RadioButton1", layout.countdown, countdownCaption);
    minutes_ = MakeMinutesBox(body, layout.minutes);
    plat::MakeLabel(body, "Label2", layout.minutesLabel, QStringLiteral("分钟后"))->setBuddy(minutes_);
    fixedTime_ = plat::MakeRadio(body, "RadioButton2", layout.fixedTime, fixedTimeCaption);
    repeat_ = plat::Place(new RepeatPicker(body), "CheckBox1", layout.repeat);
    // A countdown has no repeat.
    repeat_->setEnabled(false);
    QObject::connect(fixedTime_, &QRadioButton::toggled, repeat_, &QWidget::setEnabled);
    hour_ = MakeClockBox(body, "ComboBox2", layout.hour, 23);
    minute_ = MakeClockBox(body, "ComboBox3", layout.minute, 59);
    second_ = MakeClockBox(body, "ComboBox4", layout.second, 59);
    plat::MakeLabel(body, layout.hourLabelName, layout.hourLabel, QStringLiteral("时"))->setBuddy(hour_);
    plat::MakeLabel(body, layout.minuteLabelName, layout.minuteLabel, QStringLiteral("分"))->setBuddy(minute_);
    plat::MakeLabel(body, layout.secondLabelName, layout.secondLabel, QStringLiteral("秒"))->setBuddy(second_);
    date_ = plat::Place(new QDateEdit(body), "DateChoice", layout.date);
    date_->setFont(plat::BodyFont());
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    date_->setDateRange(QDate(1900, 1, 31), LastJobDate());
    date_->setAccessibleName(QStringLiteral("日期"));
    dateFacts_ = plat::MakeLabel(body, "DateFacts", layout.dateFacts, QString());
    dateFacts_->setBuddy(date_);
    date_->setEnabled(false);
    QObject::connect(fixedTime_, &QRadioButton::toggled, date_, &QWidget::setEnabled);
    QObject::connect(date_, &QDateEdit::dateChanged, date_, [this](QDate date) {
        if (!showing_) dateChosen_ = true;
        ShowDate(date);
    });
    for (QComboBox* box : {hour_, minute_, second_})
        QObject::connect(box, &QComboBox::editTextChanged, box, [this] { FollowNow(); });
    FollowNow();
    // A screen reader names each list by its label (the label is its buddy),
    // not by the number in its box.
    minutes_->setAccessibleName(QStringLiteral("分钟"));
    hour_->setAccessibleName(QStringLiteral("时"));
    minute_->setAccessibleName(QStringLiteral("分"));
    second_->setAccessibleName(QStringLiteral("秒"));
}

bool TimingPicker::ModeChosen() const
{
    return countdown_->isChecked() || fixedTime_->isChecked();
}

QWidget* TimingPicker::FirstField() const
{
    return ModeChosen() ? static_cast<QWidget*>(minutes_) : countdown_;
}

TimingChoice TimingPicker::Read() const
{
    try {
        if (countdown_->isChecked()) return ChosenJob::After(CountdownSeconds(minutes_->currentText()));
        if (fixedTime_->isChecked())
            return ChosenJob::At(ReadTimeOfDay(hour_->currentText(), minute_->currentText(), second_->currentText()),
                                 repeat_->Value())
                .OnDate(dateChosen_ ? date_->date() : QDate());
    } catch (const plat::EConvertError& e) {
        return QString::fromUtf8(e.what());
    }
    return NoModeComplaint();
}

DialogFields TimingPicker::Fields() const
{
    DialogFields fields;
    if (countdown_->isChecked()) fields.mode = JobMode::Countdown;
    if (fixedTime_->isChecked()) fields.mode = JobMode::FixedTime;
    fields.minutes = minutes_->currentText();
    fields.hour = hour_->currentText();
    fields.minute = minute_->currentText();
    fields.second = second_->currentText();
    fields.repeat = repeat_->Value();
    return fields;
}

void TimingPicker::SetFields(const DialogFields& fields)
{
    if (fields.mode == JobMode::Countdown) countdown_->setChecked(true);
    if (fields.mode == JobMode::FixedTime) fixedTime_->setChecked(true);
    minutes_->setEditText(fields.minutes);
    hour_->setEditText(fields.hour);
    minute_->setEditText(fields.minute);
    second_->setEditText(fields.second);
    repeat_->SetValue(fields.repeat);
    // A kept repeat takes its day from the date shown.
    if (!dateChosen_) repeat_->SetDay(date_->date(), facts_);
}

void TimingPicker::ChooseDate(QDate date)
{
    fixedTime_->setChecked(true);
    dateChosen_ = true;
    showing_ = true;
    date_->setDate(date);
    showing_ = false;
    ShowDate(date_->date());
}

void TimingPicker::FollowTime()
{
    dateChosen_ = false;
    FollowNow();
}

void TimingPicker::ShowDate(QDate date)
{
    // The short weekday, so that a leap month's date fits beside the field.
    QString facts = QString::fromUtf16(plat::ShortWeekdayName(date.dayOfWeek()));
    if (const auto lunar = facts_.Lunar(date)) facts += QLatin1Char(' ') + LunarDateName(*lunar);
    dateFacts_->setText(facts);
    date_->setAccessibleDescription(DateText(date, facts_));
    repeat_->SetDay(date, facts_);
}

void TimingPicker::FollowNow()
{
    if (dateChosen_) return;
    // A time not yet readable follows as midnight.
    TimeOfDay at;
    try {
        at = ReadTimeOfDay(hour_->currentText(), minute_->currentText(), second_->currentText());
    } catch (const plat::EConvertError&) {
    }
    const ZoneRules zone = InstalledZone();
    const QDate next = LocalDateOf(NextOccurrence(at, WallNow(), zone), zone);
    showing_ = true;
    date_->setDate(next);
    showing_ = false;
    ShowDate(date_->date());
}

}  // namespace sched
