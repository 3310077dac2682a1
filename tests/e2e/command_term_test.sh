#!/usr/bin/env bash
# The command's word matches what happened, even when the clock gets SIGTERM
# while a request is on its way: twenty times --arm and SIGTERM a few
# milliseconds apart (0 to 28 ms, later each round). The clock finishes a request it
# took, answers, then ends; a request it did not take is not done, and the
# command says so. After each round --list, reading the kept file with no
# clock, shows the job exactly when the command said it was armed.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_install
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
socket=$XDG_RUNTIME_DIR/qingchuan-clock.socket
# Without a display the command cannot start a clock of its own: what it
# says is about the one clock it was sent to.
no_display=(env -u DISPLAY -u QT_QPA_PLATFORM)

armed=0 refused=0
for round in $(seq 20); do
  "$program" >"$E2E_TMP/clock.log" 2>&1 &
  clock=$!
  _e2e_track "$clock"
  e2e_poll 10 "the clock's socket (round $round)" _e2e_socket_ready "$socket"
  sleep 0.3
  "${no_display[@]}" "$program" --arm alarm --in 30 >"$E2E_TMP/arm.out" 2>"$E2E_TMP/arm.err" &
  command=$!
  sleep "$(printf '0.%03d' $(((round - 1) * 3 / 2)))"
  kill -TERM "$clock"
  status=0
  wait "$command" || status=$?
  e2e_wait_exit "$clock" 10
  out=$(cat "$E2E_TMP/arm.out") err=$(cat "$E2E_TMP/arm.err")
  STATUS=0
  listed=$("${no_display[@]}" "$program" --list 2>"$E2E_TMP/list.err") || STATUS=$?
  e2e_assert_eq "$STATUS" 0 "--list after round $round: $(cat "$E2E_TMP/list.err")"
  e2e_log "round $round: exit $status, ${out//$'\n'/ } ${err}"
  if ((status == 0)); then
    id=$(printf '%s\n' "$out" | sed -n 's/^编号：//p')
    [[ -n $id ]] || e2e_fail "round $round: armed without an id: $out"
    printf '%s\n' "$listed" | grep -q "^$id"$'\t' || e2e_fail "round $round: job $id said armed, not listed: $listed"
    armed=$((armed + 1))
  else
    e2e_assert_eq "$status" 1 "exit status of an --arm not done (round $round)"
    [[ $err == *请求没有执行* ]] || e2e_fail "round $round: the command does not say that nothing was done: $err"
    e2e_assert_eq "$(printf '%s\n' "$listed" | grep -c 定时闹钟)" "$armed" "alarms listed after round $round"
    refused=$((refused + 1))
  fi
done
e2e_log "armed and answered: $armed; not taken, and said so: $refused"
echo "command and SIGTERM: all checks passed"
