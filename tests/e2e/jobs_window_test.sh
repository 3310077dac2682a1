#!/usr/bin/env bash
# The window 定时任务 on the real program, read as a screen reader reads it
# (AT-SPI, pyatspi): two jobs armed with `qingchuan-clock --arm`, the window
# opened with `--open jobs` lists them soonest first, a row per job whose
# cells are named with the texts shown (kind, next moment with date and
# weekday, repeat, time left, the reminder's text); Down and Delete from the
# keyboard stop the second one (--list no longer has its id, the first
# stays); a job armed from the command line while the window is open comes
# into its rows; Escape closes it. While it is open the clock leaves the
# layer of windows kept above, as for the other dialogs.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

python=/usr/bin/python3
e2e_start --wm
e2e_start_accessibility

clock_launch
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
clock=$(e2e_window_by_pid "$CLOCK_PID")
_above() { [[ $(xprop -id "$1" _NET_WM_STATE 2>/dev/null) == *_NET_WM_STATE_ABOVE* ]]; }
_not_above() { ! _above "$1"; }
e2e_poll 5 "the clock kept above at start" _above "$clock"

# arm ARGS...: arms a job from the command line; its id in ID.
arm() {
  local out
  out=$("$program" --arm "$@" 2>"$E2E_TMP/arm.err") || e2e_fail "--arm $*: $(cat "$E2E_TMP/arm.err")"
  ID=$(sed -n 's/^编号：\([0-9]\+\)$/\1/p' <<<"$out")
  [[ -n $ID ]] || e2e_fail "--arm $* printed no id: $out"
}
# The armed jobs' ids, as --list gives them.
listed_ids() { "$program" --list | cut -f1 | tr '\n' ' '; }

# An alarm in 30 minutes; a reminder every day at the minute two hours on.
armed_at=$(date +%s)
arm alarm --in 30
alarm=$ID
later=$((armed_at + 7200))
arm reminder --at "$(date -d "@$later" +%-H:%M)" --repeat daily --text '开会：带电脑'
reminder=$ID
e2e_log "armed the alarm $alarm and the reminder $reminder"

"$program" --open jobs 2>"$E2E_TMP/open.err" || e2e_fail "--open jobs: $(cat "$E2E_TMP/open.err")"
window=$(clock_wait_named 定时任务)
e2e_poll 5 "the clock to leave the layer kept above while 定时任务 is open" _not_above "$clock"

tree=$E2E_TMP/tree.txt
_read_tree() { timeout 20 "$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" qingchuan-clock >"$tree" 2>"$E2E_TMP/tree.err"; }
# The rows of the window's table as read: the names of its cells, five to a
# row, separated by "|".
rows() {
  awk -F'\t' '$1 == 1 { inside = ($3 == "定时任务") }
    inside && $2 == "table cell" { printf "%s%s", (n % 5 ? "|" : (n ? "\n" : "")), $3; n++ }
    END { if (n) print "" }' "$tree"
}
# _rows_are N: the tree holds the window with a table of N rows.
_rows_are() { _read_tree && awk -F'\t' '$1 == 1 && $3 == "定时任务" { f = 1 } END { exit !f }' "$tree" &&
  [[ $(rows | grep -c .) == "$1" ]]; }
e2e_poll 15 "the window 定时任务 with two rows on the accessibility bus" _rows_are 2
rows >"$E2E_TMP/rows.txt"
e2e_log "the rows: $(tr '\n' ';' <"$E2E_TMP/rows.txt")"
awk -F'\t' '$1 == 1 && $3 == "定时任务" && ($2 == "dialog" || $2 == "window" || $2 == "frame") { f = 1 } END { exit !f }' "$tree" ||
  e2e_fail "the window 定时任务 is not a window: $(awk -F'\t' '$1 == 1' "$tree" | tr '\t\n' '| ')"
awk -F'\t' '$2 == "table" && $3 == "定时任务" { f = 1 } END { exit !f }' "$tree" ||
  e2e_fail "no table named 定时任务: $(awk -F'\t' '$2 == "table"' "$tree" | tr '\t\n' '| ')"

weekdays=(星期一 星期二 星期三 星期四 星期五 星期六 星期日)
# check_moment TEXT EPOCH WHAT: TEXT is "YYYY-MM-DD 星期X H:MM:SS" within 2
# seconds of EPOCH, with the weekday of its date.
check_moment() {
  local day weekday time at
  read -r day weekday time <<<"$1"
  [[ $day =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ && $time =~ ^[0-9]{1,2}:[0-9]{2}:[0-9]{2}$ ]] ||
    e2e_fail "$3: the next moment '$1' is not YYYY-MM-DD 星期X H:MM:SS"
  e2e_assert_eq "$weekday" "${weekdays[$(($(date -d "$day" +%u) - 1))]}" "$3: the weekday of $day"
  at=$(date -d "$day $time" +%s)
  e2e_assert_ge "$at" $(($2 - 2)) "$3: the next moment"
  e2e_assert_le "$at" $(($2 + 2)) "$3: the next moment"
}
IFS='|' read -r kind next repeat left payload < <(sed -n 1p "$E2E_TMP/rows.txt")
e2e_assert_eq "$kind|$repeat|$payload" "定时闹钟|倒计时|" "the first row: the alarm in 30 minutes"
check_moment "$next" $((armed_at + 1800)) "the alarm"
[[ $left =~ ^(30\ 分\ 0\ 秒|29\ 分\ [0-9]+\ 秒)$ ]] || e2e_fail "the alarm's time left: '$left'"
IFS='|' read -r kind next repeat left payload < <(sed -n 2p "$E2E_TMP/rows.txt")
e2e_assert_eq "$kind|$repeat|$payload" "定时提醒|每天|开会：带电脑" "the second row: the daily reminder"
check_moment "$next" $((later - later % 60)) "the reminder"
[[ $left =~ ^(1\ 小时\ 5[89]\ 分|2\ 小时\ 0\ 分)$ ]] || e2e_fail "the reminder's time left: '$left'"

# From the keyboard: the first row is chosen at the opening; Down chooses
# the reminder, Delete stops it, with no box to answer.
e2e_activate "$window" || true
e2e_key Down Delete
_reminder_gone() { [[ " $(listed_ids) " != *" $reminder "* ]]; }
e2e_poll 10 "the reminder $reminder gone from --list after Down and Delete" _reminder_gone
e2e_assert_eq "$(listed_ids)" "$alarm " "the jobs --list shows after the reminder was stopped"
e2e_poll 10 "one row left in the window" _rows_are 1
e2e_assert_eq "$(rows | cut -d'|' -f1,3)" "定时闹钟|倒计时" "the row left"
e2e_assert_eq "$(clock_box_count)" 0 "message boxes after the stop"

# Armed from the command line while the window is open: it comes into the
# rows, soonest first.
arm launch --in 10 --program /bin/true
launch=$ID
e2e_poll 10 "two rows after a launch was armed from the command line" _rows_are 2
e2e_assert_eq "$(rows | cut -d'|' -f1,3,5 | tr '\n' ' ')" "定时开启|倒计时|/bin/true 定时闹钟|倒计时| " \
  "the rows after arming the launch $launch"
e2e_assert_eq "$(listed_ids)" "$launch $alarm " "the jobs --list shows"

# Escape closes the window.
e2e_activate "$window" || true
e2e_key Escape
e2e_wait_window_gone "$window" 10
e2e_poll 5 "the clock kept above again once 定时任务 closed" _above "$clock"
echo "jobs window: all checks passed"
