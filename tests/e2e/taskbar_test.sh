#!/usr/bin/env bash
# No window of the program gets a task-bar button, at any showing, on a
# desktop with a real task bar (tint2 under openbox): the skip states in
# _NET_WM_STATE hold, and tint2 draws no button, after a face switch, after
# hiding and showing the clock, and at a dialog's second opening, each state
# once. A plain
# window shown first proves that tint2 draws a button for a window it lists.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray --taskbar

_buttons_are() {
  _e2e_found=$(e2e_taskbar_buttons)
  (($1 ? _e2e_found > 0 : _e2e_found == 0))
}
# The task bar works: a plain window gets a button, which goes with it.
e2e_launch xclock -geometry 120x120+200+200
plain=$E2E_LAST_PID
e2e_poll 10 "tint2 to draw a button for a plain window" _buttons_are 1
e2e_log "tint2 draws $_e2e_found pixels of button for xclock"
e2e_stop "$plain"
e2e_poll 10 "tint2 to take the button away (pixels: $_e2e_found)" _buttons_are 0

clock_launch
read -r ax ay aw ah < <(e2e_workarea)
rx=$((ax + aw)) by=$((ay + ah))

_skips() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null) || return 1
  [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] || return 1
  # each state once, however often the window was shown
  local repeated
  repeated=$(sed 's/.*= *//' <<<"$state" | tr -d ' ' | tr ',' '\n' | sort | uniq -d)
  [[ -z $repeated ]] || e2e_fail "$1 has states twice in _NET_WM_STATE: $state"
}
expect_skips() {
  e2e_poll 5 "$2 to keep off the task bar (_NET_WM_STATE)" _skips "$1"
  local n
  n=$(e2e_taskbar_buttons)
  ((n == 0)) || e2e_fail "tint2 shows a button ($n pixels) with $2"
}

square=$(clock_wait_face 120 120 $((rx - 120)) $((by - 120)))
expect_skips "$square" "the square clock at start"

clock_submenu "$CLOCK_ROW_MODE" 2                    # 时钟模式 ▸ 圆形时钟
round=$(clock_wait_face 122 122 $((rx - 122)) $((by - 122)))
expect_skips "$round" "the round clock"
clock_submenu "$CLOCK_ROW_MODE" 1                    # 时钟模式 ▸ 方形时钟
square=$(clock_wait_face 120 120 $((rx - 120)) $((by - 120)))
expect_skips "$square" "the square clock after a face switch"

clock_submenu "$CLOCK_ROW_SETTINGS" 2                # 时钟设置 ▸ 隐藏时钟
clock_wait_no_window
read -r ix iy < <(clock_middle "$(e2e_wait_tray_icon)")
clock_submenu "$CLOCK_ROW_SETTINGS" 1 "$ix" "$iy"    # from the tray icon: 显示时钟
square=$(clock_wait_face 120 120 $((rx - 120)) $((by - 120)))
expect_skips "$square" "the square clock shown again"

for opening in first second; do
  clock_menu "$CLOCK_ROW_ABOUT"
  about=$(clock_wait_named 关于软件)
  expect_skips "$about" "the About window at its $opening opening"
  e2e_key Escape
  e2e_wait_window_gone "$about" 5
done
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "taskbar: all checks passed"
