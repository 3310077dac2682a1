#!/usr/bin/env bash
# The clock meets the lower right corner of the primary monitor's work area
# to the device pixel on a scaled screen of two monitors: the primary on the
# left, so that the clock's right edge is the monitor's right edge and not
# the screen's, with a panel along its bottom, at QT_SCALE_FACTOR 1.5 and
# 1.75. Qt reports each monitor whole then; the work area comes from the
# panel's strut and the monitor as the X server has them.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

E2E_SCREEN=2048x768x24
e2e_start --monitors "*LEFT=1024x768+0+0 RIGHT=1024x768+1024+0" --wm --tray
read -r px py pw _ < <(e2e_geometry "$(e2e_tray_window)")
((px + pw == 1024)) || e2e_fail "the panel does not end at the primary monitor's right edge ($px + $pw)"
e2e_log "panel's top at $py"

for scale in 1.5 1.75; do
  export QT_SCALE_FACTOR=$scale
  clock_launch
  clock_wait_corner 120 "$scale" 1024 "$py" "$scale, square clock at start" >/dev/null
  clock_submenu "$CLOCK_ROW_MODE" 2 # 时钟模式 ▸ 圆形时钟
  clock_wait_corner 122 "$scale" 1024 "$py" "$scale, round clock" >/dev/null
  clock_submenu "$CLOCK_ROW_MODE" 1 # 时钟模式 ▸ 方形时钟
  e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended at $scale"
  e2e_stop "$CLOCK_PID"
  e2e_wait_exit "$CLOCK_PID" 10
  CLOCK_PID=""
done
echo "scaled place on two monitors: all checks passed"
