#!/usr/bin/env bash
# 稍后提醒 on the real program, with a notification service on the private
# session bus (python3-dbusmock's notification daemon, which offers
# actions). An alarm armed from the command line rings into the null sink;
# 稍后提醒 with 10 分钟 chosen in its window "定时闹钟" silences it, and
# --list shows a put-off alarm (mode 稍后提醒) due 10 minutes on. A reminder's
# 稍后提醒 with the default 5 分钟 closes its window and --list shows it put
# off with its text. A notification's 稍后提醒 (ActionInvoked sent by the
# service) silences the alarm it names and puts that one off; the action of
# a notification already withdrawn does nothing.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

python=/usr/bin/python3
"$python" -c 'import dbusmock' 2>/dev/null || e2e_fail "python3-dbusmock is not installed (run tools/deps.sh)"
# Local time without summer time, for the moments --list prints.
export TZ=Asia/Shanghai

e2e_start --wm --sound
notified=$E2E_TMP/notifications.log
e2e_launch --name notifications "$python" -m dbusmock --template notification_daemon \
  -p '{"capabilities": "body actions"}' -l "$notified"
_notifications_answer() {
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.GetCapabilities >/dev/null 2>&1
}
e2e_poll 15 "the notification service on the private session bus" _notifications_answer

clock_launch 60 # the alarm sound: a steady tone 60 s long
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
tab=$'\t'
e2e_record_start

# The lines of --list for jobs put off.
put_off_lines() { "$program" --list | awk -F'\t' '$3 == "稍后提醒"' || true; }
# Seconds from now to the moment of a --list line.
seconds_to() { echo $(($(date -d "$(cut -f4 <<<"$1")" +%s) - $(date +%s))); }
notifies() { grep -c ' Notify ' "$notified" || true; }
# The service's id of the N-th notification: the stand-in counts from 1.
# It sends ActionInvoked for notification ID and action KEY.
invoke() {
  "$python" - "$1" "$2" <<'PY'
import sys
import dbus
service = dbus.SessionBus().get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
service.EmitSignal("org.freedesktop.Notifications", "ActionInvoked", "us",
                   [dbus.UInt32(int(sys.argv[1])), sys.argv[2]], dbus_interface="org.freedesktop.DBus.Mock")
PY
}
# The window "定时闹钟" that rings (250 × 130; the scheduling dialog of that
# name is larger and is not opened here).
ringing_window() {
  local w
  w=$(clock_wait_named 定时闹钟 10)
  read -r _ _ ww wh < <(e2e_geometry "$w")
  e2e_assert_eq "$ww x $wh" "250 x 130" "size of the ringing alarm's window"
  printf '%s\n' "$w"
}

# ---- the alarm's window: 稍后提醒 with 10 分钟 ----------------------------------

"$program" --arm alarm --in 0 >/dev/null || e2e_fail "--arm alarm --in 0"
e2e_wait_for_sound 10 0.1 >/dev/null
alarm=$(ringing_window)
_notified_alarm() { grep -q ' Notify .*定时闹钟 倒计时.*stop.*停止.*later.*稍后提醒（5 分钟）' "$notified"; }
e2e_poll 5 "a notification of the alarm with 停止 and 稍后提醒" _notified_alarm
first_alarm_note=$(notifies)

# The delays' list, then one step down from 5 分钟 to 10 分钟.
clock_click_in "$alarm" $((86 + 33)) $((26 + 66 + 12))
sleep 0.5
e2e_key Down Return
sleep 0.3
clock_click_in "$alarm" $((158 + 40)) $((26 + 66 + 12)) # 稍后提醒
e2e_wait_window_gone "$alarm" 5
e2e_wait_for_silence 1 5
peak=$(e2e_listen 2)
e2e_assert_le "$peak" 0.01 "level after 稍后提醒"
line=$(put_off_lines)
e2e_log "put off: $line"
[[ $line == *"${tab}定时闹钟${tab}稍后提醒${tab}"*"${tab}仅一次${tab}" ]] || e2e_fail "--list after 稍后提醒: $line"
left=$(seconds_to "$line")
e2e_assert_ge "$left" $((10 * 60 - 15)) "seconds until the put-off alarm"
e2e_assert_le "$left" $((10 * 60)) "seconds until the put-off alarm"
_withdrawn() { (($(grep -c 'CloseNotification' "$notified" || true) >= $1)); }
e2e_poll 5 "the alarm's notification to be taken away" _withdrawn 1

# ---- the reminder's window: 稍后提醒 with the default 5 分钟 -------------------

"$program" --arm reminder --in 0 --text '喝水' >/dev/null || e2e_fail "--arm reminder --in 0"
reminder=$(clock_wait_named 消息提醒 10)
_notified_reminder() { grep -q ' Notify .*喝水.*later' "$notified"; }
e2e_poll 5 "a notification of the reminder" _notified_reminder
clock_click_in "$reminder" $((78 + 38)) $((26 + 248 + 12)) # 稍后提醒
e2e_wait_window_gone "$reminder" 5
line=$(put_off_lines | grep 定时提醒)
e2e_log "put off: $line"
[[ $line == *"${tab}定时提醒${tab}稍后提醒${tab}"*"${tab}仅一次${tab}喝水" ]] || e2e_fail "--list after the reminder's 稍后提醒: $line"
left=$(seconds_to "$line")
e2e_assert_ge "$left" $((5 * 60 - 15)) "seconds until the put-off reminder"
e2e_assert_le "$left" $((5 * 60)) "seconds until the put-off reminder"
e2e_poll 5 "the reminder's notification to be taken away" _withdrawn 2

# ---- a notification's 稍后提醒 --------------------------------------------------

"$program" --arm alarm --in 0 >/dev/null || e2e_fail "--arm alarm --in 0"
e2e_wait_for_sound 10 0.1 >/dev/null
alarm=$(ringing_window)
_notified_again() { (($(notifies) >= 3)); }
e2e_poll 5 "a notification of the second alarm" _notified_again
note=$(notifies)
# The first alarm's notification was withdrawn: its action does nothing.
invoke "$first_alarm_note" later
sleep 1
e2e_assert_eq "$(put_off_lines | grep -c 定时闹钟)" 1 "put-off alarms after the withdrawn notification's action"
[[ -n $(xdotool search --onlyvisible --name '^定时闹钟' 2>/dev/null) ]] || e2e_fail "the window closed for another notification"
peak=$(e2e_listen 1)
e2e_assert_ge "$peak" 0.1 "level while the second alarm rings"

invoke "$note" later
e2e_wait_window_gone "$alarm" 5
e2e_wait_for_silence 1 5
lines=$(put_off_lines | grep 定时闹钟)
e2e_log "put off: $lines"
e2e_assert_eq "$(grep -c . <<<"$lines")" 2 "put-off alarms after the notification's 稍后提醒"
soonest=$(head -n1 <<<"$lines")
left=$(seconds_to "$soonest")
e2e_assert_ge "$left" $((5 * 60 - 15)) "seconds until the alarm put off from its notification"
e2e_assert_le "$left" $((5 * 60)) "seconds until the alarm put off from its notification"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "put off: all checks passed"
