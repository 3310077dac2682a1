#!/usr/bin/env bash
# A shutdown the user always sees coming and can always stop, on stand-ins
# of the system's services (python3-dbusmock): logind on a private system
# bus, a notification service on the session bus. The clock runs under
# libfaketime with a clock file, so that a minute or ten pass at once when
# the file is moved on (its boot clock moves too). In one run:
# - a system bus that does not answer (SIGSTOP) at the first power-off:
#   the face keeps moving, and the power-off is reported; the bus started
#   anew, the next refusal names the real cause;
# - About, the calendar and a scheduling dialog open over the last minute:
#   取消关机 still cancels;
# - a focused fullscreen window: the desktop is asked for a notification
#   with the warning's two buttons, asked again when dropped early, and its
#   取消关机 cancels;
# - a down.bat that exits 1: a message with its status and error output;
# - 取消关机 clicked while the clock is stopped (SIGSTOP) past the minute's
#   end: no power-off on resuming;
# - 停止关机 with a countdown and a time of day armed, its one box left open
#   past the time of day: nothing runs;
# - a new shutdown of 10 minutes armed during the last minute through the
#   dialog, which the warning stands clear of: the power-off comes 10
#   minutes later, not at the end of that minute;
# - kill -9 during the last minute: the next start tells the user, and
#   nothing runs by itself.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

_e2e_need xclip
python=/usr/bin/python3
"$python" -c 'import dbusmock' 2>/dev/null || e2e_fail "python3-dbusmock is not installed (run tools/deps.sh)"
libfaketime=$(e2e_libfaketime)
[[ -x ${E2E_PROBE:-} ]] || e2e_fail "E2E_PROBE does not name the probe program"

e2e_start --wm --tray

# The system bus, started by hand so that it can be stopped and started anew.
bus_socket=$E2E_TMP/run/system_bus
start_system_bus() {
  rm -f "$bus_socket"
  _e2e_tied dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus_socket" \
    >>"$E2E_TMP/system-bus.log" 2>&1 &
  BUS_PID=$!
  _e2e_track "$BUS_PID"
  e2e_poll 10 "the private system bus" _e2e_socket_ready "$bus_socket"
}
start_system_bus
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$bus_socket"

calls=$E2E_TMP/logind-calls.log
login1() {
  dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 "$@"
}
_logind_answers() { login1 org.freedesktop.login1.Manager.CanPowerOff >/dev/null 2>&1; }
start_logind() {
  e2e_launch --name "logind-$1" "$python" -m dbusmock --system --template logind -l "$calls"
  e2e_poll 15 "the stand-in logind on the private system bus" _logind_answers
}
start_logind 1
# CanPowerOff's answer from now on.
can_power_off() {
  login1 org.freedesktop.DBus.Mock.AddMethod string:org.freedesktop.login1.Manager string:CanPowerOff \
    string: string:s "string:ret = \"$1\"" >/dev/null
}
power_offs() { grep -c ' PowerOff True$' "$calls" || true; }

notified=$E2E_TMP/notifications.log
e2e_launch --name notifications "$python" -m dbusmock --template notification_daemon -l "$notified"

# The clock's clocks: the real ones plus an offset read from a file.
faked=$E2E_TMP/faketime
offset=0
echo "+0" >"$faked"
# Moves the clock's clocks on by N seconds, at once.
pass() {
  offset=$((offset + $1))
  echo "+$offset" >"$faked"
  e2e_log "the clock's clocks moved on by $1 s (now +$offset s)"
}
CLOCK_WRAPPER=(env LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$faked" FAKETIME_NO_CACHE=1 NO_FAKE_STAT=1)
CLOCK_SOUNDS="" clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")
read -r cx cy < <(clock_middle "$clock")
read -r fx fy fw fh < <(e2e_geometry "$clock")

# 定时关机 after MINUTES through the real dialog, and the box that says so.
arm_shutdown() {
  clock_arm shutdown "$1"
  clock_confirm # 定时关机已开始！
  e2e_wait_window_gone "$CLOCK_DIALOG" 5
}

# ---- the system bus stalls at the first power-off: the clock goes on ------------
arm_shutdown 0
warning=$(clock_wait_warning)
kill -STOP "$BUS_PID"
clock_click_power_off_now "$warning"
# The second hand moves on, second after second, while the bus does not answer.
for second in 1 2 3; do
  e2e_wait_pixel_change "$fx" "$fy" "$fw" "$fh" 3
done
clock_open_menu "$cx" "$cy" >/dev/null
e2e_key Escape
clock_wait_no_popup 5
e2e_log "the face moved and the menu opened while the system bus was stopped"
pass 11 # past the time allowed for connecting
text=$(clock_message_text)
e2e_log "with the system bus stopped: $(tr '\n' ' ' <<<"$text")"
[[ $text == *无法连接系统总线* && $text == *没有回答* ]] || e2e_fail "the stalled bus was not told: $text"
kill -CONT "$BUS_PID"

# The bus and logind go away and come back; the clock connects anew.
e2e_stop "$BUS_PID"
start_system_bus
start_logind 2
can_power_off no
arm_shutdown 0
clock_click_power_off_now "$(clock_wait_warning)"
text=$(clock_message_text)
e2e_log "after the system bus came back: $(tr '\n' ' ' <<<"$text")"
[[ $text == *系统不允许此用户关机* ]] || e2e_fail "the refusal after the bus came back does not name its cause: $text"
can_power_off yes

# ---- a window of the program over the last minute: 取消关机 still cancels --------
for row in "$CLOCK_ROW_ABOUT 关于软件" "$CLOCK_ROW_CALENDAR 万年历表" "$CLOCK_ROW_ALARM 定时闹钟"; do
  read -r menu_row title <<<"$row"
  arm_shutdown 0
  warning=$(clock_wait_warning)
  clock_menu "$menu_row" "$cx" "$cy"
  window=$(clock_wait_named "$title")
  e2e_activate "$window" || true
  clock_click_cancel "$warning"
  e2e_wait_window_gone "$warning" 5
  e2e_log "取消关机 cancelled with $title open"
  if ! _e2e_unmapped "$window"; then
    e2e_activate "$window" || true
    e2e_key Escape
    e2e_wait_window_gone "$window" 5
  fi
done
pass 70 # had they not been cancelled, the three minutes would be over now
sleep 2
e2e_assert_eq "$(power_offs)" 0 "PowerOff calls after three cancelled minutes"

# ---- a fullscreen window has the screen: the desktop notifies -------------------
# The notification carries the window's two buttons and names the program's
# launcher; dropped early by the service (as UKUI's does after 3 s), it comes
# again; its 取消关机 (ActionInvoked from the service) cancels the shutdown.
# The service's signal ActionInvoked ID KEY, or NotificationClosed ID REASON.
service_signal() {
  "$python" - "$@" <<'PY'
import sys
import dbus
name, notification, arg = sys.argv[1], dbus.UInt32(int(sys.argv[2])), sys.argv[3]
args = [notification, arg] if name == "ActionInvoked" else [notification, dbus.UInt32(int(arg))]
service = dbus.SessionBus().get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
service.EmitSignal("org.freedesktop.Notifications", name, "us" if name == "ActionInvoked" else "uu", args,
                   dbus_interface="org.freedesktop.DBus.Mock")
PY
}
# The service's id of its newest notification: the stand-in counts from 1,
# one for each Notify that replaces none.
newest_id() { grep -c ' Notify "[^"]*" 0 ' "$notified" || true; }
shutdown_notes() { grep -c ' Notify .*"即将关机"' "$notified" || true; }
powered_before=$(power_offs)
arm_shutdown 1
e2e_launch --name fullscreen "$E2E_PROBE" --fullscreen
fullscreen_pid=$E2E_LAST_PID
fullscreen=$(e2e_window_by_pid "$fullscreen_pid")
e2e_activate "$fullscreen"
notes_before=$(shutdown_notes)
pass 60
_notified() { (($(shutdown_notes) > notes_before)); }
e2e_poll 5 "a desktop notification of the last minute" _notified
note=$(grep ' Notify .*"即将关机"' "$notified" | tail -n 1)
e2e_log "notified: $note"
[[ $note == *'["cancel", "取消关机", "power-off", "立即关机"]'* ]] || e2e_fail "the notification lacks the two actions: $note"
[[ $note == *'"desktop-entry": "qingchuan-clock"'* ]] || e2e_fail "the notification does not name the launcher: $note"
[[ $note == *'"urgency": 2'* && $note == *'"resident": True'* ]] || e2e_fail "the notification is not critical and resident: $note"
[[ $note == *'Notify "晴川桌面时钟"'* ]] || e2e_fail "the notification does not name the program: $note"
notes_before=$(shutdown_notes)
service_signal NotificationClosed "$(newest_id)" 1 # expired
e2e_poll 5 "the expired notification to come again" _notified
warning=$(clock_wait_named 即将关机 5) # openbox keeps it under the fullscreen window
service_signal ActionInvoked "$(newest_id)" cancel
e2e_wait_window_gone "$warning" 5
_withdrawn() { grep -q 'CloseNotification' "$notified"; }
e2e_poll 5 "the notification to be taken back once cancelled" _withdrawn
e2e_stop "$fullscreen_pid"
pass 70 # the minute would be over now
sleep 2
e2e_assert_eq "$(power_offs)" "$powered_before" "PowerOff calls after the notification's 取消关机"

# ---- a down.bat that fails is told ----------------------------------------------
user_dir=$XDG_CONFIG_HOME/qingchuan-clock
mkdir -p "$user_dir"
# It fails once the box that says the shutdown is armed has been confirmed.
printf 'sleep 3\necho "poweroff: 权限不够" >&2\nexit 1\n' >"$user_dir/down.bat"
arm_shutdown 0
text=$(clock_message_text)
e2e_log "a down.bat that exits 1: $(tr '\n' ' ' <<<"$text")"
[[ $text == *退出状态\ 1* && $text == *权限不够* ]] || e2e_fail "the failing down.bat was not told: $text"
clock_no_warning || e2e_fail "the last minute began although down.bat ran"
rm "$user_dir/down.bat"

# ---- 取消关机 while the clock is stopped, past the end of the minute -------------
arm_shutdown 0
warning=$(clock_wait_warning)
kill -STOP "$CLOCK_PID"
clock_click_cancel "$warning"
pass 65
kill -CONT "$CLOCK_PID"
e2e_wait_window_gone "$warning" 5
sleep 2
e2e_assert_eq "$(power_offs)" 0 "PowerOff calls after a cancel given while the clock was stopped"

# ---- 停止关机 with both modes armed: one box, and nothing runs while it stands ----
printf 'echo ran >>"%s"\n' "$E2E_TMP/script-ran" >"$user_dir/down.bat"
arm_shutdown 100
due=$(($(date +%s) + offset + 30))
clock_menu "$CLOCK_ROW_SHUTDOWN" "$cx" "$cy"
dialog=$(clock_wait_named 自动关机)
clock_click_in "$dialog" 40 $((26 + 88 + 8)) # RadioButton2 定时关机
row=$((26 + 112 + 10))                          # ComboBox2, ComboBox3, ComboBox4
clock_retype "$dialog" 26 $row "$(date -d "@$due" +%-H)"
clock_retype "$dialog" 82 $row "$(date -d "@$due" +%-M)"
clock_retype "$dialog" 134 $row "$(date -d "@$due" +%-S)"
clock_click_in "$dialog" 70 $((26 + 178 + 12))
clock_confirm
e2e_wait_window_gone "$dialog" 5
clock_submenu "$CLOCK_ROW_STOP" 2 "$cx" "$cy" # 停止关机
box=$(clock_wait_named 提示 10)
pass 40 # past the time of day, with the box still open
sleep 2
e2e_assert_eq "$(clock_box_count)" 1 "boxes standing after 停止关机 with both modes armed"
[[ ! -e $E2E_TMP/script-ran ]] || e2e_fail "down.bat ran after 停止关机"
text=$(clock_message_text)
e2e_log "停止关机 said: $(tr '\n' ' ' <<<"$text")"
[[ $text == *定时关机功能已关闭！* && $text == *倒计时* && $text == *定时* ]] || e2e_fail "the stop message does not say what was stopped: $text"
rm "$user_dir/down.bat"

# ---- a new shutdown armed during the last minute replaces it ---------------------
arm_shutdown 0
warning=$(clock_wait_warning)
clock_menu "$CLOCK_ROW_SHUTDOWN" "$cx" "$cy"      # the menu on the clock, beside the warning
dialog=$(clock_wait_named 自动关机)
# The warning steps clear of the dialog, which opens centred where the
# warning stood: the dialog's fields are clicked where they are.
_apart() {
  local wx wy ww wh dx dy dw dh
  read -r wx wy ww wh < <(e2e_geometry "$warning")
  read -r dx dy dw dh < <(e2e_geometry "$dialog")
  ((wx + ww <= dx || dx + dw <= wx || wy + wh <= dy || dy + dh <= wy))
}
e2e_poll 3 "the warning to stand clear of the dialog ($(e2e_geometry "$warning") / $(e2e_geometry "$dialog"))" _apart
clock_click_in "$dialog" 40 $((26 + 24 + 8))     # RadioButton1 关机倒计时
clock_retype "$dialog" 60 $((26 + 56 + 10)) 10   # ComboBox1: 10 minutes
clock_click_in "$dialog" 70 $((26 + 178 + 12))   # Button1 确 定
text=$(clock_message_text)
e2e_log "armed during the last minute: $(tr '\n' ' ' <<<"$text")"
[[ $text == *正在倒数的关机已取消* ]] || e2e_fail "the arming message does not say the minute was cancelled: $text"
e2e_wait_window_gone "$dialog" 5
e2e_wait_window_gone "$warning" 5
pass 70 # the cancelled minute would be over now
sleep 2
e2e_assert_eq "$(power_offs)" 0 "PowerOff calls once the replaced minute would have ended"
pass 540 # the new time: the last minute begins
warning=$(clock_wait_warning)
e2e_assert_eq "$(power_offs)" 0 "PowerOff calls as the new shutdown's last minute begins"
pass 62
_powered_off() { [[ $(power_offs) -ge 1 ]]; }
e2e_poll 5 "PowerOff at the end of the new shutdown's last minute" _powered_off
e2e_wait_window_gone "$warning" 5
e2e_assert_eq "$(power_offs)" 1 "PowerOff calls after the new shutdown"

# ---- the clock killed during the last minute: the next start tells ---------------
arm_shutdown 0
clock_wait_warning >/dev/null
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json
_minute_kept() { grep -q shutdownInLastMinute "$jobs"; }
e2e_poll 5 "the last minute to be kept in jobs.json" _minute_kept
kill -9 "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 5
CLOCK_PID=""
clock_launch
text=$(clock_message_text 15)
e2e_log "the start after kill -9: $(tr '\n' ' ' <<<"$text")"
[[ $text == *正在关机前的最后一分钟倒数* && $text == *关机没有执行* ]] || e2e_fail "the start does not tell of the interrupted shutdown: $text"
clock_no_warning || e2e_fail "the interrupted shutdown began again by itself"
! _minute_kept || e2e_fail "the interrupted minute is still kept after it was told"
sleep 2
e2e_assert_eq "$(power_offs)" 1 "PowerOff calls after the start"

e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "shutdown guard: all checks passed"
