#!/usr/bin/env bash
# The harness itself: a screen with window manager and tray host, a window
# found and measured, and a sound heard in the sink after a silent stretch.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start --wm --tray --sound
read -r sw sh < <(e2e_screen_size)
e2e_assert_eq "$sw $sh" "1024 768" "screen size"

# The tray host reserves its strip at the bottom: the work area ends above it.
read -r ax ay aw ah < <(e2e_workarea)
e2e_assert_eq "$ax $ay $aw" "0 0 1024" "work area origin and width"
e2e_assert_le "$ah" 760 "work area height with the tray panel"
e2e_assert_ge "$ah" 700 "work area height with the tray panel"

# A window placed at the lower right corner is found, mapped and measured.
e2e_launch xclock -geometry 120x120-0-0 -bw 0 -update 1
win=$(e2e_wait_window '^xclock$')
e2e_assert_eq "$(e2e_window_by_pid "$E2E_LAST_PID")" "$win" "window of the xclock process"
read -r x y w h < <(e2e_geometry "$win")
e2e_assert_eq "$w $h" "120 120" "xclock size"
# (openbox frames it: one pixel at the side, a handle strip below)
e2e_assert_ge "$((x + w))" "$((sw - 2))" "xclock right edge"
e2e_assert_le "$((x + w))" "$sw" "xclock right edge"
e2e_assert_ge "$((y + h))" "$((sh - 8))" "xclock bottom edge"
e2e_assert_le "$((y + h))" "$sh" "xclock bottom edge"

# The screen shows it: its face is white, the desktop behind it is not, and
# the second hand moves.
e2e_shot "$E2E_TMP/screen.png"
[[ -s $E2E_TMP/screen.png ]] || e2e_fail "no screenshot written"
e2e_assert_eq "$(identify -format '%wx%h' "$E2E_TMP/screen.png")" "1024x768" "screenshot size"
e2e_wait_pixel $((x + 20)) $((y + h / 2)) FFFFFF 0 >/dev/null
[[ $(e2e_pixel 5 5) != FFFFFF ]] || e2e_fail "the empty desktop is white too"
e2e_wait_pixel_change "$x" "$y" "$w" "$h" 5

# Closing the program unmaps its window.
e2e_stop "$E2E_LAST_PID"
e2e_wait_window_gone "$win" 5

# Sound: a silent stretch first, then the alarm sound is heard.
e2e_record_start
quiet=$(e2e_listen 1.0)
e2e_log "peak while silent: $quiet"
e2e_assert_le "$quiet" 0.001 "level of the silent sink"
e2e_play "$CLOCK_SOURCE_DIR/assets/call.wav" &
player=$!
peak=$(e2e_wait_for_sound 10 0.1)
wait "$player" || e2e_fail "paplay failed"
e2e_wait_for_silence 0.3 10
loudest=$(e2e_record_peak)
e2e_log "peak while playing: $loudest"
e2e_assert_ge "$loudest" 0.35 "peak of call.wav (synthesised at -6 dBFS)"
e2e_assert_ge "$peak" 0.1 "level that ended the wait"
e2e_record_stop
echo "harness: all checks passed"
