#!/usr/bin/env bash
# A kept launch due a moment after its clock ended; then two starts and an
# --arm at once, with no clock running: one clock, and the launch runs once.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_install
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
socket=$XDG_RUNTIME_DIR/qingchuan-clock.socket
tab=$'\t'

clocks() { pgrep -x -f "$program" || true; }
one_clock() { [[ $(clocks | grep -c .) == 1 && -S $socket ]]; }
end_clock() {
  local pid
  pid=$(clocks)
  kill -TERM "$pid"
  e2e_wait_exit "$pid" 10
}

clock_mark_script
"${E2E_FAKED[@]}" "$program" >"$E2E_TMP/start-first.log" 2>&1 &
_e2e_track $!
e2e_poll 10 "the first clock" one_clock
due=$(($(date +%s) + 5))
clock_command --arm launch --at "$(date -d "@$due" +%-H:%M:%S)" --program "$CLOCK_MARK_SCRIPT $CLOCK_MARK"
e2e_assert_eq "$STATUS" 0 "--arm launch: $ERR"
end_clock
"${E2E_FAKED[@]}" "$program" >"$E2E_TMP/start-c.log" 2>&1 &
_e2e_track $!
"${E2E_FAKED[@]}" "$program" >"$E2E_TMP/start-d.log" 2>&1 &
_e2e_track $!
clock_command --arm alarm --in 30
e2e_assert_eq "$STATUS" 0 "--arm alarm beside two starts: $ERR"
e2e_poll 10 "one clock" one_clock
e2e_poll $((due - $(date +%s) + 5)) "the kept launch to run" clock_marks 1
sleep 2
e2e_assert_eq "$(wc -l <"$CLOCK_MARK")" 1 "runs of the kept launch"
e2e_assert_eq "$(clocks | grep -c .)" 1 "clocks running"
clock_command --list
[[ $OUT == "2${tab}定时闹钟${tab}"* ]] || e2e_fail "--list: $OUT"
echo "one clock: all checks passed"
