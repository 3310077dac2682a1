#!/usr/bin/env bash
# A 0-minute alarm armed through the real dialog rings on the sound server
# within a few seconds, and "停止闹钟" silences it long before its sound
# would end, closing the window "定时闹钟" that says what rang.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray --sound
clock_launch 20 # the alarm sound: a steady tone 20 s long
e2e_record_start
# The clock's middle, while it is the only window: the ringing alarm's
# window comes up beside it.
read -r cx cy < <(_clock_menu_point)

clock_arm alarm 0
clock_confirm # "闹钟定时已开始！"
e2e_wait_window_gone "$CLOCK_DIALOG" 5

peak=$(e2e_wait_for_sound 5 0.1)
e2e_log "alarm heard, peak $peak"
started=$(e2e_record_seconds)
ringing=$(clock_wait_named 定时闹钟 5)

clock_submenu "$CLOCK_ROW_STOP" 3 "$cx" "$cy"     # 停止操作 ▸ 停止闹钟
# The alarm job has fired: the stop silences it and reports no job as
# cancelled.
e2e_wait_for_silence 1 5
e2e_wait_window_gone "$ringing" 5
[[ -z $(xdotool search --name '^提示$' 2>/dev/null) ]] || e2e_fail "a stop message for a job that had fired"
stopped=$(e2e_record_seconds)
e2e_assert_le "$(awk -v a="$started" -v b="$stopped" 'BEGIN { print b - a }')" 15 \
  "seconds from the alarm to its silence (the sound lasts 20)"
peak=$(e2e_listen 2)
e2e_assert_le "$peak" 0.01 "level after the stop"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "scheduler alarm: all checks passed"
