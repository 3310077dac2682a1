#!/usr/bin/env bash
# At most once: the launched command kills the clock outright (SIGKILL) as
# soon as it starts. The state file already records the launch as spent when
# the command runs, so the next start does not run it again.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json
clock_launch

script=$E2E_TMP/kill.sh
mark=$E2E_TMP/launched
seen=$E2E_TMP/jobs-at-launch.json
# Copies the state file as it stands, kills the clock, notes the run.
# shellcheck disable=SC2016 # the arguments are the script's own
clock_script "$script" 'cp "$1" "$2"' 'kill -KILL "$3"' 'echo ran >>"$4"'

clock_arm_launch countdown 0 "$script $jobs $seen $CLOCK_PID $mark"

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
