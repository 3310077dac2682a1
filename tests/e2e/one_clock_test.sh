#!/usr/bin/env bash
# One clock per user, whatever starts at once. Twenty times two starts at the
# same instant, twenty times two --arm at once with no clock running: each
# time exactly one clock runs, the other start hands over and ends, and both
# commands are answered by that one clock (one_clock_launch_test.sh: a kept
# launch runs once).
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_install
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
socket=$XDG_RUNTIME_DIR/qingchuan-clock.socket

# The clocks running: processes of the program with no argument at all.
clocks() { pgrep -x -f "$program" || true; }
one_clock() { [[ $(clocks | grep -c .) == 1 && -S $socket ]]; }
# Ends the one clock and waits for its end.
end_clock() {
  local pid
  pid=$(clocks)
  kill -TERM "$pid"
  e2e_wait_exit "$pid" 10
}

# ---- two starts at once ---------------------------------------------------------

for round in $(seq 20); do
  "${E2E_FAKED[@]}" "$program" >"$E2E_TMP/start-a.log" 2>&1 &
  a=$!
  "${E2E_FAKED[@]}" "$program" >"$E2E_TMP/start-b.log" 2>&1 &
  b=$!
  _e2e_track "$a"
  _e2e_track "$b"
  # The one that does not hold the lock hands over and ends with 0.
  e2e_poll 20 "one of the two starts to end (round $round)" eval '! kill -0 $a 2>/dev/null || ! kill -0 $b 2>/dev/null'
  if kill -0 "$a" 2>/dev/null; then clock=$a gone=$b; else clock=$b gone=$a; fi
  status=0
  wait "$gone" || status=$?
  e2e_assert_eq "$status" 0 "exit status of the start that handed over (round $round)"
  e2e_poll 10 "one clock and its socket (round $round)" one_clock
  sleep 0.3
  e2e_assert_eq "$(clocks)" "$clock" "the clocks running after two starts (round $round)"
  end_clock
done
e2e_log "two starts at once: one clock in 20 of 20"

# ---- two --arm at once, no clock running -------------------------------------------

for round in $(seq 20); do
  "$program" --arm reminder --in 30 --text "a$round" >"$E2E_TMP/arm-a.out" 2>"$E2E_TMP/arm-a.err" &
  a=$!
  "$program" --arm reminder --in 30 --text "b$round" >"$E2E_TMP/arm-b.out" 2>"$E2E_TMP/arm-b.err" &
  b=$!
  for side in a b; do
    pid=$a
    [[ $side == b ]] && pid=$b
    status=0
    wait "$pid" || status=$?
    e2e_assert_eq "$status" 0 "exit status of --arm $side (round $round): $(cat "$E2E_TMP/arm-$side.err")"
    [[ $(head -n 1 "$E2E_TMP/arm-$side.out") == 定时消息提醒已开始！* ]] ||
      e2e_fail "--arm $side printed (round $round): $(cat "$E2E_TMP/arm-$side.out")"
  done
  e2e_poll 10 "one clock (round $round)" one_clock
  sleep 0.3
  e2e_assert_eq "$(clocks | grep -c .)" 1 "clocks running after two --arm (round $round)"
  _e2e_track "$(clocks)"
  clock_command --list
  e2e_assert_eq "$(printf '%s\n' "$OUT" | cut -f 6 | sort | tr '\n' ' ')" "a$round b$round " \
    "the reminders one clock lists (round $round)"
  clock_command --stop reminder
  e2e_assert_eq "$STATUS" 0 "--stop reminder (round $round): $ERR"
  end_clock
done
e2e_log "two --arm at once: one clock in 20 of 20"
echo "one clock: all checks passed"
