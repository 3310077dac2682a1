#!/usr/bin/env bash
# The jobs keep their own timer, not the clock's: with the clock hidden (its
# dial timers stopped), a launch counted down from one minute through the
# real dialog runs at its second, and so does a daily launch at a time of
# day. The clock runs under a wall clock faked for it alone (libfaketime),
# which the test then sets a day forward to a few seconds before the daily
# launch's next moment: the kernel tells nothing of such a step, and the
# shown clock's hand tick notices it, so the launch runs at that second.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

libfaketime=$(e2e_libfaketime)

e2e_start --wm --tray
faked=$E2E_TMP/faketime
# Ahead of the kernel's clock as far as a faked day wants it (E2E_FAKE_NOW).
printf '%+d\n' "$E2E_FAKE_OFFSET" >"$faked"
# The faked wall clock follows $faked, read again every second; the boot
# clock is the machine's. NO_FAKE_STAT: see daily_launch_test.sh.
CLOCK_WRAPPER=(env -u FAKETIME LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$faked" FAKETIME_CACHE_DURATION=1
  FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
clock_launch

script=$E2E_TMP/mark.sh
# shellcheck disable=SC2016 # "$1" is the script's own argument
clock_script "$script" 'date +%s.%N >>"$1"'
counted=$E2E_TMP/counted
daily=$E2E_TMP/daily
_lines() { [[ -f $1 ]] && (($(wc -l <"$1") >= $2)); }
# How many seconds after `due` the first line of `file` says it ran.
_late() { awk -v d="$2" -v r="$(head -n 1 "$1")" 'BEGIN { printf "%.2f", r - d }'; }

due=$(($(date +%s) + 40))
e2e_log "the daily launch is due at $(date -d "@$due" +%T)"
clock_arm_launch at "$due" "$script $daily" daily
clock_confirm
clock_arm_launch countdown 1 "$script $counted"
armed=$(date +%s.%N)
clock_confirm

clock_submenu "$CLOCK_ROW_SETTINGS" 2 # 隐藏时钟
clock_wait_no_window
e2e_log "the clock is hidden"

e2e_poll $((due - $(date +%s) + 10)) "the daily launch to run" _lines "$daily" 1
late=$(_late "$daily" "$due")
e2e_log "the daily launch ran $late s after its second"
e2e_assert_ge "$late" 0 "seconds the daily launch ran after its second"
e2e_assert_le "$late" 2 "seconds the daily launch ran after its second"

e2e_poll 75 "the counted launch to run" _lines "$counted" 1
late=$(_late "$counted" "$(awk -v a="$armed" 'BEGIN { printf "%.3f", a + 60 }')")
e2e_log "the counted launch ran $late s after one minute from its arming"
e2e_assert_ge "$late" -1 "seconds the counted launch ran after its minute"
e2e_assert_le "$late" 2 "seconds the counted launch ran after its minute"

# Shown again, then the faked wall clock is set to 5 s before tomorrow's
# moment.
read -r icon_x icon_y < <(clock_middle "$(e2e_wait_tray_icon)")
clock_submenu "$CLOCK_ROW_SETTINGS" 1 "$icon_x" "$icon_y" # 显示时钟
_shown() { [[ -n $(clock_visible_windows) ]]; }
e2e_poll 10 "the clock to show again" _shown
next=$((due + 86400))
printf '%+d\n' "$((next - 5 - $(date +%s) + E2E_FAKE_OFFSET))" >"$faked"
e2e_log "the faked wall clock is set to $(date -d "@$((next - 5))" '+%F %T')"
e2e_poll 15 "the daily launch to run after the step" _lines "$daily" 2
late=$(awk -v d="$next" -v r="$(sed -n 2p "$daily")" 'BEGIN { printf "%.2f", r - d }')
e2e_log "after the step it ran $late s after its second on the faked clock"
e2e_assert_ge "$late" 0 "seconds the launch ran after its second on the faked clock"
e2e_assert_le "$late" 2 "seconds the launch ran after its second on the faked clock"
sleep 3
e2e_assert_eq "$(wc -l <"$daily")" 2 "runs of the daily launch"
e2e_assert_eq "$(wc -l <"$counted")" 1 "runs of the counted launch"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "hidden clock: all checks passed"
