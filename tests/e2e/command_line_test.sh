#!/usr/bin/env bash
# The timed jobs from the command line, with a clock running: --arm of a
# launch a few seconds ahead prints the dialog's message and exits 0, --list
# shows it with its next moment, and the script runs at its second; --stop
# before a second arming's moment keeps it from running and says so; bad
# values exit 2, name the value on one line of standard error and change
# nothing; no box and no window comes up for any of it. With the clock
# ended, --list reads the kept file without a display, --arm without a
# display exits 1, a refused value starts nothing, and --arm with a display
# starts a clock that does it.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_launch
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
tab=$'\t'

clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK

run() { clock_command "$@"; }
boxes() { { xdotool search --onlyvisible --name '^提示$' 2>/dev/null || true; } | grep -c . || true; }

# ---- bad values change nothing -----------------------------------------------------

run --list
e2e_assert_eq "$STATUS" 0 "--list with nothing armed: exit status"
e2e_assert_eq "$OUT" "没有设定的定时任务。" "--list with nothing armed"
run --arm alarm --in 30
e2e_assert_eq "$STATUS" 0 "--arm alarm --in 30: exit status ($ERR)"
run --list
before=$OUT
[[ $before == "1${tab}定时闹钟${tab}倒计时${tab}"*"${tab}仅一次${tab}" ]] || e2e_fail "--list after arming an alarm: $before"

# Each: the arguments, then a word the complaint must hold.
bad=(
  "--arm launch --at 25:00 --program $script|25"
  "--arm launch --at 7:60 --program $script|60"
  "--arm reminder --in -5|-5"
  "--arm timer --in 5|timer"
  "--arm alarm --at 7:00 --repeat sometimes|sometimes"
  "--arm alarm --in 5 --at 7:00|--at"
  "--arm launch --in 5|--program"
  "--stop everything|everything"
  "--stop 99|99"
)
for case in "${bad[@]}"; do
  read -r -a args <<<"${case%|*}"
  run "${args[@]}"
  e2e_assert_eq "$STATUS" 2 "exit status of ${case%|*}"
  [[ $ERR == *"${case#*|}"* ]] || e2e_fail "${case%|*}: the complaint does not name ${case#*|}: $ERR"
  e2e_assert_eq "$(printf '%s\n' "$ERR" | wc -l)" 1 "lines on standard error for ${case%|*}"
  [[ -z $OUT ]] || e2e_fail "${case%|*} printed on standard output: $OUT"
done
run --list
e2e_assert_eq "$OUT" "$before" "--list after the bad values"

# ---- a launch armed, listed, run at its second -------------------------------------

due=$(($(date +%s) + 6))
at=$(date -d "@$due" +%-H:%M:%S)
run --arm launch --at "$at" --program "$script $mark"
e2e_assert_eq "$STATUS" 0 "--arm launch --at $at: exit status ($ERR)"
[[ $OUT == "定时打开程序已开始！"$'\n'"重复：仅一次"$'\n'"下次："*" $at"$'\n'"编号：2" ]] ||
  e2e_fail "--arm launch printed: $OUT"
run --list
e2e_assert_eq "$(printf '%s\n' "$OUT" | head -n 1)" \
  "2${tab}定时开启${tab}定时${tab}$(date -d "@$due" '+%F %T')${tab}仅一次${tab}$script $mark" "--list, soonest first"
e2e_assert_eq "$(printf '%s\n' "$OUT" | sed -n 2p)" "$before" "--list, the alarm second"
e2e_assert_eq "$(boxes)" 0 "message boxes after the command line's requests"

e2e_poll 15 "the launched script to write $mark" clock_marks 1
clock_assert_on_time "$due" "the launch"
run --list
e2e_assert_eq "$OUT" "$before" "--list once the launch ran"

# ---- a second launch stopped before its moment --------------------------------------

due=$(($(date +%s) + 4))
run --arm launch --at "$(date -d "@$due" +%-H:%M:%S)" --program "$script $mark"
e2e_assert_eq "$STATUS" 0 "the second --arm launch: exit status ($ERR)"
run --stop launch
e2e_assert_eq "$STATUS" 0 "--stop launch: exit status ($ERR)"
[[ $OUT == "定时打开功能已关闭！"$'\n'* ]] || e2e_fail "--stop launch printed: $OUT"
run --stop launch
e2e_assert_eq "$STATUS" 0 "--stop launch with nothing armed: exit status"
[[ $OUT == *没有* ]] || e2e_fail "--stop launch with nothing armed printed: $OUT"
sleep $((due - $(date +%s) + 2))
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launches (the second was stopped)"
e2e_assert_eq "$(boxes)" 0 "message boxes after the stops"
e2e_assert_eq "$(clock_visible_windows | grep -c .)" 1 "clock windows shown"

# ---- the clock ended: --list reads the kept file ------------------------------------

kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10
STATUS=0
OUT=$(env -u DISPLAY -u QT_QPA_PLATFORM "${E2E_FAKED[@]}" "$program" --list 2>"$E2E_TMP/err") || STATUS=$?
e2e_assert_eq "$STATUS" 0 "--list with no clock: exit status ($(cat "$E2E_TMP/err"))"
e2e_assert_eq "$OUT" "$before" "--list with no clock, from the kept file"
# --arm needs a clock, and without a display none can start.
STATUS=0
env -u DISPLAY -u QT_QPA_PLATFORM "$program" --arm alarm --in 5 2>"$E2E_TMP/err" || STATUS=$?
e2e_assert_eq "$STATUS" 1 "--arm with no clock and no display: exit status"
grep -q 显示 "$E2E_TMP/err" || e2e_fail "--arm with no clock and no display said: $(cat "$E2E_TMP/err")"

# A value refused starts no clock: a text too long for a request, with a
# display there, exits 2 naming the option and the limit.
clock_command --arm reminder --in 5 --text "$(head -c 70000 /dev/zero | tr '\0' x)"
e2e_assert_eq "$STATUS" 2 "--arm with too long a --text: exit status"
[[ $ERR == *"--text 长于 8192 字节"* ]] || e2e_fail "--arm with too long a --text said: $ERR"
sleep 1
[[ -z $(pgrep -x -f "$program" || true) ]] || e2e_fail "a clock was started for a refused --arm"

# ---- no clock, a display: --arm starts one and hands it the request ------------------

run --arm reminder --in 20 --text "休息一下"
e2e_assert_eq "$STATUS" 0 "--arm with no clock running: exit status ($ERR)"
e2e_assert_eq "$OUT" "定时消息提醒已开始！"$'\n'"编号：4" "--arm with no clock running (ids go on from the kept file)"
started=$(pgrep -x -f "$program" || true)
[[ -n $started ]] || e2e_fail "no clock runs after --arm started one"
_e2e_track "$started"
e2e_window_by_pid "$started" >/dev/null
run --list
[[ $OUT == "4${tab}定时提醒${tab}倒计时${tab}"*"${tab}仅一次${tab}休息一下"$'\n'"$before" ]] ||
  e2e_fail "--list from the clock --arm started: $OUT"
kill -TERM "$started"
e2e_wait_exit "$started" 10
echo "command line: all checks passed"
