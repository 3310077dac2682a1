#!/usr/bin/env bash
# A one-minute countdown launch, the clock's wall clock (faked for it alone
# by libfaketime, the boot clock the machine's) set an hour forward, then
# the clock ended and started again: the kept file followed the step, and
# the launch runs a minute after it was armed, not reported missed.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

libfaketime=$(e2e_libfaketime)

e2e_start --wm
faked=$E2E_TMP/faketime
printf '%+d\n' "$E2E_FAKE_OFFSET" >"$faked"
# NO_FAKE_STAT: see daily_launch_test.sh.
CLOCK_WRAPPER=(env -u FAKETIME LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$faked" FAKETIME_CACHE_DURATION=1
  FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
clock_launch
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json

# The script notes the boot clock's seconds, which no faked wall clock moves.
script=$E2E_TMP/mark.sh mark=$E2E_TMP/launched
# shellcheck disable=SC2016 # "$1" is the script's own argument
clock_script "$script" 'cut -d" " -f1 /proc/uptime >>"$1"'
_uptime() { cut -d' ' -f1 /proc/uptime; }
_kept_due() { grep -o '"dueUtcMs": *[0-9]*' "$jobs" | head -n 1 | grep -o '[0-9]*$'; }

clock_command --arm launch --in 1 --program "$script $mark"
armed=$(_uptime)
e2e_assert_eq "$STATUS" 0 "--arm launch --in 1: exit status ($ERR)"
before=$(_kept_due)

sleep 10
printf '%+d\n' "$((E2E_FAKE_OFFSET + 3600))" >"$faked"
e2e_log "the faked wall clock is set an hour forward"
_followed() { local d; d=$(_kept_due) && ((d - before > 3590000 && d - before < 3610000)); }
e2e_poll 10 "the kept countdown to move an hour on" _followed

kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
e2e_launch --name clock-again "${E2E_FAKED[@]}" "${CLOCK_WRAPPER[@]}" "$program"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null

_ran() { [[ -f $mark ]]; }
e2e_poll 70 "the countdown launch to run" _ran
late=$(awk -v a="$armed" -v r="$(head -n 1 "$mark")" 'BEGIN { printf "%.2f", r - a - 60 }')
e2e_log "the launch ran $late s after a minute from its arming"
e2e_assert_ge "$late" -1 "seconds the launch ran after its minute"
e2e_assert_le "$late" 3 "seconds the launch ran after its minute"
sleep 2
e2e_assert_eq "$(clock_box_count)" 0 "message boxes (nothing reported missed)"
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch"
echo "stepped countdown: all checks passed"
