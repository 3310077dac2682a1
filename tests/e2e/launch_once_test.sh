#!/usr/bin/env bash
# At most once: the launched command kills the clock outright (SIGKILL) as
# soon as it starts. The state file already records the launch as spent when
# the command runs, so the next start does not run it again.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
export XDG_STATE_HOME=$E2E_TMP/state
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json
clock_launch

script=$E2E_TMP/kill.sh
mark=$E2E_TMP/launched
seen=$E2E_TMP/jobs-at-launch.json
# Copies the state file as it stands, kills the clock, notes the run.
# shellcheck disable=SC2016 # the arguments are the script's own
printf '#!/bin/sh\ncp "$1" "$2"\nkill -KILL "$3"\necho ran >>"$4"\n' >"$script"
chmod +x "$script"

clock_menu "$CLOCK_ROW_LAUNCH"
dialog=$(clock_wait_named 定时开启)
clock_click_in "$dialog" 40 $((26 + 56 + 8))                                      # RadioButton1 "开启倒计时"
clock_retype "$dialog" 60 $((26 + 80 + 10)) 0                                     # ComboBox1: 0 minutes
clock_retype "$dialog" 60 $((26 + 192 + 10)) "$script $jobs $seen $CLOCK_PID $mark" # Edit1
clock_click_in "$dialog" 70 $((26 + 232 + 12))                                    # Button2 "确 定"

e2e_wait_exit "$CLOCK_PID" 20
_marked() { [[ -s $mark ]]; }
e2e_poll 5 "the launched command to finish" _marked
[[ -f $seen ]] || e2e_fail "the state file did not exist when the launch started"
if grep -q '"kind": *"launch"' "$seen"; then
  e2e_fail "the launch was still kept when it started: $(cat "$seen")"
fi

# The next start runs nothing.
e2e_launch --name clock-again "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
sleep 4
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "launch once: all checks passed"
