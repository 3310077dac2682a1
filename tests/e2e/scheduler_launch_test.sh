#!/usr/bin/env bash
# A 0-minute launch armed through the real dialog starts the given command
# line: a small script with an argument, which touches the file it is given.
source "$(dirname "${BASH_SOURCE[0]}")/scheduler_lib.sh"

e2e_start --wm --tray
sched_launch 1

script=$E2E_TMP/mark.sh
mark=$E2E_TMP/launched
printf '#!/bin/sh\ntouch "$1"\n' >"$script"
chmod +x "$script"

sched_menu "$SCHED_ROW_LAUNCH"
read -r dialog _ _ < <(sched_dialog 定时开启)
sched_click "$dialog" 40 $((26 + 56 + 8))             # RadioButton1 "开启倒计时"
sched_retype "$dialog" 60 $((26 + 80 + 10)) 0         # ComboBox1: 0 minutes
sched_retype "$dialog" 60 $((26 + 192 + 10)) "$script $mark"   # Edit1
sched_click "$dialog" 70 $((26 + 232 + 12))           # Button2 "确 定"
sched_confirm                                         # "定时打开程序已开始！"

_marked() { [[ -e $mark ]]; }
e2e_poll 5 "the launched script to touch $mark" _marked
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "scheduler launch: all checks passed"
