#pragma once
// 自动关机 window: arms the timed shutdown.
#include "scheduler/JobDialog.h"

class TForm9 : public sched::TJobDialog {
    Q_OBJECT
public:
    TForm9();

    QLabel* Label3;  // 时
    QLabel* Label4;  // 分
    QLabel* Label5;  // 秒
};

extern TForm9* Form9;
