#!/usr/bin/env bash
# A window the program opens is never covered by its own clock (openbox):
# with the clock dragged over the middle of the screen, where the About window
# opens, About comes up above it; the clock leaves the layer of windows kept
# above while About is open and takes it back once About is closed, above a
# window of another program again.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
read -r sw sh < <(e2e_screen_size)
clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")
read -r cx cy _ _ < <(e2e_geometry "$clock")
# Dragged by its top strip onto the middle of the screen.
clock_drag "$clock" $((cx + 60)) $((cy + 8)) $((sw / 2 - 60 - cx)) $((sh / 2 - 60 - cy))
read -r cx cy _ _ < <(e2e_geometry "$clock")
e2e_log "the clock dragged to $cx,$cy"

_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
_above() { [[ $(_state "$1") == *_NET_WM_STATE_ABOVE* ]]; }
_not_above() { ! _above "$1"; }
e2e_assert_eq "$(_above "$clock" && echo above)" above "the clock kept above at start"

clock_menu "$CLOCK_ROW_ABOUT" $((cx + 60)) $((cy + 60))
about=$(clock_wait_named 关于软件)
read -r ax ay aw ah < <(e2e_geometry "$about")
e2e_log "About at $ax,$ay ${aw}x$ah"
((ax < cx + 120 && cx < ax + aw && ay < cy + 120 && cy < ay + ah)) ||
  e2e_fail "the clock at $cx,$cy does not lie over About at $ax,$ay: the test shows nothing"
e2e_poll 5 "About to be stacked above the clock ($(xprop -root _NET_CLIENT_LIST_STACKING))" \
  e2e_stacked_above "$about" "$clock"
e2e_poll 5 "the clock to leave the layer kept above ($(_state "$clock"))" _not_above "$clock"
# Still so a moment later: nothing raised the clock back over it.
sleep 1
e2e_stacked_above "$about" "$clock" || e2e_fail "the clock went back over About"

e2e_key Escape
e2e_wait_window_gone "$about" 5
e2e_poll 5 "the clock to be kept above again ($(_state "$clock"))" _above "$clock"
# Above another program's window opened over it.
e2e_launch xlogo -geometry 200x200+$((cx - 40))+$((cy - 40))
xlogo=$(e2e_wait_window '^xlogo$')
e2e_poll 5 "the clock to stay above xlogo" e2e_stacked_above "$clock" "$xlogo"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "dialogs_over_clock: all checks passed"
