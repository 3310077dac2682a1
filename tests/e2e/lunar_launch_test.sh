#!/usr/bin/env bash
# A launch armed on a date with the repeat 农历每年, by the command line, on
# a wall clock faked by libfaketime: armed on 2026-09-25 (八月十五) after its
# moment, it is next due on 2027-09-15, next year's 八月十五. The clock ended
# and started again ten seconds before that moment runs it once, on time;
# --list names the lunar repeat and the next date, then the one after.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

libfaketime=$(e2e_libfaketime)

e2e_start --wm
clock_install
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
tab=$'\t'
clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK

# faked_at MOMENT: the environment of a program whose wall clock starts at MOMENT.
faked_at() {
  faked=("${E2E_FAKED[@]}" env LD_PRELOAD="$libfaketime" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1
    NO_FAKE_STAT=1)
}

faked_at "2026-09-25 09:00:00"
e2e_launch --name clock-first "${faked[@]}" "$program"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
STATUS=0
OUT=$("$program" --arm launch --at 8:00 --on 2026-09-25 --repeat lunar-yearly --program "$script $mark" \
  2>"$E2E_TMP/arm.err") || STATUS=$?
e2e_assert_eq "$STATUS" 0 "--arm launch --on --repeat lunar-yearly: exit status ($(cat "$E2E_TMP/arm.err"))"
e2e_log "armed: $OUT"
[[ $OUT == *"重复：农历每年八月十五，直到停止。"* ]] || e2e_fail "the arming message names no lunar repeat: $OUT"
[[ $OUT == *"下次：2027-09-15 星期三 8:00:00（农历八月十五）"* ]] ||
  e2e_fail "the arming message does not give next year's 八月十五: $OUT"
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10

list_of() {
  STATUS=0
  OUT=$("${faked[@]}" "$program" --list 2>"$E2E_TMP/list.err") || STATUS=$?
  e2e_assert_eq "$STATUS" 0 "--list: exit status ($(cat "$E2E_TMP/list.err"))"
  e2e_assert_eq "$(printf '%s\n' "$OUT" | cut -f2,4,5)" "定时开启${tab}$1${tab}农历每年八月十五" \
    "--list: the launch, its next moment and its repeat"
}
list_of "2027-09-15 08:00:00"

faked_at "2027-09-15 07:59:50"
e2e_log "starting again at the faked wall clock 2027-09-15 07:59:50"
started=$(date +%s.%N)
e2e_launch --name clock-later "${faked[@]}" "$program"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
[[ ! -s $mark ]] || e2e_fail "the launch ran before its moment"
e2e_poll 30 "the launch to run on 2027-09-15 at 8:00" clock_marks 1
# The faked clock starts anew in each program: the script's own clock
# tells the day, the real one how long after the start it ran.
after=$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
e2e_log "the lunar launch ran $after s after the start, 10 s before its moment"
e2e_assert_ge "$after" 9 "seconds after the start the launch ran"
e2e_assert_le "$after" 14 "seconds after the start the launch ran"
e2e_assert_eq "$(date -d "@$(head -n1 "$mark")" +%F)" 2027-09-15 "the day the launch ran on"
list_of "2028-10-03 08:00:00"
sleep 2
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the lunar launch"
e2e_assert_eq "$(clock_box_count)" 0 "message boxes left"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "lunar launch: all checks passed"
