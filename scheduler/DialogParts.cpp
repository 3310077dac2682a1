#include "scheduler/DialogParts.h"

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "platform/Errors.h"
#include "platform/Services.h"

namespace sched {
namespace {

QFont BodyFont(int pixelSize = 13, bool bold = false)
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

template <class W>
W* Place(W* w, const char* name, const QRect& geometry)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QComboBox* MakeNumberBox(QWidget* parent, const char* name, const QRect& geometry, const QStringList& items,
                         const QString& text)
{
    auto* box = Place(new QComboBox(parent), name, geometry);
    box->setFont(BodyFont());
    box->setEditable(true);
    // Typed text is read on OK; it is never added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setEditText(text);
    return box;
}

}  // namespace

plat::Panel* MakeBody(plat::DialogWindow* form)
{
    auto* body = Place(new plat::Panel(form), "Panel2", QRect(0, 26, form->width(), form->height() - 26));
    body->SetBevels(plat::Bevel::Lowered);
    body->SetColor(kDialogColor);
    return body;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, PackedColor color,
                  bool bold)
{
    auto* label = Place(new QLabel(text, parent), name, geometry);
    label->setFont(BodyFont(13, bold));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(pal);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* radio = Place(new QRadioButton(text, parent), name, geometry);
    radio->setFont(BodyFont());
    return radio;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        int pixelSize)
{
    auto* button = Place(new QPushButton(text, parent), name, geometry);
    button->setFont(BodyFont(pixelSize));
    button->setAutoDefault(false);
    return button;
}

QComboBox* MakeMinutesBox(QWidget* parent, const char* name, const QRect& geometry)
{
    return MakeNumberBox(parent, name, geometry,
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"),
                          QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50"),
                          QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                          QStringLiteral("500")},
                         QStringLiteral("1"));
}

QComboBox* MakeClockBox(QWidget* parent, const char* name, const QRect& geometry, int last)
{
    QStringList items;
    for (int i = 0; i <= last; ++i) items << QString::number(i);
    return MakeNumberBox(parent, name, geometry, items, QStringLiteral("0"));
}

std::optional<ChosenJob> ReadChoice(const TimedChoice& choice)
{
    try {
        if (choice.countdown->isChecked())
            return ChosenJob{JobMode::Countdown, CountdownSeconds(choice.minutes->currentText())};
        if (choice.fixedTime->isChecked())
            return ChosenJob{JobMode::FixedTime, MakeTimeKey(choice.hour->currentText(), choice.minute->currentText(),
                                                             choice.second->currentText())};
    } catch (const plat::EConvertError& e) {
        Complain(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    Complain(QStringLiteral("请选择一种定时方式！"));
    return std::nullopt;
}

void Complain(const QString& text)
{
    plat::ShowMessage(QStringLiteral("提示"), text, plat::MsgIcon::Error);
}

void Inform(const QString& text)
{
    plat::ShowMessage(QStringLiteral("提示"), text, plat::MsgIcon::Information);
}

void ArmBoth(JobKind kind, const ChosenJob& job, const QString* programPath)
{
    for (app::TClockWindow* window : {static_cast<app::TClockWindow*>(Form1), static_cast<app::TClockWindow*>(Form2)}) {
        JobSlot& slot = window->Bank.Slot(kind, job.mode);
        if (programPath) slot.programPath = *programPath;
        slot.value = job.value;
        slot.state = Armed;
    }
}

}  // namespace sched
