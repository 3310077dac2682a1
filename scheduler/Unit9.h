#pragma once
// 自动关机 window.
#include "platform/DialogForm.h"

class TForm9 : public plat::TDialogForm {
    Q_OBJECT
public:
    TForm9();
};

extern TForm9* Form9;
