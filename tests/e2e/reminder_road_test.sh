#!/usr/bin/env bash
# A timed reminder from start to end, as a person sets one: the popup menu
# of the tray icon, "定时提醒", the countdown with 0 minutes and a message,
# "确 定"; the message box "提示" says it has started, the reminder sound
# (wake.wav, not the alarm's call.wav) is heard in the sink, and the reminder
# window "消息提醒" shows the message as it was typed until "关 闭" closes it.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

MESSAGE="Tea at three, 15:00 - remember the cups"

e2e_start --wm --tray --sound
clock_launch
read -r _ _ aw ah < <(e2e_workarea)
clock_wait_face 120 120 $((aw - 120)) $((ah - 120)) >/dev/null
read -r sw sh < <(e2e_screen_size)
e2e_record_start

# ---- the reminder dialog, from the tray icon's menu ------------------------

icon=$(e2e_wait_tray_icon)
read -r icon_x icon_y < <(clock_middle "$icon")
clock_menu "$CLOCK_ROW_REMINDER" "$icon_x" "$icon_y"
dialog=$(clock_wait_named 定时提醒)
read -r dx dy dw dh < <(e2e_geometry "$dialog")
e2e_assert_eq "$dw x $dh" "229 x 392" "size of the reminder dialog"
e2e_assert_eq "$dx,$dy" "$(((sw - 229) / 2)),$(((sh - 392) / 2))" "reminder dialog centred on the screen"

# Positions in the window: the body panel starts 26 below the top.
body=26
radio_dark() { clock_dark_pixels $((dx + 16)) $((dy + body + 24)) 15 17; }
_radio_set() { (($(radio_dark) >= $1)); }
before=$(radio_dark)
clock_click_in "$dialog" 40 $((body + 24 + 8)) # RadioButton1 "消息提醒倒计时"
e2e_poll 5 "the countdown radio button to show its dot" _radio_set $((before + 4))

clock_retype "$dialog" 60 $((body + 56 + 10)) 0 # ComboBox1: "1" minutes become 0
clock_retype "$dialog" 100 $((body + 189 + 60)) "$MESSAGE" # Memo1
# back on the radio button, so that no text cursor blinks in the field
clock_click_in "$dialog" 40 $((body + 24 + 8))
memo_text() { e2e_shot png:- "$1" "$2" 212 40 | convert - "$3"; }
_memo_settled() {
  memo_text $((dx + 8)) $((dy + body + 189)) "$E2E_TMP/typed.png"
  memo_text $((dx + 8)) $((dy + body + 189)) "$E2E_TMP/typed2.png"
  [[ $(compare -metric AE "$E2E_TMP/typed.png" "$E2E_TMP/typed2.png" null: 2>&1) == 0 ]] &&
    (($(clock_dark_pixels $((dx + 8)) $((dy + body + 189)) 212 40) >= 100))
}
e2e_poll 5 "the typed message to show in the dialog" _memo_settled

# ---- confirm: the message box, and the reminder at the next tick -----------

quiet=$(e2e_record_peak)
e2e_assert_le "$quiet" 0.01 "level in the sink before the reminder"
t0=$(e2e_record_seconds)
clock_click_in "$dialog" 70 $((body + 330 + 12)) # Button1 "确 定"

box=$(clock_wait_named 提示 10)
e2e_log "message box $box"
# 0 minutes: the countdown fires on its next tick, while the box is open
peak=$(e2e_wait_for_sound 10 0.1 "$t0")
e2e_log "reminder sound heard, peak $peak"
reminder=$(clock_wait_named 消息提醒 10)
read -r rx ry rw rh < <(e2e_geometry "$reminder")
e2e_assert_eq "$rw x $rh" "229 x 315" "size of the reminder window"

# The sound is the reminder's, not the alarm's: wake.wav is a low tone
# (about 620 Hz), call.wav a high one (about 1800 Hz).
e2e_wait_for_silence 0.5 10
freq=$(e2e_record_frequency "$t0")
e2e_log "rough frequency of the sound: $freq Hz"
e2e_assert_ge "$freq" 450 "frequency of the reminder sound"
e2e_assert_le "$freq" 900 "frequency of the reminder sound"

# Drag the reminder window by its title strip to the left, out from under
# the message box, and read its text field there.
clock_drag "$reminder" $((rx + 100)) $((ry + 13)) -300 60
read -r rx ry _ _ < <(e2e_geometry "$reminder")
e2e_key Tab # the focus leaves the text field for the button: no text cursor
_memo_matches() {
  memo_text $((rx + 8)) $((ry + body + 48)) "$E2E_TMP/shown.png"
  _e2e_found=$(compare -metric AE "$E2E_TMP/typed.png" "$E2E_TMP/shown.png" null: 2>&1 || true)
  [[ $_e2e_found =~ ^[0-9]+$ ]] && ((_e2e_found <= 10))
}
e2e_poll 5 "the reminder window to show the typed message" _memo_matches
e2e_log "the reminder window shows the message"

# "关 闭" closes it; then the message box closes with Return, and the dialog
# with it.
clock_click_in "$reminder" $((160 + 30)) $((body + 248 + 12))
e2e_wait_window_gone "$reminder" 10
clock_confirm "$box"
e2e_wait_window_gone "$dialog" 10
clock_wait_face 120 120 $((aw - 120)) $((ah - 120)) >/dev/null
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "reminder_road: all checks passed"
