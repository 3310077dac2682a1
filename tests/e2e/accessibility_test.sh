#!/usr/bin/env bash
# What a screen reader gets of the clock, read over AT-SPI from the real
# accessibility bus (at-spi2-core) with pyatspi: the clock window is a
# window named after the time it shows; the popup menu is a menu of items
# named as shown, the face in use checked; the alarm dialog is a dialog, in
# which the hour, minute and second lists are named 时, 分 and 秒 and
# labelled by their labels, the minutes list 分钟, and the title strip's
# close button is named 关闭; the calendar's month grid is a table of days
# named in full, renamed when the month changes; a job armed from the
# command line is told in the clock's description.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

python=/usr/bin/python3
e2e_start --wm
e2e_start_accessibility

clock_launch
tree=$E2E_TMP/tree.txt
_read_tree() { timeout 20 "$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" qingchuan-clock >"$tree" 2>"$E2E_TMP/tree.err"; }

# The clock window's name holds the time it shows (this minute or, read
# just after a minute turned, the one before).
_named_after_now() {
  _read_tree || return 1
  local now before
  now=$(date +%-H:%M) before=$(date -d '-1 minute' +%-H:%M)
  awk -F'\t' -v a="晴川桌面时钟 $now" -v b="晴川桌面时钟 $before" '$1 == 1 && ($3 == a || $3 == b) { f = 1 } END { exit !f }' "$tree"
}
e2e_poll 30 "the clock window named after the time on the accessibility bus" _named_after_now
e2e_log "the clock: $(awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ { print $2 " \"" $3 "\" (" $4 ")"; exit }' "$tree")"
awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ && $4 ~ /农历/ { f = 1 } END { exit !f }' "$tree" ||
  e2e_fail "the clock window's description does not tell the lunar date: $(head -n3 "$tree")"
# A job armed from the command line is told with the clock, as its tool tip
# shows it.
"$CLOCK_DIR/$(basename "$CLOCK_BIN")" --arm alarm --in 30 >/dev/null 2>"$E2E_TMP/arm.err" ||
  e2e_fail "--arm alarm --in 30 failed: $(cat "$E2E_TMP/arm.err")"
_tells_armed_alarm() {
  _read_tree && awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ && $4 ~ /定时闹钟 倒计时 .*（还有 (30|29) 分/ { f = 1 } END { exit !f }' "$tree"
}
e2e_poll 15 "the armed alarm in the clock window's description" _tells_armed_alarm
e2e_log "armed: $(awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ { print $4; exit }' "$tree" | grep -o '定时闹钟[^，]*')"
# A top-level window reads as a window, not as a filler.
awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ && ($2 == "window" || $2 == "frame") { f = 1 } END { exit !f }' "$tree" ||
  e2e_fail "the clock window is not a window: $(awk -F'\t' '$1 == 1' "$tree" | tr '\t\n' '| ')"

# The popup menu, met as a screen reader meets it: the keyboard moves into
# it and the focused item's menu is read. Its items are named with the texts
# the menu shows, in order; the face in use carries the check mark it shows.
menu_txt=$E2E_TMP/menu.txt
# _read_focused_menu KEY...: reads the menu that the keyboard enters after
# KEY; Down again until a reading comes (the reader may start listening
# only after the first key).
_read_focused_menu() {
  local ready=$E2E_TMP/menu-ready i
  rm -f "$ready"
  "$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" --focused-menu qingchuan-clock "$ready" 15 \
    >"$menu_txt" 2>"$E2E_TMP/menu.err" &
  local reader=$!
  _e2e_track "$reader"
  e2e_poll 10 "the menu reader to listen" test -e "$ready"
  e2e_key "$@"
  for ((i = 0; i < 10; i++)); do
    kill -0 "$reader" 2>/dev/null || break
    sleep 1
    kill -0 "$reader" 2>/dev/null && e2e_key Down
  done
  wait "$reader" || e2e_fail "no menu read: $(cat "$E2E_TMP/menu.err")"
}
# The menu's items, separators left out: "role|name|states" per line.
_menu_items() { awk -F'\t' '$1 == 1 && $2 != "separator" { print $2 "|" $3 "|" $6 }' "$menu_txt"; }

read -r x y < <(clock_middle "$(clock_visible_windows)")
clock_open_menu "$x" "$y" >/dev/null
_read_focused_menu Down
e2e_log "the menu: $(head -n1 "$menu_txt" | cut -f2) with $(_menu_items | wc -l) items"
[[ $(head -n1 "$menu_txt" | cut -f2) =~ ^(popup\ )?menu$ ]] ||
  e2e_fail "the popup menu is not a menu: $(head -n1 "$menu_txt" | tr '\t' '|')"
shown="万年历表 时钟设置 时钟模式 定时提醒 定时关机 定时闹钟 定时开启 查看定时任务… 停止操作 天气预报 股票行情 关于软件 退出软件"
e2e_assert_eq "$(_menu_items | cut -d'|' -f2 | tr '\n' ' ')" "$shown " "the menu's items as read"
_menu_items | awk -F'|' '$1 != "menu item" { bad = 1 } END { exit bad }' || e2e_fail "items that are not menu items: $(_menu_items | tr '\n' ' ')"
_menu_items | awk -F'|' '$3 ~ /checked/ { bad = 1 } END { exit bad }' || e2e_fail "items read as checked: $(_menu_items | tr '\n' ' ')"
# The face submenu, opened from the keyboard: the square face is in use.
e2e_key Escape
clock_wait_no_popup
clock_open_menu "$x" "$y" >/dev/null
_clock_down "$CLOCK_ROW_MODE"
_read_focused_menu Right
e2e_assert_eq "$(head -n1 "$menu_txt" | cut -f3)" 时钟模式 "the face submenu's name"
e2e_assert_eq "$(_menu_items | cut -d'|' -f1-2 | tr '\n' ' ')" "menu item|方形时钟 menu item|圆形时钟 " \
  "the face submenu's items"
e2e_assert_eq "$(_menu_items | awk -F'|' '$3 ~ /checked/ { print $2 }')" 方形时钟 "the item read as checked"
e2e_key Escape Escape
clock_wait_no_popup

# The alarm dialog, opened from the menu.
clock_menu "$CLOCK_ROW_ALARM"
clock_wait_named 定时闹钟 >/dev/null
# The lines of the dialog: from its window's line to the next top-level one.
_dialog_lines() {
  awk -F'\t' '$1 == 1 { inside = ($3 == "定时闹钟") } inside' "$tree"
}
_dialog_read() { _read_tree && [[ -n $(_dialog_lines) ]]; }
e2e_poll 15 "the alarm dialog on the accessibility bus" _dialog_read
_dialog_lines >"$E2E_TMP/dialog.txt"
e2e_log "the dialog: $(wc -l <"$E2E_TMP/dialog.txt") objects"
[[ $(head -n1 "$E2E_TMP/dialog.txt" | cut -f2) == dialog ]] ||
  e2e_fail "the alarm dialog is not a dialog: $(head -n1 "$E2E_TMP/dialog.txt" | tr '\t' '|')"
for list in 时 分 秒 分钟; do
  awk -F'\t' -v n="$list" '$2 == "combo box" && $3 == n { f = 1 } END { exit !f }' "$E2E_TMP/dialog.txt" ||
    e2e_fail "no list named $list in the alarm dialog: $(awk -F'\t' '$2 == "combo box"' "$E2E_TMP/dialog.txt" | tr '\t\n' '| ')"
done
for list in 时 分 秒; do
  awk -F'\t' -v n="$list" '$2 == "combo box" && $3 == n && $5 == n { f = 1 } END { exit !f }' "$E2E_TMP/dialog.txt" ||
    e2e_fail "the list $list is not labelled by its label: $(awk -F'\t' '$2 == "combo box"' "$E2E_TMP/dialog.txt" | tr '\t\n' '| ')"
done
awk -F'\t' '$2 ~ /button/ && $3 == "关闭" { f = 1 } END { exit !f }' "$E2E_TMP/dialog.txt" ||
  e2e_fail "no button named 关闭: $(awk -F'\t' '$2 ~ /button/' "$E2E_TMP/dialog.txt" | tr '\t\n' '| ')"
# No button without a name.
unnamed=$(awk -F'\t' '$2 ~ /button/ && $3 == ""' "$E2E_TMP/dialog.txt")
[[ -z $unnamed ]] || e2e_fail "buttons without a name: $unnamed"

# The calendar: its month grid reads as a table of days, each cell named
# with its full date, today's cell selected.
dialog=$(clock_wait_named 定时闹钟 1)
e2e_activate "$dialog" || true
e2e_key Escape
e2e_wait_window_gone "$dialog" 10
clock_menu "$CLOCK_ROW_CALENDAR"
calendar=$(clock_wait_named 万年历表)
# The lines of the calendar window: from its window's line to the next top-level one.
_calendar_lines() { awk -F'\t' '$1 == 1 { inside = ($3 == "万年历表") } inside' "$tree"; }
today=$(date +%Y年%-m月%-d日)
_today_cell() {
  _read_tree || return 1
  _calendar_lines | awk -F'\t' -v t="$today" '$2 == "table cell" && index($3, t " 星期") == 1 { f = 1 } END { exit !f }'
}
e2e_poll 15 "a cell named $today in the calendar on the accessibility bus" _today_cell
_calendar_lines >"$E2E_TMP/calendar.txt"
e2e_log "the calendar: $(awk -F'\t' '$2 == "table" { print "a table of " } $2 == "table cell" { n++ } END { print n " cells" }' "$E2E_TMP/calendar.txt" | tr -d '\n')"
awk -F'\t' '$2 == "table" { f = 1 } END { exit !f }' "$E2E_TMP/calendar.txt" || e2e_fail "no table in the calendar"
e2e_assert_eq "$(awk -F'\t' '$2 == "table cell"' "$E2E_TMP/calendar.txt" | wc -l)" "$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%-d)" \
  "cells in the calendar's table (days of this month)"
e2e_assert_eq "$(awk -F'\t' '$2 == "table cell" && $6 ~ /selected/ { print $3 }' "$E2E_TMP/calendar.txt" | cut -d' ' -f1)" \
  "$today" "the selected cell"
# Another month from the month menu renames the cells, and a reader that
# holds them is told.
month=1
[[ $(date +%-m) != 1 ]] || month=2
ready=$E2E_TMP/renamed-ready
"$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" --renamed qingchuan-clock "$ready" 15 >"$E2E_TMP/renamed.txt" 2>"$E2E_TMP/renamed.err" &
reader=$!
_e2e_track "$reader"
e2e_poll 10 "the reader to listen" test -e "$ready"
read -r cx cy _ _ < <(e2e_geometry "$calendar")
clock_open_menu $((cx + 40)) $((cy + 45)) >/dev/null
_clock_choose "$month" "$month"
wait "$reader" || e2e_fail "no cell renamed: $(cat "$E2E_TMP/renamed.err")"
[[ $(cat "$E2E_TMP/renamed.txt") == "$(date +%Y)年${month}月"* ]] ||
  e2e_fail "a cell renamed to '$(cat "$E2E_TMP/renamed.txt")', not a day of month $month"
echo "accessibility: all checks passed"
