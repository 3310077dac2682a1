#!/usr/bin/env bash
# Under a window manager that places dialogs over their parent window itself
# (metacity, marco, mutter: the one named as the argument), the About window
# and the calendar still open centred on the desktop after the clock was
# dragged away from its corner.
#
#   dialog_place_test.sh [metacity|marco|mutter]
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

wm=${1:-metacity}
case $wm in
  metacity | marco) wm_command=("$wm" --sm-disable --no-composite) ;;
  mutter) wm_command=(mutter --x11 --sm-disable) ;;
  *) e2e_fail "no such window manager here: $wm" ;;
esac
command -v "$wm" >/dev/null || e2e_fail "$wm is not installed (run tools/deps.sh)"
e2e_start
_e2e_tied "${wm_command[@]}" >"$E2E_TMP/$wm.log" 2>&1 &
_e2e_track $!
e2e_poll 15 "$wm to manage the screen" _e2e_wm_ready
read -r sw sh < <(e2e_screen_size)

clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")
read -r cx cy cw ch < <(e2e_geometry "$clock")
e2e_log "the clock at $cx,$cy ${cw}x$ch"
# Dragged by its top strip up and to the left.
clock_drag "$clock" $((cx + 60)) $((cy + 8)) -500 -300
read -r cx cy _ _ < <(e2e_geometry "$clock")
e2e_log "dragged to $cx,$cy"

_centred() { # ID: true once window ID sits centred on the screen
  local x y w h
  read -r x y w h < <(e2e_geometry "$1") || return 1
  _e2e_where="$x,$y ${w}x$h"
  ((x == (sw - w) / 2 && y == (sh - h) / 2))
}
for row_title in "$CLOCK_ROW_ABOUT 关于软件" "$CLOCK_ROW_CALENDAR 万年历表"; do
  read -r row title <<<"$row_title"
  clock_menu "$row" $((cx + 60)) $((cy + 60))
  win=$(clock_wait_named "$title")
  _e2e_where=""
  e2e_poll 5 "$title to stand centred on the ${sw}x$sh screen (at $(e2e_geometry "$win"))" _centred "$win"
  e2e_log "$title at $_e2e_where"
  # Two seconds later it is still there: the window manager did not move it.
  sleep 2
  _centred "$win" || e2e_fail "$title moved away from the centre, to $_e2e_where"
  e2e_activate "$win"
  e2e_key Escape
  e2e_wait_window_gone "$win" 5
done
echo "dialog_place: all checks passed"
