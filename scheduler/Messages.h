#pragma once
// The scheduler's message boxes: caption "提示", one OK button, no owner.
#include <QString>

#include "scheduler/model/Ticks.h"  // DateTimeText, for the messages

namespace sched {

void Complain(const QString& text);  // error icon
void Inform(const QString& text);    // information icon

}  // namespace sched
