#!/usr/bin/env bash
# A daily launch armed through the real dialog, 每天 chosen in its "重复"
# menu (opened by a click, chosen with the arrow keys): it runs at its
# second, the state file then holds it for the same second of the next day,
# and the program started again with its wall clock (libfaketime) a few
# seconds before that moment runs it again, once.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

libfaketime=$(e2e_libfaketime)

e2e_start --wm --tray
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json
clock_launch

clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK

due=$(($(date +%s) + 25))
e2e_log "the launch is due at $(date -d "@$due" +%T) every day"
clock_arm_launch at "$due" "$script $mark" daily
clock_confirm # "定时打开程序已开始！" with 重复：每天 and 下次：…

_kept_at() { [[ -f $jobs ]] && grep -q "\"dueUtcMs\": *$1" "$jobs" && grep -q '"daily": *true' "$jobs"; }
e2e_poll 5 "the daily launch to be kept in $jobs" _kept_at "${due}000"

e2e_poll $((due - $(date +%s) + 10)) "the launched script to write $mark" clock_marks 1
clock_assert_on_time "$due" "the launch"

# Kept for the same second tomorrow, not spent.
next=$((due + 86400))
e2e_poll 5 "the launch to be kept for $(date -d "@$next" '+%F %T')" _kept_at "${next}000"
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10

# Started again with a wall clock 8 seconds before tomorrow's moment.
start=$((next - 8))
e2e_log "starting again at the faked wall clock $(date -d "@$start" '+%F %T')"
# NO_FAKE_STAT: file times read as they are. Shifted by a day, they make
# fontconfig judge every font cache stale and write them again with the
# shifted times, which are then stale for every other program on the
# machine: each of them scans all fonts at its start (many seconds with
# the CJK fonts), until one writes the caches back. FC_DEBUG=16 has
# fontconfig say when it finds a cache stale.
e2e_launch --name clock-tomorrow env LD_PRELOAD="$libfaketime" FAKETIME="@$(date -d "@$start" '+%F %T')" \
  FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FC_DEBUG=16 "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
stale=$(grep -c '^FcDirCacheWriteDir' "$(e2e_log_file clock-tomorrow)" || true)
e2e_assert_eq "$stale" 0 "font caches the clock under the faked wall clock found stale and wrote again"
e2e_poll 30 "the launch to run again on the next day" clock_marks 2
# It runs once, and is kept for the day after.
e2e_poll 5 "the launch to be kept for the day after" _kept_at "$((next + 86400))000"
sleep 4
e2e_assert_eq "$(wc -l <"$mark")" 2 "runs of the daily launch"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "daily launch: all checks passed"
