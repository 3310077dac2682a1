#!/usr/bin/env bash
# The perpetual calendar under a wall clock of June 2099 (libfaketime): the
# clock opens "万年历表" on that month with the faked today marked, and the
# month's days carry their lunar dates (己未年五月, the new moon of 19 June
# just after midnight Beijing time), as a screen reader reads the grid over
# AT-SPI and as the information line tells. A reminder armed every day at
# 9:00 from the command line marks the days it comes on, from the 21st (the
# 20th's 9:00 has passed), and their cells' names end with it.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

python=/usr/bin/python3
libfaketime=$(e2e_libfaketime)

MARKER=7EE281 # fill of the day marker

e2e_start --wm
e2e_start_accessibility

# The program copied into its folder, then started there with its wall
# clock at 10:00 on 20 June 2099 (Beijing time: the calendar's days are
# those of UTC+8). NO_FAKE_STAT: file times read as they are, so that
# fontconfig keeps its caches.
clock_launch
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
faked=(env TZ=Asia/Shanghai LD_PRELOAD="$libfaketime" FAKETIME="@2099-06-20 10:00:00"
  FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$CLOCK_DIR/$(basename "$CLOCK_BIN")")
e2e_launch --name clock-2099 "${faked[@]}"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
"${faked[@]}" --arm reminder --at 9:00 --repeat daily --text 妈妈生日 >/dev/null 2>"$E2E_TMP/arm.err" ||
  e2e_fail "--arm reminder failed: $(cat "$E2E_TMP/arm.err")"

clock_menu "$CLOCK_ROW_CALENDAR"
cal=$(clock_wait_named 万年历表)
read -r wx wy _ _ < <(e2e_geometry "$cal")
# June 2099 begins on a Monday: the 20th (a Saturday) is cell 21, in the
# last column of the third row.
e2e_wait_pixel $((wx + 14 + 42 * 6 - 1 + 3)) $((wy + 25 + 56 + 32 * 2 + 1 + 3)) "$MARKER" 12 10
e2e_log "20 June 2099 is marked"
# The orange triangle at the top left corner of the 23rd's cell (cell 24),
# none at the 20th's.
JOB_MARK=FF8000
e2e_wait_pixel $((wx + 14 + 42 * 2 + 2)) $((wy + 25 + 56 + 32 * 3 + 2)) "$JOB_MARK" 12 10
_e2e_pixel_is $((wx + 14 + 42 * 6 + 2)) $((wy + 25 + 56 + 32 * 2 + 2)) "$JOB_MARK" 60 &&
  e2e_fail "the 20th carries the mark of a job"
e2e_log "the days of the reminder are marked"

tree=$E2E_TMP/tree.txt
_read_tree() { timeout 20 "$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" qingchuan-clock >"$tree" 2>"$E2E_TMP/tree.err"; }
_calendar_lines() { awk -F'\t' '$1 == 1 { inside = ($3 == "万年历表") } inside' "$tree"; }
_cells_read() {
  _read_tree || return 1
  _calendar_lines | awk -F'\t' '$2 == "table cell" && index($3, "2099年6月20日 星期六") == 1 { f = 1 } END { exit !f }'
}
e2e_poll 15 "the cells of June 2099 on the accessibility bus" _cells_read
_calendar_lines | awk -F'\t' '$2 == "table cell" { print $3 }' >"$E2E_TMP/cells.txt"
e2e_log "cells: $(head -n 1 "$E2E_TMP/cells.txt") ... $(tail -n 1 "$E2E_TMP/cells.txt")"
e2e_assert_eq "$(wc -l <"$E2E_TMP/cells.txt")" 30 "cells of June 2099"
cell_of() { awk -v d="2099年6月$1日 " 'index($0, d) == 1' "$E2E_TMP/cells.txt"; }
e2e_assert_eq "$(cell_of 1)" "2099年6月1日 星期一 农历己未年四月十三 儿童节" "1 June 2099"
e2e_assert_eq "$(cell_of 18)" "2099年6月18日 星期四 农历己未年四月三十" "18 June 2099, the last day of the fourth month"
e2e_assert_eq "$(cell_of 19)" "2099年6月19日 星期五 农历己未年五月初一" "19 June 2099, the new moon at 00:09"
# 端午节 is a day off by law; 2099's schedule is not out, which the name says.
e2e_assert_eq "$(cell_of 23)" \
  "2099年6月23日 星期二 农历己未年五月初五 端午节 体育日 端午节 法定假日（调休安排未公布） 9:00 定时提醒：妈妈生日（每天）" \
  "23 June 2099, 端午节, with the reminder"
e2e_assert_eq "$(cell_of 30)" "2099年6月30日 星期二 农历己未年五月十二 9:00 定时提醒：妈妈生日（每天）" \
  "30 June 2099, with the reminder"
e2e_assert_eq "$(_calendar_lines | awk -F'\t' '$2 == "table cell" && $6 ~ /selected/ { print $3 }')" \
  "2099年6月20日 星期六 农历己未年五月初二" "the selected cell"
if [[ -n ${E2E_ARTIFACTS:-} ]]; then
  mkdir -p "$E2E_ARTIFACTS"
  e2e_shot "$E2E_ARTIFACTS/calendar-2099-06.png" "$wx" "$wy" 312 371
fi
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "calendar in 2099: all checks passed"
