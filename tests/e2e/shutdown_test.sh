#!/usr/bin/env bash
# The timed shutdown on a stand-in login manager: python3-dbusmock's logind
# on a private bus that the program takes for the system bus. Each shutdown
# is armed with 0 minutes through the real dialog. The last minute's window
# "即将关机" comes up at once and PowerOff comes about 60 s later, not before,
# also with another window of the program open meanwhile; 取消关机, and
# 停止关机 from the clock's menu and from the tray's, leave logind uncalled;
# 立即关机 calls it at once; the user's down.bat runs instead, without the
# window and without logind; CanPowerOff "no" and a program that blocks the
# shutdown are each named in a message.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

_e2e_need xclip
# Debian's python3-dbusmock is a module of the system's Python.
python=/usr/bin/python3
"$python" -c 'import dbusmock' 2>/dev/null || e2e_fail "python3-dbusmock is not installed (run tools/deps.sh)"

e2e_start --wm --tray
e2e_system_bus

calls=$E2E_TMP/logind-calls.log
e2e_launch --name logind "$python" -m dbusmock --template logind -l "$calls"
login1() {
  dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 "$@"
}
_logind_answers() { login1 org.freedesktop.login1.Manager.CanPowerOff >/dev/null 2>&1; }
e2e_poll 15 "the stand-in logind on the private system bus" _logind_answers
# CanPowerOff's answer from now on.
can_power_off() {
  login1 org.freedesktop.DBus.Mock.AddMethod string:org.freedesktop.login1.Manager string:CanPowerOff \
    string: string:s "string:ret = \"$1\"" >/dev/null
}
power_offs() { grep -c ' PowerOff True$' "$calls" || true; }
# Seconds on the wall clock, as the call log has them.
now() { date +%s.%N; }
# When logind was asked to power off the N-th time.
power_off_time() { grep ' PowerOff True$' "$calls" | sed -n "${1}p" | cut -d' ' -f1; }

clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")
read -r cx cy < <(clock_middle "$clock")
icon=$(e2e_wait_tray_icon)
read -r tx ty < <(clock_middle "$icon")

# 定时关机, 关机倒计时 with 0 minutes, 确 定, and the box that says it began;
# ARMED_AT is when 确 定 was clicked.
arm_shutdown() {
  local dialog
  clock_menu "$CLOCK_ROW_SHUTDOWN" "$cx" "$cy"
  dialog=$(clock_wait_named 自动关机)
  clock_click_in "$dialog" 40 $((26 + 24 + 8))   # RadioButton1 关机倒计时
  clock_retype "$dialog" 60 $((26 + 56 + 10)) 0  # ComboBox1: 0 minutes
  ARMED_AT=$(now)
  clock_click_in "$dialog" 70 $((26 + 178 + 12)) # Button1 确 定
  clock_confirm                                  # 定时关机已开始！
  e2e_wait_window_gone "$dialog" 5
}

# ---- cancelled three ways: logind is never called ------------------------------
arm_shutdown
warning=$(clock_wait_warning)
e2e_log "the last minute began at once"
clock_click_cancel "$warning"
e2e_wait_window_gone "$warning" 5

arm_shutdown
warning=$(clock_wait_warning)
clock_submenu "$CLOCK_ROW_STOP" 2 "$cx" "$cy" # 停止操作 ▸ 停止关机, on the clock
text=$(clock_message_text)
[[ $text == *定时关机功能已关闭！* ]] || e2e_fail "停止关机 on the clock said: $text"
e2e_wait_window_gone "$warning" 5

last_cancelled_armed=$(now)
arm_shutdown
warning=$(clock_wait_warning)
clock_submenu "$CLOCK_ROW_STOP" 2 "$tx" "$ty" # 停止操作 ▸ 停止关机, on the tray icon
text=$(clock_message_text)
[[ $text == *定时关机功能已关闭！* ]] || e2e_fail "停止关机 on the tray icon said: $text"
e2e_wait_window_gone "$warning" 5
e2e_log "取消关机 and 停止关机 (clock, tray) closed the last minute"

# ---- the whole minute, with the About window opened meanwhile -------------------
arm_shutdown
warning=$(clock_wait_warning)
seen=$(now)
clock_menu "$CLOCK_ROW_ABOUT" "$cx" "$cy"
about=$(clock_wait_named 关于软件)
_powered_off_once() { [[ $(power_offs) -ge 1 ]]; }
e2e_poll 75 "logind to be asked to power off" _powered_off_once
# The job is due when armed and fires on the next tick, within a second:
# the minute begins then.
after=$(awk -v a="$ARMED_AT" -v b="$(power_off_time 1)" 'BEGIN { printf "%.2f", b - a }')
seen_after=$(awk -v a="$seen" -v b="$(power_off_time 1)" 'BEGIN { printf "%.2f", b - a }')
e2e_log "PowerOff came $after s after the arming, $seen_after s after the window was seen"
e2e_assert_ge "$after" 59.5 "seconds from the arming to PowerOff"
e2e_assert_le "$after" 62.5 "seconds from the arming to PowerOff"
e2e_wait_window_gone "$warning" 5
e2e_activate "$about" || true
e2e_key Escape
e2e_wait_window_gone "$about" 5
# Had they not been cancelled, the three earlier minutes would be over now.
wait_until=$(awk -v t="$last_cancelled_armed" 'BEGIN { printf "%d", t + 66 }')
while (($(date +%s) < wait_until)); do sleep 0.5; done
e2e_assert_eq "$(power_offs)" 1 "PowerOff calls after three cancelled minutes and one whole one"

# ---- 立即关机 -----------------------------------------------------------------
arm_shutdown
warning=$(clock_wait_warning)
clock_click_power_off_now "$warning"
_powered_off_twice() { [[ $(power_offs) -ge 2 ]]; }
e2e_poll 3 "立即关机 to call PowerOff at once" _powered_off_twice
e2e_wait_window_gone "$warning" 5

# ---- the user's down.bat runs instead ------------------------------------------
user_dir=$XDG_CONFIG_HOME/qingchuan-clock
mkdir -p "$user_dir"
printf 'echo shut down > "%s"\n' "$E2E_TMP/script-ran" >"$user_dir/down.bat"
arm_shutdown
e2e_poll 5 "the user's down.bat to run" test -s "$E2E_TMP/script-ran"
sleep 2
clock_no_warning || e2e_fail "the last minute began although down.bat ran"
rm "$user_dir/down.bat"

# ---- refused: the message names the cause ---------------------------------------
can_power_off no
arm_shutdown
clock_click_power_off_now "$(clock_wait_warning)"
text=$(clock_message_text)
e2e_log "with CanPowerOff \"no\": $(tr '\n' ' ' <<<"$text")"
[[ $text == *系统不允许此用户关机* ]] || e2e_fail "the message does not name the refusal: $text"
can_power_off yes

e2e_launch --name inhibitor "$python" -c '
import dbus, time
manager = dbus.Interface(dbus.SystemBus().get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                         "org.freedesktop.login1.Manager")
lock = manager.Inhibit("shutdown", "Brasero", "正在刻录光盘", "block")
print("held", flush=True)
time.sleep(600)'
e2e_wait_output "$(e2e_log_file inhibitor)" '^held$'
arm_shutdown
clock_click_power_off_now "$(clock_wait_warning)"
text=$(clock_message_text)
e2e_log "with a blocking inhibitor: $(tr '\n' ' ' <<<"$text")"
[[ $text == *"关机被 Brasero（正在刻录光盘）阻止"* ]] || e2e_fail "the message does not name the blocker: $text"

e2e_assert_eq "$(power_offs)" 2 "PowerOff calls at the end"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "shutdown: all checks passed"
