#!/usr/bin/env bash
# A panel that comes after the clock, as at a login where the clock starts
# first: the clock goes up with the corner of the work area, above the
# panel, and down again when the panel goes. Once dragged, it stays where it
# was dropped when the panel comes back.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
_e2e_need trayer
read -r sw sh < <(e2e_screen_size)

clock_launch
clock_wait_corner 120 1 "$sw" "$sh" "no panel yet" >/dev/null

e2e_start_tray
read -r _ py _ _ < <(e2e_geometry "$(e2e_tray_window)")
e2e_assert_le "$py" $((sh - 20)) "top of the panel"
clock_wait_corner 120 1 "$sw" "$py" "the panel came" >/dev/null

kill "$E2E_TRAY_PID"
square=$(clock_wait_corner 120 1 "$sw" "$sh" "the panel went")

# Dragged by the user, it keeps its place.
clock_drag "$square" $((sw - 60)) $((sh - 60)) -300 -200 6
clock_wait_at "$square" $((sw - 420)) $((sh - 320))
e2e_start_tray
sleep 2
clock_wait_at "$square" $((sw - 420)) $((sh - 320))
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "panel later: all checks passed"
