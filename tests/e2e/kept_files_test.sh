#!/usr/bin/env bash
# Kept jobs on a full disk and a jobs.json that is no plain file.
#
# Full disk: the state folder lies on a small tmpfs mounted here (as root;
# where mounting is not allowed the test says so and is skipped). A job
# armed while there is room is kept; with the disk full, arming another
# shows the save warning beside the usual box, and jobs.json still holds
# the job armed before, whole. With room again the next arming is saved.
#
# Start-up: with jobs.json a link to /dev/zero, a FIFO, a link to a FIFO, a
# folder and a 2 MiB file, the clock window comes up within a few seconds,
# its memory stays small, and one box says that the kept jobs could not be
# read; a FIFO, device or folder stays where it was, the large file is
# moved aside.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray
state=$E2E_TMP/state
e2e_tmpfs "$state" 256k
export XDG_STATE_HOME=$state
jobs=$state/qingchuan-clock/jobs.json

_boxes_are() { (($(clock_box_count) == $1)); }
# Closes every box titled "提示", the newest first.
close_boxes() {
  local box
  for box in $(clock_boxes | tac); do clock_confirm "$box"; done
}

# An alarm counted down from MINUTES, armed through the real dialog; leaves
# the boxes it brings up open (the dialog closes after them: done_arming).
dialog=""
arm_alarm() {
  clock_arm alarm "$1"
  dialog=$CLOCK_DIALOG
}
done_arming() {
  close_boxes
  e2e_wait_window_gone "$dialog" 10
}
# The minutes the alarm dialog was left with, kept with the armed jobs.
kept_minutes() { sed -n 's/.*"minutes": *"\([0-9]*\)".*/\1/p' "$jobs"; }

# ---- a full disk ---------------------------------------------------------------

clock_launch
arm_alarm 50
e2e_poll 10 "the box of the arming" _boxes_are 1
sleep 1
e2e_assert_eq "$(clock_box_count)" 1 "boxes after an arming with room on the disk"
read -r _ _ armed_width _ < <(e2e_geometry "$(clock_boxes)")
done_arming
e2e_assert_eq "$(kept_minutes)" 50 "minutes kept for the alarm"
cp "$jobs" "$E2E_TMP/jobs.before"

# Fill the disk to its last byte.
e2e_fill "$state"
e2e_log "the state folder's disk: $(df -k --output=avail "$state" | tail -n1) KiB free"

arm_alarm 20
e2e_poll 10 "the save warning beside the box of the arming" _boxes_are 2
widths=""
for box in $(clock_boxes); do widths+="$(e2e_geometry "$box" | cut -d' ' -f3) "; done
e2e_log "box widths: $widths(the arming's alone: $armed_width)"
widest=$(tr ' ' '\n' <<<"$widths" | sort -n | tail -n1)
e2e_assert_ge "$widest" $((armed_width + 40)) "width of the save warning, which says more than the arming"
done_arming
cmp -s "$jobs" "$E2E_TMP/jobs.before" || e2e_fail "jobs.json changed on the full disk: $(cat "$jobs")"
e2e_assert_eq "$(kept_minutes)" 50 "minutes kept after the failed save"
e2e_assert_eq "$(cd "$state/qingchuan-clock" && find . -mindepth 1 | sort | tr '\n' ' ')" \
  "./clock.lock ./jobs.json ./jobs.taken " "files in the state folder (the clock's lock, no temporary one left)"

# Arming again while the disk is still full says nothing more.
arm_alarm 30
e2e_poll 10 "the box of the arming" _boxes_are 1
sleep 1
e2e_assert_eq "$(clock_box_count)" 1 "boxes of a second failed save (the warning is said once)"
done_arming

# With room again, the next arming is saved.
e2e_unfill "$state"
arm_alarm 40
e2e_poll 10 "the box of the arming" _boxes_are 1
done_arming
e2e_assert_eq "$(kept_minutes)" 40 "minutes kept once there is room again"
e2e_stop "$CLOCK_PID"

# ---- start-up with a jobs.json that is no plain file -----------------------------

export XDG_STATE_HOME=$E2E_TMP/state2
folder=$XDG_STATE_HOME/qingchuan-clock
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

for case in zero fifo fifo-link folder large; do
  rm -rf "$folder"
  mkdir -p "$folder"
  case $case in
    zero) ln -s /dev/zero "$folder/jobs.json" ;;
    fifo) mkfifo "$folder/jobs.json" ;;
    fifo-link) mkfifo "$folder/pipe" && ln -s pipe "$folder/jobs.json" ;;
    folder) mkdir "$folder/jobs.json" ;;
    large) head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' ' ' >"$folder/jobs.json" ;;
  esac
  started=$EPOCHREALTIME
  e2e_launch --name "clock-$case" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
  pid=$E2E_LAST_PID
  e2e_window_by_pid "$pid" 5 >/dev/null
  e2e_poll 5 "the box saying the kept jobs could not be read" _boxes_are 1
  e2e_log "$case: clock and box up after $(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s"
  sleep 2
  e2e_assert_eq "$(clock_box_count)" 1 "$case: boxes at start"
  rss=$(rss_kib "$pid")
  e2e_log "$case: VmRSS $((rss / 1024)) MiB"
  e2e_assert_le "$rss" $((120 * 1024)) "$case: resident KiB of the program"
  close_boxes
  case $case in
    zero) [[ -L $folder/jobs.json && $(readlink "$folder/jobs.json") == /dev/zero ]] ;;
    fifo) [[ -p $folder/jobs.json && ! -L $folder/jobs.json ]] ;;
    fifo-link) [[ -L $folder/jobs.json && -p $folder/pipe ]] ;;
    folder) [[ -d $folder/jobs.json ]] ;;
    large) [[ ! -e $folder/jobs.json ]] && (($(stat -c %s "$folder"/jobs.json.bad-*) == 2 * 1024 * 1024)) ;;
  esac || e2e_fail "$case: jobs.json was not left as expected: $(ls -l "$folder")"
  e2e_alive "$pid" || e2e_fail "$case: the clock ended"
  e2e_stop "$pid"
done
echo "kept files: all checks passed"
