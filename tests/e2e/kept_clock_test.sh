#!/usr/bin/env bash
# The clock comes back as it was left. On two monitors side by side, the
# primary on the left with a panel along its bottom: started, switched to
# the round face and dragged onto the right monitor, ended with SIGTERM (as
# at a logout) and started again, it is round, alone, at the dragged place.
# Then the right monitor goes (xrandr), so that the place is off every
# monitor: the next start puts the round clock at the lower right of the
# primary's work area. Hidden there and started again, it stays hidden with
# its icon in the tray, whose menu shows it again.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

E2E_SCREEN=2048x768x24
e2e_start --monitors "*LEFT=1024x768+0+0 RIGHT=1024x768+1024+0" --wm --tray
settings=$XDG_STATE_HOME/qingchuan-clock/clock.json

# restart NAME: ends the clock as a logout does and starts it again.
restart() {
  kill -TERM "$CLOCK_PID"
  e2e_wait_exit "$CLOCK_PID" 10
  e2e_launch --name "$1" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
  CLOCK_PID=$E2E_LAST_PID
}
# The lower right of the primary's work area, for a window of W x W: the
# primary monitor's right edge, the top of the panel along its bottom.
lower_right() {
  local mx mw py
  read -r _ mx _ mw _ < <(e2e_monitors | awk '$6 == "primary"')
  read -r _ py _ _ < <(e2e_geometry "$(e2e_tray_window)")
  echo $((mx + mw - $1)) $((py - $1))
}

# ---- first start: the square face at the lower right -------------------------

clock_launch
e2e_wait_tray_icon >/dev/null
read -r sx sy < <(lower_right 120)
square=$(clock_wait_face 120 120 "$sx" "$sy")
[[ ! -e $settings ]] || e2e_fail "the first start wrote $settings before any choice"

# ---- round face, dragged onto the right monitor ----------------------------------

clock_submenu "$CLOCK_ROW_MODE" 2 # 圆形时钟
read -r rx ry < <(lower_right 122)
round=$(clock_wait_face 122 122 "$rx" "$ry")
[[ $round != "$square" ]] || e2e_fail "the round face is the square window"
dx=$((1500 - rx)) dy=$((200 - ry))
clock_drag "$round" $((rx + 61)) $((ry + 61)) "$dx" "$dy" 6
clock_wait_at "$round" 1500 200
e2e_log "round clock dragged to 1500,200 on the right monitor"
# Kept when the drag ended.
_kept() { [[ -f $settings ]] && grep -q '"face": "round"' "$settings" && grep -q '"x": 1500' "$settings"; }
e2e_poll 5 "the round face and its place to be kept in $settings" _kept

# ---- ended with SIGTERM and started again: round, where it was dropped -----------

restart clock-again
clock_wait_face 122 122 1500 200 >/dev/null
e2e_log "started again: the round clock is where it was dropped"
sleep 1
e2e_assert_eq "$(clock_visible_windows | wc -l)" 1 "windows shown after the restart"

# ---- the right monitor is gone: the lower right of the primary's work area -------

kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
e2e_del_monitor RIGHT
e2e_assert_eq "$(e2e_monitors)" "LEFT 0 0 1024 768 primary" "monitors after the right one went"
e2e_launch --name clock-third "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
CLOCK_PID=$E2E_LAST_PID
read -r rx ry < <(lower_right 122)
clock_wait_face 122 122 "$rx" "$ry" >/dev/null
e2e_log "on the primary alone: the round clock is at its lower right, $rx,$ry"

# ---- hidden, it starts hidden; the tray's menu brings it back ----------------------

clock_submenu "$CLOCK_ROW_SETTINGS" 2 # 隐藏时钟
clock_wait_no_window 5
_kept_hidden() { grep -q '"hidden": true' "$settings"; }
e2e_poll 5 "the hidden clock to be kept in $settings" _kept_hidden
restart clock-hidden
icon=$(e2e_wait_tray_icon)
sleep 2
[[ -z $(clock_visible_windows) ]] || e2e_fail "the hidden clock shows a window at start: $(_clock_describe)"
read -r icon_x icon_y < <(clock_middle "$icon")
clock_submenu "$CLOCK_ROW_SETTINGS" 1 "$icon_x" "$icon_y" # 显示时钟
clock_wait_face 122 122 "$rx" "$ry" >/dev/null
e2e_log "started hidden; shown again from the tray: round, at the lower right"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "kept clock: all checks passed"
