#!/usr/bin/env bash
# When the socket cannot be made (a runtime folder whose path is too long
# for a socket, a folder in the socket's place) nothing fails silently: the
# clock says so once at start, a second start and an --arm say so too, the
# --arm says nothing was armed, and still one clock runs.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_install
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
clocks() { pgrep -x -f "$program" || true; }

long=$E2E_TMP/$(printf 'r%.0s' $(seq 110))
blocked=$E2E_TMP/blocked
mkdir -p "$long" "$blocked/qingchuan-clock.socket"
chmod 700 "$long" "$blocked"
# Each: the runtime folder, then words the line must hold.
cases=("$long|路径太长" "$blocked|那里已有别的东西")
for case in "${cases[@]}"; do
  runtime=${case%|*} why=${case#*|}
  e2e_launch --name clock env XDG_RUNTIME_DIR="$runtime" "${E2E_FAKED[@]}" "$program"
  clock=$E2E_LAST_PID
  e2e_window_by_pid "$clock" 10 >/dev/null
  log=$(e2e_log_file clock)
  e2e_assert_eq "$(grep -c "$why" "$log")" 1 "lines of the clock saying why ($why): $(cat "$log")"

  status=0
  env XDG_RUNTIME_DIR="$runtime" "$program" >/dev/null 2>"$E2E_TMP/second.err" || status=$?
  e2e_assert_eq "$status" 1 "exit status of a second start ($why)"
  grep -q 没有再启动一个 "$E2E_TMP/second.err" || e2e_fail "the second start said: $(cat "$E2E_TMP/second.err")"

  status=0
  env XDG_RUNTIME_DIR="$runtime" "$program" --arm alarm --in 5 >"$E2E_TMP/arm.out" 2>"$E2E_TMP/arm.err" || status=$?
  err=$(cat "$E2E_TMP/arm.err")
  e2e_assert_eq "$status" 1 "exit status of --arm ($why): $err"
  [[ $err == *"$why"* && $err == *请求没有执行* ]] || e2e_fail "--arm said: $err"
  e2e_assert_eq "$(wc -l <"$E2E_TMP/arm.err")" 1 "lines --arm wrote"
  sleep 1
  e2e_assert_eq "$(clocks)" "$clock" "the clocks running ($why)"
  e2e_stop "$clock"
done
echo "socket refused: all checks passed"
