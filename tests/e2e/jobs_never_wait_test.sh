#!/usr/bin/env bash
# A timed launch keeps its second while a window that a tick opened stays
# open: a reminder and a launch, each armed for one minute through the real
# dialogs a few seconds apart; the reminder window comes up and is left
# open, and the launch still runs on time.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray --sound
clock_launch

script=$E2E_TMP/mark.sh
mark=$E2E_TMP/launched
# shellcheck disable=SC2016 # "$1" is the script's own argument
printf '#!/bin/sh\ndate +%%s.%%N >"$1"\n' >"$script"
chmod +x "$script"

# The reminder: "消息提醒倒计时" with the list's "1" minute.
clock_menu "$CLOCK_ROW_REMINDER"
dialog=$(clock_wait_named 定时提醒)
clock_click_in "$dialog" 40 $((26 + 24 + 8))    # RadioButton1
clock_click_in "$dialog" 70 $((26 + 330 + 12))  # Button1 "确 定"
clock_confirm

# The launch, one minute from its own confirmation.
clock_menu "$CLOCK_ROW_LAUNCH"
dialog=$(clock_wait_named 定时开启)
clock_click_in "$dialog" 40 $((26 + 56 + 8))                 # RadioButton1 "开启倒计时"
clock_retype "$dialog" 60 $((26 + 218 + 10)) "$script $mark"  # Edit1
armed=$(date +%s.%N)
clock_click_in "$dialog" 70 $((26 + 258 + 12))               # Button2 "确 定"
clock_confirm

reminder=$(clock_wait_named 消息提醒 75)
e2e_log "the reminder window is open; it is left so"

_marked() { [[ -s $mark ]]; }
e2e_poll 75 "the launched script to write $mark" _marked
ran=$(cat "$mark")
late=$(awk -v a="$armed" -v r="$ran" 'BEGIN { printf "%.2f", r - a - 60 }')
e2e_log "the launch ran $late s after its minute"
# It is due 60 s after the confirmation (the click lies a little before it)
# and runs on the tick of that second.
e2e_assert_le "$late" 2 "seconds the launch ran after its minute"
e2e_assert_ge "$late" -1 "seconds the launch ran after its minute"
[[ $(xwininfo -id "$reminder" 2>/dev/null) == *IsViewable* ]] ||
  e2e_fail "the reminder window closed by itself"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "jobs never wait: all checks passed"
