#pragma once
// 定时闹钟 window.
#include "platform/DialogForm.h"

class TForm8 : public plat::TDialogForm {
    Q_OBJECT
public:
    TForm8();
};

extern TForm8* Form8;
