#!/usr/bin/env bash
# What the clock needs from the harness, checked with a small Qt program:
# its tray icon docks into the tray host and shows the application icon, and
# both of Qt's ways of playing a wave file are heard in the null sink.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ -x ${E2E_PROBE:-} ]] || e2e_fail "E2E_PROBE does not name the probe program"

e2e_start --wm --tray --sound

# Tray: Qt sees a system tray and its icon window is embedded in the panel.
e2e_launch --name tray "$E2E_PROBE" --tray
e2e_wait_output "$(e2e_log_file tray)" '^tray-shown'
grep -qx 'tray-available 1' "$(e2e_log_file tray)" ||
  e2e_fail "Qt finds no system tray: $(cat "$(e2e_log_file tray)")"
icon=$(e2e_wait_tray_icon 20)
read -r ix iy iw ih < <(e2e_geometry "$icon")
e2e_log "tray icon $icon at $ix,$iy ${iw}x$ih"
e2e_assert_ge "$iw" 16 "tray icon width"
read -r _ sh < <(e2e_screen_size)
e2e_assert_ge "$iy" $((sh - 30)) "tray icon in the bottom panel"
# the clock face's blue rim shows in the icon, once the tray has painted it
icon_has_blue() {
  local dx c
  for ((dx = 0; dx < iw; dx++)); do
    c=$(e2e_pixel $((ix + dx)) $((iy + ih / 2)))
    if ((16#${c:4:2} > 160 && 16#${c:0:2} < 100)); then return 0; fi
  done
  return 1
}
e2e_poll 10 "the blue of the clock icon across the tray icon" icon_has_blue
# the probe's only visible window is the tray icon: no top-level appears
[[ -z $(e2e_windows_of_pid "$E2E_LAST_PID" | _e2e_first_toplevel) ]] ||
  e2e_fail "the tray probe shows a top-level window"

# Sound: QSoundEffect (QAudioSink on PulseAudio) and QMediaPlayer (GStreamer).
e2e_record_start
quiet=$(e2e_listen 0.5)
e2e_assert_le "$quiet" 0.001 "level of the silent sink"
for mode in effect media; do
  e2e_launch --name "$mode" "$E2E_PROBE" "--$mode" "$CLOCK_SOURCE_DIR/assets/wake.wav"
  peak=$(e2e_wait_for_sound 15 0.1)
  e2e_log "$mode: heard, level $peak"
  e2e_wait_exit "$E2E_LAST_PID" 15
  grep -q "^$mode-done" "$(e2e_log_file "$mode")" ||
    e2e_fail "$mode did not finish: $(cat "$(e2e_log_file "$mode")")"
  e2e_wait_for_silence 0.3 10
done
echo "qt_platform: all checks passed"
