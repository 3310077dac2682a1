#pragma once
// 定时提醒 window.
#include "platform/DialogForm.h"

class TForm5 : public plat::TDialogForm {
    Q_OBJECT
public:
    TForm5();
};

extern TForm5* Form5;
