#!/usr/bin/env bash
# An armed job outlives the run: a fixed-time launch is armed through the
# real dialog a little over a minute ahead, the program is ended with
# SIGTERM (as at a logout) and started again, and the launch runs once, at
# its second.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json # in the test's own home
clock_launch

clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK

due=$(($(date +%s) + 75))
e2e_log "the launch is due at $(date -d "@$due" +%T)"
clock_arm_launch at "$due" "$script $mark"
clock_confirm # "定时打开程序已开始！"

_kept() { [[ -f $jobs ]] && grep -q '"kind": *"launch"' "$jobs"; }
e2e_poll 5 "the launch to be kept in $jobs" _kept

# Ended as a logout ends it, and started again from the same folder.
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
e2e_log "the first run ended; $((due - $(date +%s))) s to go"
(($(date +%s) < due - 5)) || e2e_fail "too slow: the launch is due before the restart"
e2e_launch --name clock-again "${E2E_FAKED[@]}" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
[[ ! -e $mark ]] || e2e_fail "the launch ran before its second"

_marked() { [[ -s $mark ]]; }
e2e_poll $((due - $(date +%s) + 10)) "the launched script to write $mark" _marked
ran=$(head -n 1 "$mark")
late=$(awk -v d="$due" -v r="$ran" 'BEGIN { printf "%.2f", r - d }')
e2e_log "the launch ran $late s after its second"
# The fixed-time tick runs in the first moments of its second.
e2e_assert_ge "$late" 0 "seconds the launch ran after its second"
e2e_assert_le "$late" 2 "seconds the launch ran after its second"

# Once: neither later in this run nor in the next one.
_spent() { ! grep -q '"kind": *"launch"' "$jobs"; }
e2e_poll 5 "the launch to leave $jobs" _spent
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
e2e_launch --name clock-third "${E2E_FAKED[@]}" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
sleep 3
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "kept jobs: all checks passed"
