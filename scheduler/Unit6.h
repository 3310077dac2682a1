#pragma once
// 消息提醒 window.
#include "platform/DialogForm.h"

class TForm6 : public plat::TDialogForm {
    Q_OBJECT
public:
    TForm6();
};

extern TForm6* Form6;
