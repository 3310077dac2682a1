#!/usr/bin/env bash
# The clock in a Wayland session (weston) with XWayland, QT_QPA_PLATFORM not
# set: the program finds the X display by itself and runs as an X client,
# without the notice it gives when it has to run as a Wayland client; its
# clock is one 120 x 120 window on XWayland at the lower right corner of the
# output, and weston draws it there.
#
# Where weston shows an X window is not read back through X: weston 10 keeps
# the frames of X windows at the X screen's origin whatever place it gives
# them on its output, so xwininfo puts every X window near the top left. The
# test reads the place from weston's scene graph and its screenshot instead.
# weston places an X window where the window is when it handles the map
# request, and moves it to its frame's offset on any ConfigureRequest before
# that: a window raised just before mapping (as Qt raises its tool windows)
# would end up near the top left.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wayland
[[ -z ${QT_QPA_PLATFORM:-} ]] || e2e_fail "QT_QPA_PLATFORM is set for the program: '$QT_QPA_PLATFORM'"
[[ -n $WAYLAND_DISPLAY && -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] || e2e_fail "no Wayland socket"
read -r sw sh < <(e2e_screen_size)
e2e_log "XWayland's screen ${sw}x$sh"

clock_launch
log=$(e2e_log_file clock)

# An X client: its one window is on XWayland's display, mapped, 120 x 120.
mapfile -t wins < <(clock_visible_windows)
e2e_assert_eq "${#wins[@]}" 1 "clock windows on XWayland's display"
clock=${wins[0]}
read -r _ _ w h < <(e2e_geometry "$clock")
e2e_assert_eq "$w x $h" "120 x 120" "size of the clock window"
[[ $(xwininfo -id "$clock" | awk '/Map State:/ {print $3}') == IsViewable ]] ||
  e2e_fail "the clock window is not mapped on XWayland's display"

# It asks for the lower right corner of the screen, which is weston's one
# output (XWayland's screen has no work area: weston reserves none for X).
hints=$(xprop -id "$clock" WM_NORMAL_HINTS)
place=$(sed -n 's/.*user specified location: *\([0-9-]*\), *\([0-9-]*\).*/\1 \2/p' <<<"$hints")
e2e_assert_eq "$place" "$((sw - 120)) $((sh - 120))" "place the clock asks for (WM_NORMAL_HINTS)"

# weston shows the whole clock on its output.
read -r vx vy < <(clock_wait_weston_view)
e2e_log "weston shows the clock at $vx,$vy; its map request: $(grep -o 'XCB_MAP_REQUEST.*120x120 @ [0-9,-]*' \
  "$E2E_TMP/weston.log" | tail -n1 | sed 's/.*@ //')"
e2e_assert_eq "$vx,$vy" "$((sw - 120)),$((sh - 120))" "where weston shows the clock (the output's lower right)"
# and draws it there: the square face's blue strip along its top
clock_wait_weston_strip "$vx" "$vy"

# The program ran as an X client: it said nothing about Wayland.
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended: $(cat "$log")"
if grep -qi wayland "$log"; then
  e2e_fail "the program printed a Wayland notice: $(grep -i wayland "$log")"
fi
# Nor anything else: no warning of Qt's at a normal start.
e2e_assert_eq "$(cat "$log")" "" "what the program printed"

# At a fractional scale the program moves the clock in device pixels once
# it is shown; weston keeps an X window where it was mapped, so the clock
# stays at the lower right (a device pixel or two inside, as Qt's pixels
# allow), not at weston's frame offset, where a move before the mapping
# would put it.
e2e_stop "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
CLOCK_PID=""
export QT_SCALE_FACTOR=1.5
clock_launch
_scaled_view() {
  _e2e_found=$(e2e_compositor_views | awk '$3 == 180 && $4 == 180 { print $1, $2; exit }')
  [[ -n $_e2e_found ]]
}
e2e_poll 10 "weston to show the clock, 180 x 180 at 1.5" _scaled_view
read -r vx vy <<<"$_e2e_found"
e2e_log "at 1.5 weston shows the clock at $vx,$vy"
((vx + 180 >= sw - 2 && vx + 180 <= sw && vy + 180 >= sh - 2 && vy + 180 <= sh)) ||
  e2e_fail "at 1.5 weston shows the clock at $vx,$vy, not at the lower right of ${sw}x$sh"
echo "wayland_session: all checks passed"
