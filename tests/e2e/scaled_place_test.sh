#!/usr/bin/env bash
# The clock meets the lower right corner of the work area to the device
# pixel on a scaled screen: at QT_SCALE_FACTOR 1.25, 1.5 and 1.75, with a
# panel along the bottom under openbox, the clock's right edge is the
# screen's and its bottom the panel's top, as the X server has them. So for
# the square clock at start, the round one after a face switch, the square
# one switched back, shown again after hiding and after a click on it (the
# window manager and Qt get a say at each of these).
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

SCALES=${SCALED_PLACE_SCALES:-1.25 1.5 1.75}

e2e_start --wm --tray
read -r ax ay aw ah < <(e2e_workarea)
rx=$((ax + aw)) by=$((ay + ah))
read -r _ py _ _ < <(e2e_geometry "$(e2e_tray_window)")
e2e_assert_eq "$by" "$py" "the work area ends at the panel's top"
e2e_log "work area ends at $rx,$by (device pixels)"

# expect_corner SIDE SCALE WHAT: the clock window at the corner.
expect_corner() { clock_wait_corner "$1" "$2" "$rx" "$by" "$3"; }

for scale in $SCALES; do
  export QT_SCALE_FACTOR=$scale
  clock_launch
  square=$(expect_corner 120 "$scale" "$scale, square clock at start")

  clock_submenu "$CLOCK_ROW_MODE" 2 # 时钟模式 ▸ 圆形时钟
  expect_corner 122 "$scale" "$scale, round clock" >/dev/null
  clock_submenu "$CLOCK_ROW_MODE" 1 # 时钟模式 ▸ 方形时钟
  expect_corner 120 "$scale" "$scale, square clock switched back" >/dev/null

  clock_submenu "$CLOCK_ROW_SETTINGS" 2 # 时钟设置 ▸ 隐藏时钟
  clock_wait_no_window
  read -r ix iy < <(clock_middle "$(e2e_wait_tray_icon)")
  clock_submenu "$CLOCK_ROW_SETTINGS" 1 "$ix" "$iy" # from the tray icon: 显示时钟
  expect_corner 120 "$scale" "$scale, square clock shown again" >/dev/null

  # A click on the clock lets Qt compare its idea of the place with the
  # window system's; the clock stays.
  read -r mx my < <(clock_middle "$square")
  clock_open_menu "$mx" "$my" >/dev/null
  e2e_key Escape
  clock_wait_no_popup
  expect_corner 120 "$scale" "$scale, square clock after a click on it" >/dev/null

  e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended at $scale"
  e2e_stop "$CLOCK_PID"
  e2e_wait_exit "$CLOCK_PID" 10
  CLOCK_PID=""
done
echo "scaled place: all checks passed"
