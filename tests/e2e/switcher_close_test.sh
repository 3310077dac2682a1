#!/usr/bin/env bash
# Out of the switchers, and a close asked by the window manager, under
# openbox: in a UKUI session (XDG_CURRENT_DESKTOP=UKUI) the clock is a
# utility window, which UKUI's switcher (libwnck's normal windows only)
# leaves out, besides its skip states; elsewhere it stays a normal window.
# A close request on the clock (wmctrl -c: _NET_CLOSE_WINDOW, which the
# window manager turns into WM_DELETE_WINDOW) hides it as 隐藏时钟 does and
# the program goes on, the menu on the tray icon brings it back (显示时钟),
# and 退出软件 still ends the program.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

_e2e_need wmctrl
e2e_start --wm --tray
_type_is() { [[ $(_clock_type "$1") == "$2" ]]; }
_states() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

XDG_CURRENT_DESKTOP=UKUI clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")
e2e_poll 5 "the clock to be a utility window in UKUI ($(_clock_type "$clock"))" _type_is "$clock" _NET_WM_WINDOW_TYPE_UTILITY
state=$(_states "$clock")
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
  e2e_fail "the clock is not off the task bar and the pager: $state"
e2e_log "in UKUI: $(_clock_type "$clock"); $state"

# ---- the window manager's close -------------------------------------------------
wmctrl -i -c "$clock"
e2e_wait_window_gone "$clock" 5
sleep 1
e2e_alive "$CLOCK_PID" || e2e_fail "the window manager's close ended the program"
icon=$(e2e_wait_tray_icon)
read -r tx ty < <(clock_middle "$icon")
clock_submenu "$CLOCK_ROW_SETTINGS" 1 "$tx" "$ty" # 显示时钟: it was hidden as 隐藏时钟 hides it
clock=$(e2e_window_by_pid "$CLOCK_PID")
e2e_log "the clock back after the window manager's close"
clock_menu "$CLOCK_ROW_EXIT" "$tx" "$ty" # 退出软件
e2e_wait_exit "$CLOCK_PID" 10
CLOCK_PID=""

# ---- elsewhere, a normal window ---------------------------------------------------
XDG_CURRENT_DESKTOP=GNOME clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")
[[ $(_clock_type "$clock") != *UTILITY* ]] || e2e_fail "the clock is a utility window outside UKUI: $(_clock_type "$clock")"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "switcher close: all checks passed"
