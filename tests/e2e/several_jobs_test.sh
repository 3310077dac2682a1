#!/usr/bin/env bash
# Several jobs of one kind from the command line, on the real program: three
# launches armed a few seconds apart are three jobs, each listed with its id
# and its own program; --stop ID before the third one's moment keeps only
# that one from running, and the other two run at their seconds, each once.
# Two reminders armed with different texts each show their own text in the
# reminder window; an id that no job has changes nothing.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_launch
tab=$'\t'

clock_mark_script
script=$CLOCK_MARK_SCRIPT

run() { clock_command "$@"; }
# arm_launch SECONDS MARK: a launch of the mark script SECONDS from now, at
# its time of day; prints the job's id.
arm_launch() {
  local due=$(($(date +%s) + $1))
  run --arm launch --at "$(date -d "@$due" +%-H:%M:%S)" --program "$script $2"
  e2e_assert_eq "$STATUS" 0 "--arm launch in $1 s: exit status ($ERR)"
  [[ $OUT == *$'\n编号：'* ]] || e2e_fail "--arm launch printed no id: $OUT"
  printf '%s\n' "${OUT##*编号：}"
}
lines_of() { [[ -f $1 ]] && wc -l <"$1" || echo 0; }

# ---- three launches of one kind, one stopped by its id ---------------------------

start=$(date +%s)
first=$(arm_launch 6 "$E2E_TMP/first")
second=$(arm_launch 9 "$E2E_TMP/second")
third=$(arm_launch 12 "$E2E_TMP/third")
e2e_log "launches armed as $first, $second and $third"
((first < second && second < third)) || e2e_fail "ids not given in order: $first $second $third"
run --list
e2e_assert_eq "$(printf '%s\n' "$OUT" | cut -f1,2,6 | tr '\t' ' ')" \
  "$first 定时开启 $script $E2E_TMP/first"$'\n'"$second 定时开启 $script $E2E_TMP/second"$'\n'"$third 定时开启 $script $E2E_TMP/third" \
  "--list: each launch on its own line, soonest first, with its id and program"

run --stop 999
e2e_assert_eq "$STATUS" 2 "--stop of an id no job has: exit status"
[[ $ERR == *999* ]] || e2e_fail "--stop 999 did not name the id: $ERR"
run --list
e2e_assert_eq "$(printf '%s\n' "$OUT" | grep -c .)" 3 "jobs after --stop of an id no job has"

run --stop "$third"
e2e_assert_eq "$STATUS" 0 "--stop $third: exit status ($ERR)"
[[ $OUT == "已停止定时任务 $third（定时开启）："* ]] || e2e_fail "--stop $third printed: $OUT"
run --list
e2e_assert_eq "$(printf '%s\n' "$OUT" | cut -f1 | tr '\n' ' ')" "$first $second " "ids left after --stop $third"

while (($(date +%s) < start + 15)); do sleep 0.5; done
e2e_assert_eq "$(lines_of "$E2E_TMP/first")" 1 "runs of the first launch"
e2e_assert_eq "$(lines_of "$E2E_TMP/second")" 1 "runs of the second launch"
e2e_assert_eq "$(lines_of "$E2E_TMP/third")" 0 "runs of the launch stopped by its id"
run --list
e2e_assert_eq "$OUT" "没有设定的定时任务。" "--list once the launches ran"

# ---- two reminders, each with its own text ---------------------------------------

# The text the reminder window shows, copied as a user can.
shown_text() {
  local window=$1
  e2e_activate "$window" || true
  read -r x y _ _ < <(e2e_geometry "$window")
  e2e_click $((x + 100)) $((y + 26 + 100)) # into Memo1
  e2e_clear_clipboard
  e2e_key ctrl+a ctrl+c
  e2e_poll 5 "the reminder's text on the clipboard" _clock_clipboard_filled
  e2e_clipboard
}
start=$(date +%s)
run --arm reminder --at "$(date -d "@$((start + 5))" +%-H:%M:%S)" --text "A: 开会"
e2e_assert_eq "$STATUS" 0 "--arm reminder A: exit status ($ERR)"
run --arm reminder --at "$(date -d "@$((start + 12))" +%-H:%M:%S)" --text "B: 吃药"
e2e_assert_eq "$STATUS" 0 "--arm reminder B: exit status ($ERR)"
[[ $OUT == "定时消息提醒已开始！（共 2 个定时提醒）"* ]] || e2e_fail "the second reminder's message: $OUT"
run --list
e2e_assert_eq "$(printf '%s\n' "$OUT" | cut -f6 | tr '\n' '|')" "A: 开会|B: 吃药|" "the reminders' own texts in --list"

window=$(clock_wait_named 消息提醒 15)
e2e_assert_eq "$(shown_text "$window")" "A: 开会" "the first reminder's text"
e2e_key Escape
e2e_wait_window_gone "$window" 10
window=$(clock_wait_named 消息提醒 15)
e2e_assert_eq "$(shown_text "$window")" "B: 吃药" "the second reminder's text"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "several jobs: all checks passed"
