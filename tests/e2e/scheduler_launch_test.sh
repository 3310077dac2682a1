#!/usr/bin/env bash
# A 0-minute launch armed through the real dialog starts the given command
# line: a small script with an argument, which touches the file it is given.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
clock_launch

script=$E2E_TMP/mark.sh
mark=$E2E_TMP/launched
# shellcheck disable=SC2016 # "$1" is the script's own argument
printf '#!/bin/sh\ntouch "$1"\n' >"$script"
chmod +x "$script"

clock_menu "$CLOCK_ROW_LAUNCH"
dialog=$(clock_wait_named 定时开启)
clock_click_in "$dialog" 40 $((26 + 56 + 8))              # RadioButton1 "开启倒计时"
clock_retype "$dialog" 60 $((26 + 80 + 10)) 0             # ComboBox1: 0 minutes
clock_retype "$dialog" 60 $((26 + 192 + 10)) "$script $mark"   # Edit1
clock_click_in "$dialog" 70 $((26 + 232 + 12))            # Button2 "确 定"
clock_confirm                                             # "定时打开程序已开始！"

_marked() { [[ -e $mark ]]; }
e2e_poll 5 "the launched script to touch $mark" _marked
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "scheduler launch: all checks passed"
