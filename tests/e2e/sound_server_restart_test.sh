#!/usr/bin/env bash
# The alarm rings again after the sound server went away and came back: a
# 0-minute alarm is heard, the sound server is killed and started anew (as
# when a desktop's sound service restarts), and the next 0-minute alarm is
# heard again, with no error box in between.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray --sound
clock_launch 2 # the alarm sound: a steady tone 2 s long

ring_alarm() {
  clock_arm alarm 0
  clock_confirm                                   # "闹钟定时已开始！"
}

# Error boxes carry the program's name as their title, as its clock windows do.
named_windows() { { xdotool search --onlyvisible --name '^晴川桌面时钟$' 2>/dev/null || true; } | wc -l; }
before=$(named_windows)

e2e_record_start
ring_alarm
peak=$(e2e_wait_for_sound 10 0.1)
e2e_log "first alarm heard, peak $peak"
e2e_wait_for_silence 0.5 10

# The sound server goes away and comes back on the same socket.
e2e_record_stop
server=$(pgrep -f "pulseaudio.*$E2E_TMP/run/pulse-native" | head -n1)
[[ -n $server ]] || e2e_fail "no sound server to restart"
kill "$server"
_server_gone() { ! kill -0 "$server" 2>/dev/null; }
e2e_poll 10 "the sound server to end" _server_gone
_e2e_start_sound
e2e_record_start

ring_alarm
peak=$(e2e_wait_for_sound 15 0.1)
e2e_log "alarm after the restart heard, peak $peak"
e2e_assert_eq "$(named_windows)" "$before" "windows titled with the program's name (an error box would add one)"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "sound server restart: all checks passed"
