#!/usr/bin/env bash
# 工作日 follows China's working days of the installed schedule (2026: 国庆节
# off from Thursday 1 to Wednesday 7 October, Saturday 10 October worked in
# exchange). A launch armed through the real dialog for 8:00:00 on working
# days, the program then started again under another wall clock
# (libfaketime) a few seconds before 8:00 on a weekday holiday, on the
# adjusted Saturday and on a plain Sunday: it runs on the Saturday only,
# once, and the state file then holds the next working day.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

libfaketime=$(e2e_libfaketime)

# China's time for the program and for the test's own dates.
export TZ=Asia/Shanghai
e2e_start --wm --tray
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json
script=$E2E_TMP/mark.sh
mark=$E2E_TMP/launched
clock_script "$script" "echo ran >>'$mark'"

# The program's command with its wall clock starting at local DATE TIME.
# NO_FAKE_STAT: file times read as they are (daily_launch_test.sh says why).
faked() {
  FAKED=(env LD_PRELOAD="$libfaketime" FAKETIME="@$1 $2" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
}
# Starts the program again under a wall clock starting at DATE TIME.
start_at() {
  faked "$1" "$2"
  STARTED=$(date +%s.%N)
  e2e_launch --name "clock-$1" "${FAKED[@]}" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
  CLOCK_PID=$E2E_LAST_PID
  e2e_window_by_pid "$CLOCK_PID" >/dev/null
}
stop_clock() {
  kill -TERM "$CLOCK_PID"
  e2e_wait_exit "$CLOCK_PID" 10
}
# Arms 工作日 at 8:00:00 through the launch dialog of the running program.
arm_workdays() {
  clock_arm_launch at "$(date -d "$1 08:00:00" +%s)" "$script" workdays
  clock_confirm # "定时打开程序已开始！" with 重复：工作日 and 下次：…
}
_kept_for() { [[ -f $jobs ]] && grep -q "\"date\": *\"$1\"" "$jobs" && grep -q '"repeat": *"workdays"' "$jobs"; }
runs() { if [[ -f $mark ]]; then wc -l <"$mark"; else echo 0; fi; }
# Waits until the faked clock shows 8:00:08 (started at 7:59:54).
past_eight() { sleep "$(awk -v s="$STARTED" -v n="$(date +%s.%N)" 'BEGIN { d = s + 14 - n; print (d > 0 ? d : 0) }')"; }

# Armed on Wednesday 30 September: the next working day is Thursday 8 October.
faked 2026-09-30 12:00:00
CLOCK_WRAPPER=("${FAKED[@]}")
clock_launch
arm_workdays 2026-09-30
e2e_poll 5 "the launch to be kept for 2026-10-08" _kept_for 2026-10-08
stop_clock

# Thursday 1 October, 国庆节: a weekday holiday.
start_at 2026-10-01 07:59:54
past_eight
e2e_assert_eq "$(runs)" 0 "runs on the weekday holiday"
_kept_for 2026-10-08 || e2e_fail "the kept launch moved: $(cat "$jobs")"
stop_clock

# Armed afresh on Friday 9 October: the next working day is the Saturday.
rm -f "$jobs"
start_at 2026-10-09 12:00:00
arm_workdays 2026-10-09
e2e_poll 5 "the launch to be kept for Saturday 2026-10-10" _kept_for 2026-10-10
stop_clock

# Saturday 10 October, worked in exchange: it runs at 8:00, once, and is
# kept for Monday 12 October.
start_at 2026-10-10 07:59:54
_ran() { (($(runs) >= 1)); }
e2e_poll 20 "the launch to run on the adjusted Saturday" _ran
after=$(awk -v s="$STARTED" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
e2e_log "it ran $after s after the start at 7:59:54"
e2e_assert_ge "$after" 5 "seconds after the start at 7:59:54 the launch ran"
e2e_assert_le "$after" 12 "seconds after the start at 7:59:54 the launch ran"
e2e_poll 5 "the launch to be kept for Monday 2026-10-12" _kept_for 2026-10-12
past_eight
e2e_assert_eq "$(runs)" 1 "runs on the adjusted Saturday"
stop_clock

# Sunday 11 October: a plain Sunday.
start_at 2026-10-11 07:59:54
past_eight
e2e_assert_eq "$(runs)" 1 "runs after the plain Sunday's 8:00"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "workdays launch: all checks passed"
