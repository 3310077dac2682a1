#!/usr/bin/env bash
# A 0-minute launch armed through the real dialog starts the given command
# line: a small script with an argument, which touches the file it is given.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
clock_launch

script=$E2E_TMP/mark.sh
mark=$E2E_TMP/launched
# shellcheck disable=SC2016 # "$1" is the script's own argument
clock_script "$script" 'touch "$1"'

clock_arm_launch countdown 0 "$script $mark"
clock_confirm # "定时打开程序已开始！"

_marked() { [[ -e $mark ]]; }
e2e_poll 5 "the launched script to touch $mark" _marked
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "scheduler launch: all checks passed"
