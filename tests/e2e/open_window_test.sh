#!/usr/bin/env bash
# The launcher's action 万年历表 as a user's dock runs it: with a clock
# running, `qingchuan-clock --open calendar` exits 0 and the clock shows its
# calendar window; a second time it shows the same window, not another one.
# With no clock running it starts one that shows the calendar.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_launch
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")

# run ARGS...: the program's exit status and what it wrote, in STATUS and OUT.
run() {
  STATUS=0
  OUT=$("$program" "$@" 2>&1) || STATUS=$?
}
calendars() { clock_visible_windows | while read -r w; do
  [[ $(e2e_window_name "$w" 2>/dev/null) == "万年历表"* ]] && echo "$w"
done | grep -c . || true; }

# ---- a clock running -------------------------------------------------------------
e2e_assert_eq "$(calendars)" 0 "calendar windows at start"
run --open calendar
e2e_assert_eq "$STATUS" 0 "--open calendar with a clock running: exit status ($OUT)"
e2e_assert_eq "$OUT" "" "--open calendar printed"
calendar=$(clock_wait_named 万年历表)
run --open calendar
e2e_assert_eq "$STATUS" 0 "--open calendar again: exit status ($OUT)"
e2e_assert_eq "$(calendars)" 1 "calendar windows after a second --open"
e2e_assert_eq "$(clock_wait_named 万年历表)" "$calendar" "the calendar window after a second --open"
e2e_assert_eq "$(pgrep -c -x -f "$program" || true)" 1 "clocks running after --open"

# ---- no clock: --open starts one that shows the calendar -------------------------
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
run --open calendar
e2e_assert_eq "$STATUS" 0 "--open calendar with no clock running: exit status ($OUT)"
started=$(pgrep -x -f "$program" || true)
[[ -n $started ]] || e2e_fail "no clock runs after --open started one"
_e2e_track "$started"
CLOCK_PID=$started
clock_wait_named 万年历表 >/dev/null
e2e_assert_eq "$(calendars)" 1 "calendar windows of the clock --open started"
kill -TERM "$started"
e2e_wait_exit "$started" 10
echo "open window: all checks passed"
