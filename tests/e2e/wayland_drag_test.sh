#!/usr/bin/env bash
# Dragging as a Wayland client goes through the compositor's own move, and
# only the left button starts one. weston runs on an X server here (its X11
# back end) so that the pointer can be driven into it; the clock runs as its
# Wayland client, with no X display of its own. A left-button drag moves the
# clock (the compositor's move can be seen); a right-button press moved and
# released leaves it where it was, and no move goes on after the click.
# weston itself ends a move when the menu takes the pointer or the button
# is released, so a move begun by the right button would not outlast the
# click here as it does under mutter; what this shows is that the right
# button moves nothing while held and the left one still drags.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start
xdisplay=$DISPLAY
socket=wayland-drag
_e2e_tied setsid weston --backend=x11-backend.so --use-pixman --no-config --debug --socket="$socket" \
  --width=800 --height=600 --output-count=1 --log="$E2E_TMP/weston.log" \
  >"$E2E_TMP/weston-out.log" 2>&1 </dev/null &
_e2e_track $!
e2e_poll 15 "weston's socket" _e2e_socket_ready "$XDG_RUNTIME_DIR/$socket"
export WAYLAND_DISPLAY=$socket
wx=$(e2e_wait_window '^Weston Compositor')
read -r ox oy ow oh < <(e2e_geometry "$wx")
e2e_log "weston's output at $ox,$oy on $xdisplay"
unset DISPLAY QT_QPA_PLATFORM
clock_launch
read -r vx vy < <(clock_wait_weston_view)
e2e_log "weston shows the clock at $vx,$vy"

# The pointer, on weston's output.
_x() { DISPLAY=$xdisplay xdotool "$@"; }
_to() { _x mousemove $((ox + $1)) $((oy + $2)); }
_view() { e2e_compositor_views | awk '$3 == 120 && $4 == 120 { print $1, $2; exit }'; }
_at() { [[ $(_view) == "$1 $2" ]]; }
# The X pointer starts in the middle of the screen, inside weston's window,
# which then had no enter event and may take no motion as its pointer's:
# the pointer leaves the window and comes in again, as a user's hand does.
_x mousemove $((ox + ow + 10)) $((oy + oh + 10))
sleep 0.3

# The left button: weston moves the clock with the pointer. The move begins
# once the clock has handled the press, which a busy machine may delay, and
# pointer motion before it moves nothing: the pointer creeps until the clock
# follows it, and from then on the clock keeps its distance to the pointer.
_left() { [[ $(_view) != "$vx $vy" ]]; }
px=$((vx + 60)) py=$((vy + 8))
_to $px $py
sleep 0.3
_x mousedown 1
for ((creep = 0; creep < 50; creep++)); do
  px=$((px - 2)) py=$((py - 1))
  _to $px $py
  sleep 0.1
  if _left; then break; fi
done
_left || e2e_fail "the left button started no move (the pointer crept by $((vx + 60 - px)) pixels)"
sleep 0.2
read -r gx gy < <(_view)
for step in 1 2 3 4 5; do
  _to $((vx + 60 - step * 20)) $((vy + 8 - step * 10))
  sleep 0.1
done
_x mouseup 1
# The pointer went on from (px,py) to (vx-40,vy-42).
tx=$((gx + vx + 60 - 100 - px)) ty=$((gy + vy + 8 - 50 - py))
e2e_poll 5 "the clock to follow the pointer to $tx,$ty with the left button (at $(_view))" _at "$tx" "$ty"
read -r vx vy < <(_view)
e2e_log "dragged with the left button to $vx,$vy (the move began after $((creep + 1)) steps of the pointer)"

# The right button: the menu opens, nothing moves, during or after.
_to $((vx + 60)) $((vy + 8))
sleep 0.3
_x mousedown 3
for step in 1 2 3 4 5; do
  _to $((vx + 60 + step * 20)) $((vy + 8 + step * 10))
  sleep 0.1
done
_x mouseup 3
sleep 0.5
e2e_assert_eq "$(_view)" "$vx $vy" "where weston shows the clock after a right-button drag"
# No move left going: the pointer moves on with no button held.
_to $((vx + 300)) $((vy + 200))
sleep 0.5
e2e_assert_eq "$(_view)" "$vx $vy" "where weston shows the clock once the pointer moved on"
_x key Escape
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "wayland_drag: all checks passed"
