#!/usr/bin/env bash
# The program as a whole: "关于软件" shows the About window centred on the
# screen with its red title while the clock keeps ticking; "关 闭" closes
# it, and so does the close button of its title strip after it was dragged
# by that strip; it opens again where it was left. "退出软件" ends the
# program, its tray icon included, while an alarm is armed.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
clock_launch
read -r _ _ aw ah < <(e2e_workarea)
cx=$((aw - 120)) cy=$((ah - 120))
clock_wait_face 120 120 "$cx" "$cy" >/dev/null
read -r sw sh < <(e2e_screen_size)
e2e_wait_tray_icon >/dev/null

about_from_menu() {
  clock_menu "$CLOCK_ROW_ABOUT"
  clock_wait_named 关于软件
}

red_pixels() {
  e2e_shot png:- "$@" | convert - -fuzz 25% -fill black +opaque red -fill white -opaque red \
    -format '%[fx:round(mean*w*h)]' info:
}

# ---- About: centred, its title, closed by "关 闭" -----------------------------

about=$(about_from_menu)
read -r x y w h < <(e2e_geometry "$about")
e2e_assert_eq "$w x $h" "287 x 205" "size of the About window"
e2e_assert_eq "$x,$y" "$(((sw - 287) / 2)),$(((sh - 205) / 2))" "About window centred on the screen"
# "晴川桌面时钟 V3.0" in red at (16, 24) of the group box at (6, 8) of the
# panel below the 26-pixel title strip
n=$(red_pixels $((x + 6 + 16)) $((y + 26 + 8 + 24)) 140 16)
e2e_log "red pixels in the title line: $n"
e2e_assert_ge "$n" 40 "red pixels of the program's name and version"
# the clock goes on ticking behind the modal window
e2e_wait_pixel_change $((cx + 16)) $((cy + 16)) 88 88 5

clock_click_in "$about" $((6 + 192 + 35)) $((26 + 8 + 128 + 12)) # "关 闭"
e2e_wait_window_gone "$about" 10
e2e_log "About window opened centred and closed by 关 闭"

# ---- dragged by its title strip, closed by the strip's close button --------

about=$(about_from_menu)
read -r x y _ _ < <(e2e_geometry "$about")
e2e_assert_eq "$x,$y" "$(((sw - 287) / 2)),$(((sh - 205) / 2))" "About window shown again in place"
clock_drag "$about" $((x + 100)) $((y + 12)) -250 -180
read -r x2 y2 _ _ < <(e2e_geometry "$about")
e2e_assert_eq "$x2,$y2" "$((x - 250)),$((y - 180))" "About window after dragging its title strip"
clock_click_in "$about" $((287 - 15)) 12 # the close button at the strip's right end
e2e_wait_window_gone "$about" 10

about=$(about_from_menu)
e2e_assert_eq "$(e2e_geometry "$about")" "$x2 $y2 287 205" "About window opened where it was left"
clock_click_in "$about" $((6 + 192 + 35)) $((26 + 8 + 128 + 12))
e2e_wait_window_gone "$about" 10
e2e_log "About window dragged, closed by its close button, reopened in place"

# ---- an alarm in 5 minutes, then 退出软件 ----------------------------------------

clock_arm alarm 5
clock_confirm # "闹钟定时已开始！"
e2e_wait_window_gone "$CLOCK_DIALOG" 10
e2e_log "alarm armed for 5 minutes"

clock_menu "$CLOCK_ROW_EXIT"
e2e_wait_exit "$CLOCK_PID" 10
[[ -z $(e2e_tray_icons) ]] || e2e_fail "a tray icon is left after the exit: $(e2e_tray_icons)"
echo "program: all checks passed"
