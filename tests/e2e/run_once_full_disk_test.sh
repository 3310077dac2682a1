#!/usr/bin/env bash
# A daily launch fires with the disk full, and the program is ended and
# started again within the minute, first with the disk still full, then with
# room again: the launch runs exactly once, and no start calls it missed.
#
# The state folder lies on a small tmpfs mounted here (as root; where
# mounting is not allowed the test says so and is skipped).
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
state=$E2E_TMP/state
e2e_tmpfs "$state" 256k
export XDG_STATE_HOME=$state
jobs=$state/qingchuan-clock/jobs.json

restart() {
  kill -TERM "$CLOCK_PID"
  e2e_wait_exit "$CLOCK_PID" 10
  CLOCK_PID=""
  clock_launch
}

clock_launch
clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK
due=$(($(date +%s) + 25))
e2e_log "the launch is due at $(date -d "@$due" +%T) every day"
clock_arm_launch at "$due" "$script $mark" daily
clock_confirm

_kept_at() { [[ -f $jobs ]] && grep -q "\"dueUtcMs\": *$1" "$jobs"; }
e2e_poll 5 "the daily launch to be kept in $jobs" _kept_at "${due}000"
e2e_fill "$state"
e2e_log "disk full: $(df -k "$state" | tail -n 1)"

e2e_poll $((due - $(date +%s) + 10)) "the launch to run" clock_marks 1
text=$(clock_message_text)
e2e_log "the first run says: $(tr '\n' ' ' <<<"$text")"
[[ $text == *磁盘已满* ]] || e2e_fail "the failed save is not told: $text"
_kept_at "${due}000" || e2e_fail "jobs.json changed on a full disk"

# Ended and started again at once, the disk still full.
restart
e2e_log "started again $(($(date +%s) - due)) s after the launch's moment, the disk full"
text=$(clock_message_text)
e2e_log "the second run says: $(tr '\n' ' ' <<<"$text")"
[[ $text == *磁盘已满* && $text != *没有执行* ]] || e2e_fail "the restart on a full disk says: $text"
sleep 3
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch after a restart on a full disk"
e2e_assert_eq "$(clock_box_count)" 0 "boxes after the restart on a full disk"

# Room again: the run saves at its end, the next start finds tomorrow's moment.
e2e_unfill "$state"
restart
e2e_poll 5 "the launch to be kept for tomorrow" _kept_at "$((due + 86400))000"
e2e_log "started again $(($(date +%s) - due)) s after the launch's moment, with room"
sleep 4
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch after a restart with room"
e2e_assert_eq "$(clock_box_count)" 0 "boxes after the restart with room"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "run once on a full disk: all checks passed"
