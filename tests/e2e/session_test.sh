#!/usr/bin/env bash
# The program in a user's session: a second start while the clock is hidden
# brings it back and leaves one process, and the end of the session
# (SIGTERM) ends the program in order: exit status 0, tray icon gone.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
clock_launch
read -r _ _ aw ah < <(e2e_workarea)
clock_wait_face 120 120 $((aw - 120)) $((ah - 120)) >/dev/null
e2e_wait_tray_icon >/dev/null

clock_submenu "$CLOCK_ROW_SETTINGS" 2   # 时钟设置 ▸ 隐藏时钟
clock_wait_no_window

# The launcher's command, again: it hands over and ends at once with 0.
"$CLOCK_DIR/qingchuan-clock" >"$E2E_TMP/second.log" 2>&1 &
second=$!
e2e_wait_exit "$second" 10
wait "$second" && status=0 || status=$?
e2e_assert_eq "$status" 0 "exit status of the second start"
clock_wait_face 120 120 $((aw - 120)) $((ah - 120)) >/dev/null
e2e_alive "$CLOCK_PID" || e2e_fail "the first clock ended"
count=$(pgrep -c -f "$CLOCK_DIR/qingchuan-clock" || true)
e2e_assert_eq "$count" 1 "clock processes running"

# The end of the session.
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
wait "$CLOCK_PID" && status=0 || status=$?
e2e_assert_eq "$status" 0 "exit status after SIGTERM (the default action gives 143)"
_no_icon() { [[ -z $(e2e_tray_icons) ]]; }
e2e_poll 5 "the tray icon to go" _no_icon
echo "session: all checks passed"
