#!/usr/bin/env bash
# Popups open at their place on a window's first showing under a window
# manager: the hour list of the shutdown dialog drops down under its box,
# and the calendar's year and month menus open where the right click was.
# Qt may read a window's position while openbox still holds the window's
# frame at the screen's corner; so the program is started a few times, each
# time with the windows' first showings.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

STARTS=${POPUP_PLACE_STARTS:-3}

# assert_near ACTUAL EXPECTED WHAT: positions "x y" at most 2 pixels apart.
assert_near() {
  local ax ay ex ey
  read -r ax ay <<<"$1"
  read -r ex ey <<<"$2"
  ((ax - ex <= 2 && ex - ax <= 2 && ay - ey <= 2 && ey - ay <= 2)) ||
    e2e_fail "$3: at $ax,$ay, expected $ex,$ey"
}

# The top left corner of a popup window.
corner() { e2e_geometry "$1" | cut -d' ' -f1-2; }

e2e_start --wm --tray

for ((start = 1; start <= STARTS; start++)); do
  clock_launch

  # The shutdown dialog, first showing: the hour list (ComboBox2, 37 x 21 at
  # 16,112 in the body, 26 below the window's top) drops down under its box
  # when its arrow is clicked.
  clock_menu "$CLOCK_ROW_SHUTDOWN"
  dialog=$(clock_wait_named 自动关机)
  read -r dx dy _ _ < <(e2e_geometry "$dialog")
  list=$(clock_drop_down "$dialog" $((16 + 37 - 5)) $((26 + 112 + 10)))
  assert_near "$(corner "$list")" "$((dx + 16)) $((dy + 26 + 112 + 21))" \
    "start $start: the hour list under its box (dialog at $dx,$dy)"
  e2e_key Escape # closes the list
  clock_wait_no_popup
  e2e_key Escape # closes the dialog
  e2e_wait_window_gone "$dialog" 10

  # The calendar, first showing: a right click on the year and on the month
  # opens its menu at the click.
  clock_menu "$CLOCK_ROW_CALENDAR"
  cal=$(clock_wait_named 万年历表)
  read -r wx wy _ _ < <(e2e_geometry "$cal")
  for place in "year $((wx + 150)) $((wy + 25 + 18))" "month $((wx + 40)) $((wy + 25 + 20))"; do
    read -r what x y <<<"$place"
    menu=$(clock_open_menu "$x" "$y")
    assert_near "$(corner "$menu")" "$x $y" "start $start: the $what menu at the right click (calendar at $wx,$wy)"
    e2e_key Escape
    clock_wait_no_popup
  done
  _e2e_unmapped "$cal" && e2e_fail "start $start: the calendar closed with its menus"
  e2e_key Escape
  e2e_wait_window_gone "$cal" 10
  e2e_log "start $start: the hour list and the calendar's menus opened at their place"

  # The next start, as clock_launch starts one program only.
  e2e_stop "$CLOCK_PID"
  e2e_wait_exit "$CLOCK_PID" 10
  CLOCK_PID=""
done
echo "popup place: all checks passed"
