#!/usr/bin/env bash
# The clock windows as a person uses them, under openbox with a tray host:
# the tray icon is docked and shows its hint on hovering; the popup menu
# opens on the square clock, on the round clock and on the tray icon, and is
# one menu with one set of check marks; "圆形时钟" and "方形时钟" switch the
# face (the round one is elliptic: its corners show the desktop behind);
# "隐藏时钟" and "显示时钟" hide and show it, and a face command shows its
# face while "隐藏时钟" keeps its mark; dragging the dial or a blue strip
# moves the clock by the distance dragged.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
clock_launch
read -r _ _ aw ah < <(e2e_workarea)
sq_x=$((aw - 120)) sq_y=$((ah - 120))
rd_x=$((aw - 122)) rd_y=$((ah - 122))
square=$(clock_wait_face 120 120 "$sq_x" "$sq_y")
e2e_log "square clock $square at $sq_x,$sq_y"

# ---- tray icon: docked, of this program, with its hint ------------------------

icon=$(e2e_wait_tray_icon)
e2e_windows_of_pid "$CLOCK_PID" | grep -qx "$icon" ||
  e2e_fail "the docked icon $icon is not a window of the clock"
read -r ix iy iw ih < <(e2e_geometry "$icon")
e2e_log "tray icon $icon at $ix,$iy ${iw}x$ih"
read -r icon_x icon_y < <(clock_middle "$icon")

e2e_move $((icon_x - 3)) $((icon_y - 3))
e2e_move "$icon_x" "$icon_y"
tip=$(clock_wait_tooltip)
read -r tx ty tw th < <(e2e_geometry "$tip")
e2e_log "tool tip $tip at $tx,$ty ${tw}x$th"
e2e_assert_ge "$ty" $((iy - 60)) "tool tip by the tray icon (top)"
e2e_assert_ge $((tx + tw)) "$ix" "tool tip by the tray icon (right end)"
e2e_shot png:- "$tx" "$ty" "$tw" "$th" | convert - -colorspace gray -threshold 50% "$E2E_TMP/tip.png"

# ---- the menu on the tray icon; its text against the hint ---------------------

menu=$(clock_open_menu "$icon_x" "$icon_y")
mapfile -t rows < <(clock_text_rows "$menu")
e2e_assert_eq "${#rows[@]}" 13 "lines of text in the popup menu"

# The hint "晴川定时关机软件" holds the words of the menu's "定时关机" as the
# menu draws them, and not those of its "定时提醒".
row_picture() { # ROW (from 1) FILE
  local t b mx mw
  read -r t b <<<"${rows[$1 - 1]}"
  read -r mx _ mw _ < <(e2e_geometry "$menu")
  e2e_shot png:- $((mx + 2)) $((t - 2)) $((mw - 32)) $((b - t + 5)) |
    convert - -colorspace gray -threshold 50% -trim +repage "$2"
}
# prints the count of pixels that differ at the best place, the picture's
# pixels and its width
mismatch_in_tip() {
  local out size
  size=$(identify -format '%[fx:w*h] %w' "$1")
  out=$(compare -metric AE -dissimilarity-threshold 1 -subimage-search \
    "$E2E_TMP/tip.png" "$1" null: 2>&1 || true)
  if [[ $out =~ ^([0-9]+)\ @ ]]; then
    printf '%s %s\n' "${BASH_REMATCH[1]}" "$size"
  elif [[ $out == *"too dissimilar"* ]]; then
    printf '%s %s\n' "${size% *}" "$size" # nowhere near: all of it differs
  else
    e2e_fail "compare: $out"
  fi
}
row_picture "$CLOCK_ROW_SHUTDOWN" "$E2E_TMP/shutdown.png"
row_picture "$CLOCK_ROW_REMINDER" "$E2E_TMP/reminder.png"
read -r miss size width < <(mismatch_in_tip "$E2E_TMP/shutdown.png")
read -r other_miss _ _ < <(mismatch_in_tip "$E2E_TMP/reminder.png")
e2e_log "hint against '定时关机': $miss of $size pixels differ; against '定时提醒': $other_miss"
e2e_assert_le "$miss" $((size / 20)) "pixels of '定时关机' missing from the hint"
e2e_assert_ge "$other_miss" $((size / 8)) "pixels of '定时提醒' that differ from the hint"
convert "$E2E_TMP/tip.png" -shave 2x2 -trim +repage "$E2E_TMP/tip-text.png"
e2e_assert_ge "$(identify -format '%w' "$E2E_TMP/tip-text.png")" $((width * 18 / 10)) \
  "width of the hint's text (eight characters against four)"

# The tray's menu opens on the square face's mark.
sub=$(clock_open_submenu "$CLOCK_ROW_MODE")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 1 "mark in 时钟模式 at start (tray menu)"
e2e_key Escape Escape
e2e_wait_window_gone "$menu" 10

# ---- faces, switched from the menu of each window and of the tray -------------

# The square window fills its corner: a pixel there is its blue strip.
read -r desk_x desk_y <<<"$((sq_x - 20)) $((sq_y + 2))"
desktop=$(e2e_pixel "$desk_x" "$desk_y")
e2e_log "desktop colour $desktop"
corner=$(e2e_pixel $((sq_x + 2)) $((sq_y + 2)))
e2e_color_near "$corner" 0080FF 8 || e2e_fail "square clock corner is $corner, not its blue strip"

# square window's menu: 圆形时钟
clock_open_menu $((sq_x + 60)) $((sq_y + 60)) >/dev/null
sub=$(clock_open_submenu "$CLOCK_ROW_MODE")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 1 "mark in 时钟模式 at start (clock menu)"
clock_pick 2
round=$(clock_wait_face 122 122 "$rd_x" "$rd_y")
_e2e_unmapped "$square" || e2e_fail "the square window is still mapped"
e2e_log "round clock $round at $rd_x,$rd_y"

# Elliptic: just inside the corners the desktop shows through; the white ring
# is there at the top, bottom, left and right.
for p in "2 2" "119 2" "2 119" "119 119"; do
  read -r px py <<<"$p"
  c=$(e2e_pixel $((rd_x + px)) $((rd_y + py)))
  e2e_assert_eq "$c" "$desktop" "round clock at its corner ($px,$py): the desktop"
done
for p in "61 4" "61 117" "4 61" "117 61"; do
  read -r px py <<<"$p"
  e2e_wait_pixel $((rd_x + px)) $((rd_y + py)) FFFFFF 0 5 >/dev/null
done

# tray menu: the mark moved to 圆形时钟; choose 方形时钟
clock_open_menu "$icon_x" "$icon_y" >/dev/null
sub=$(clock_open_submenu "$CLOCK_ROW_MODE")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 2 "mark in 时钟模式 after 圆形时钟 (tray menu)"
clock_pick 1
clock_wait_face 120 120 "$sq_x" "$sq_y" >/dev/null
_e2e_unmapped "$round" || e2e_fail "the round window is still mapped"

# tray menu: 圆形时钟; the round window's own menu shows that mark; 方形时钟
clock_submenu "$CLOCK_ROW_MODE" 2 "$icon_x" "$icon_y"
clock_wait_face 122 122 "$rd_x" "$rd_y" >/dev/null
clock_open_menu $((rd_x + 61)) $((rd_y + 61)) >/dev/null
sub=$(clock_open_submenu "$CLOCK_ROW_MODE")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 2 "mark in 时钟模式 after 圆形时钟 (round clock's menu)"
clock_pick 1
clock_wait_face 120 120 "$sq_x" "$sq_y" >/dev/null
e2e_log "faces switched from all three menus"

# ---- hide and show ------------------------------------------------------------

clock_open_menu $((sq_x + 60)) $((sq_y + 60)) >/dev/null
sub=$(clock_open_submenu "$CLOCK_ROW_SETTINGS")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 1 "mark in 时钟设置 at start"
clock_pick 2 # 隐藏时钟
clock_wait_no_window
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"

# hidden: 圆形时钟 from the tray shows the round face, 隐藏时钟 keeps its mark
clock_submenu "$CLOCK_ROW_MODE" 2 "$icon_x" "$icon_y"
clock_wait_face 122 122 "$rd_x" "$rd_y" >/dev/null
clock_open_menu "$icon_x" "$icon_y" >/dev/null
sub=$(clock_open_submenu "$CLOCK_ROW_SETTINGS")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 2 "mark in 时钟设置 after 隐藏时钟 and 圆形时钟"
clock_pick 1 # 显示时钟
clock_wait_face 122 122 "$rd_x" "$rd_y" >/dev/null

# 隐藏时钟 hides the round face, 显示时钟 brings it back
clock_open_menu $((rd_x + 61)) $((rd_y + 61)) >/dev/null
sub=$(clock_open_submenu "$CLOCK_ROW_SETTINGS")
e2e_assert_eq "$(clock_checked_row "$sub" 2)" 1 "mark in 时钟设置 after 显示时钟"
clock_pick 2 # 隐藏时钟
clock_wait_no_window
clock_submenu "$CLOCK_ROW_SETTINGS" 1 "$icon_x" "$icon_y" # 显示时钟
clock_wait_face 122 122 "$rd_x" "$rd_y" >/dev/null

# back to the square face
clock_submenu "$CLOCK_ROW_MODE" 1 $((rd_x + 61)) $((rd_y + 61))
square=$(clock_wait_face 120 120 "$sq_x" "$sq_y")
e2e_log "hidden and shown, with either face"

# ---- drag-to-move -------------------------------------------------------------

# by the dial
clock_drag "$square" $((sq_x + 60)) $((sq_y + 60)) -300 -200
clock_wait_at "$square" $((sq_x - 300)) $((sq_y - 200))
e2e_assert_eq "$(e2e_geometry "$square")" "$((sq_x - 300)) $((sq_y - 200)) 120 120" "clock after dragging its dial"
# by the blue strip at the top
clock_drag "$square" $((sq_x - 300 + 60)) $((sq_y - 200 + 7)) 40 -25
clock_wait_at "$square" $((sq_x - 260)) $((sq_y - 225))
e2e_assert_eq "$(e2e_geometry "$square")" "$((sq_x - 260)) $((sq_y - 225)) 120 120" "clock after dragging its top strip"
# the moved clock still draws its face there
e2e_wait_pixel $((sq_x - 260 + 60)) $((sq_y - 225 + 5)) 0080FF 8 5 >/dev/null
echo "clock_windows: all checks passed"
