#!/usr/bin/env bash
# "停止闹钟" with both alarm modes armed says "闹钟定时已关闭！" twice, one box
# after the other at the same place. A double-click on the first box's OK
# (or a quick second click) must not close the second one unseen: the
# second box stays until it is confirmed on its own, and both alarms are
# gone from jobs.json.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json
clock_launch

# Arms one alarm through the real dialog: "countdown" for 30 minutes or
# "fixed" for the dialog's time.
arm_alarm() {
  if [[ $1 == countdown ]]; then clock_arm alarm 30; else clock_arm alarm fixed; fi
  clock_confirm # "闹钟定时已开始！"
  e2e_wait_window_gone "$CLOCK_DIALOG" 10
}
alarms_kept() { grep -c '"kind": *"alarm"' "$jobs" || true; }

arm_alarm countdown
arm_alarm fixed
e2e_assert_eq "$(alarms_kept)" 2 "alarms kept after arming both modes"

boxes() { { xdotool search --onlyvisible --name '^提示$' 2>/dev/null || true; } | wc -l; }
clock_submenu "$CLOCK_ROW_STOP" 3                    # 停止操作 ▸ 停止闹钟
first=$(clock_wait_named 提示 10)
read -r x y w h < <(e2e_geometry "$first")
sleep 0.5
# A double-click on its OK button (lower right of the box).
e2e_move $((x + w - 50)) $((y + h - 25))
xdotool click --repeat 2 --delay 150 1
e2e_wait_window_gone "$first" 10
_second_box() { (($(boxes) == 1)); }
e2e_poll 5 "the second stop message" _second_box
sleep 1
e2e_assert_eq "$(boxes)" 1 "stop messages standing after a double-click on the first one's OK"
clock_confirm
e2e_assert_eq "$(boxes)" 0 "stop messages standing after the second was confirmed"
e2e_assert_eq "$(alarms_kept)" 0 "alarms kept after 停止闹钟"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "stop messages: all checks passed"
