#pragma once
// 万年历表 window.
#include "platform/DialogForm.h"

class TForm3 : public plat::TDialogForm {
    Q_OBJECT
public:
    TForm3();
};

extern TForm3* Form3;
