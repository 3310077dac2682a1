#pragma once
// 定时闹钟 window: arms the alarm.
#include "scheduler/JobDialog.h"

class TForm8 : public sched::TJobDialog {
    Q_OBJECT
public:
    TForm8();

    QLabel* Label1;  // 时
    QLabel* Label3;  // 分
    QLabel* Label4;  // 秒
};

extern TForm8* Form8;
