#pragma once
// 定时开启 window.
#include "platform/DialogForm.h"

class TForm7 : public plat::TDialogForm {
    Q_OBJECT
public:
    TForm7();
};

extern TForm7* Form7;
