#!/usr/bin/env bash
# A sound put in place while the clock runs is played at the next alarm: the
# program starts with no call.wav anywhere, a 0-minute alarm says that the
# sound is missing and where it was looked for; a call.wav is then copied
# into the user's folder, and the next 0-minute alarm is heard on the sound
# server's null sink, with no error box.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray --sound
CLOCK_SOUNDS="wake.wav" clock_launch
user=$XDG_CONFIG_HOME/qingchuan-clock
[[ ! -e $CLOCK_DIR/call.wav && ! -e $user/call.wav ]] || e2e_fail "a call.wav is there at the start"

# A 0-minute alarm through the real dialog; with "confirm", its box is
# confirmed at once (else the caller does it).
ring_alarm() {
  clock_arm alarm 0
  if [[ ${1:-} == confirm ]]; then clock_confirm; fi  # "闹钟定时已开始！"
}

# Error boxes carry the program's name as their title, as its clock windows do.
error_boxes() { { xdotool search --onlyvisible --name '^晴川桌面时钟$' 2>/dev/null || true; } | wc -l; }
before=$(error_boxes)

e2e_record_start
ring_alarm
# The alarm fires on the first tick, while "闹钟定时已开始！" is still open:
# the error box comes up in front of it and is closed first.
arming=$(clock_wait_named 提示 10)
_error_box() { (($(error_boxes) > before)); }
e2e_poll 10 "the box saying that call.wav is missing" _error_box
peak=$(e2e_listen 2)
e2e_assert_le "$peak" 0.01 "level while no call.wav is found"
box=$(xdotool search --onlyvisible --name '^晴川桌面时钟$' | tail -n1)
e2e_activate "$box" || true
e2e_key Return
e2e_wait_window_gone "$box" 10
clock_confirm "$arming"

# Put in the user's folder while the program runs.
mkdir -p "$user"
sox -n -r 22050 -c 1 -b 16 "$user/call.wav" synth 3 sine 660 vol 0.5
e2e_log "call.wav copied into $user"
from=$(e2e_record_seconds)
ring_alarm confirm
peak=$(e2e_wait_for_sound 10 0.1 "$from")
e2e_log "alarm heard, peak $peak"
freq=$(e2e_record_frequency "$from")
e2e_log "its frequency: $freq Hz"
e2e_assert_ge "$freq" 600 "frequency of the sound heard (the 660 Hz call.wav)"
e2e_assert_le "$freq" 720 "frequency of the sound heard (the 660 Hz call.wav)"
e2e_assert_eq "$(error_boxes)" "$before" "error boxes after the sound was found"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "sound added: all checks passed"
