#!/usr/bin/env bash
# "停止闹钟" with both alarm modes armed says "闹钟定时已关闭！" once, in one box
# that names both, after both alarms are gone from jobs.json. A double-click
# on its OK closes it and opens nothing else.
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
alarms_kept() {
  python3 -c 'import json, sys; print(sum(j["kind"] == "alarm" for j in json.load(open(sys.argv[1]))["list"]))' "$jobs"
}

arm_alarm countdown
arm_alarm fixed
e2e_assert_eq "$(alarms_kept)" 2 "alarms kept after arming both modes"

boxes() { { xdotool search --onlyvisible --name '^提示$' 2>/dev/null || true; } | wc -l; }
clock_submenu "$CLOCK_ROW_STOP" 3                    # 停止操作 ▸ 停止闹钟
box=$(clock_wait_named 提示 10)
e2e_assert_eq "$(alarms_kept)" 0 "alarms kept while the stop message stands"
read -r x y w h < <(e2e_geometry "$box")
sleep 0.5
# A double-click on its OK button (lower right of the box).
e2e_move $((x + w - 50)) $((y + h - 25))
xdotool click --repeat 2 --delay 150 1
e2e_wait_window_gone "$box" 10
sleep 1
e2e_assert_eq "$(boxes)" 0 "stop messages standing after a double-click on the one box's OK"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "stop messages: all checks passed"
