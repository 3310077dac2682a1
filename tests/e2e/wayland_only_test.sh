#!/usr/bin/env bash
# The clock in a Wayland session without any X server (weston alone): the
# program runs as a Wayland client and says once what the compositor does
# not allow; weston shows the whole clock; a second start hands over to it
# and ends with status 0 without a word; the end of the session ends it in order.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wayland-only
[[ -z ${DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]] || e2e_fail "an X display or a Qt platform is set"
size=${E2E_SCREEN%x*}
sw=${size%x*} sh=${size#*x}

clock_launch
log=$(e2e_log_file clock)
e2e_wait_output "$log" '作为 Wayland 客户端运行' 10
notices=$(grep -c '作为 Wayland 客户端运行' "$log")
e2e_assert_eq "$notices" 1 "lines of the Wayland notice"

# weston shows the clock, whole, on its output, and the clock draws its face.
read -r vx vy < <(clock_wait_weston_view)
e2e_log "weston shows the clock at $vx,$vy (the compositor places it)"
((vx >= 0 && vy >= 0 && vx + 120 <= sw && vy + 120 <= sh)) ||
  e2e_fail "the clock at $vx,$vy is not wholly on the ${sw}x$sh output"
clock_wait_weston_strip "$vx" "$vy"

# A second start hands over to the running clock and ends at once with 0.
"$CLOCK_DIR/qingchuan-clock" >"$E2E_TMP/second.log" 2>&1 &
second=$!
e2e_wait_exit "$second" 10
wait "$second" && status=0 || status=$?
e2e_assert_eq "$status" 0 "exit status of the second start"
count=$(pgrep -c -f "$CLOCK_DIR/qingchuan-clock" || true)
e2e_assert_eq "$count" 1 "clock processes running"
e2e_assert_eq "$(e2e_compositor_views | awk '$3 == 120 && $4 == 120' | wc -l)" 1 "clocks weston shows"

# The running clock said its notice once and nothing of Qt's; the start that
# only handed over said nothing at all.
others=$(grep -v '作为 Wayland 客户端运行' "$log" || true)
e2e_assert_eq "$others" "" "other lines of the running clock"
e2e_assert_eq "$(cat "$E2E_TMP/second.log")" "" "what the second start printed"

# The end of the session.
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
wait "$CLOCK_PID" && status=0 || status=$?
e2e_assert_eq "$status" 0 "exit status after SIGTERM"
echo "wayland_only: all checks passed"
