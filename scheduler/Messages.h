#pragma once
// The scheduler's message boxes: caption "提示", one OK button, no owner.
#include <QString>

#include "platform/core/DateValue.h"

namespace sched {

// A moment as the messages name it: "2010-05-01 23:00:00".
QString MomentText(DateTime moment);

void Complain(const QString& text);  // error icon
void Inform(const QString& text);    // information icon

}  // namespace sched
