#!/usr/bin/env bash
# A daily launch, the clock ended, and started again (its wall clock faked
# by libfaketime) two days later, ten seconds after the launch's moment:
# the launch runs once, at once; one box names the two days missed; --list
# shows it for the next day.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

libfaketime=$(e2e_libfaketime)

e2e_start --wm
clock_launch
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
tab=$'\t'
clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK

due=$(($(date +%s) + 600))
clock_command --arm launch --at "$(date -d "@$due" +%-H:%M:%S)" --repeat daily --program "$script $mark"
e2e_assert_eq "$STATUS" 0 "--arm launch --repeat daily: exit status ($ERR)"
kill -TERM "$CLOCK_PID"
e2e_wait_exit "$CLOCK_PID" 10

# Two days later, ten seconds after the moment.
start=$((due + 2 * 86400 + 10))
faked=("${E2E_FAKED[@]}" env LD_PRELOAD="$libfaketime" FAKETIME="@$(date -d "@$start" '+%F %T')"
  FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
e2e_log "starting again at the faked wall clock $(date -d "@$start" '+%F %T')"
e2e_launch --name clock-later "${faked[@]}" "$program"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
e2e_poll 10 "the launch to run at once" clock_marks 1

text=$(clock_message_text 10)
e2e_log "the box: $text"
for day in 0 1; do
  moment=$(date -d "@$((due + day * 86400))" '+%F %T')
  [[ $text == *"$moment"* ]] || e2e_fail "the box does not name the missed $moment: $text"
done
today=$(date -d "@$((due + 2 * 86400))" '+%F %T')
[[ $text != *"$today"* ]] || e2e_fail "the box names today's run as missed: $text"
tomorrow=$(date -d "@$((due + 3 * 86400))" '+%F')
[[ $text == *"下次：$tomorrow"* ]] || e2e_fail "the box does not give tomorrow as the next run: $text"

STATUS=0
OUT=$("${faked[@]}" "$program" --list 2>"$E2E_TMP/list.err") || STATUS=$?
e2e_assert_eq "$STATUS" 0 "--list: exit status ($(cat "$E2E_TMP/list.err"))"
e2e_assert_eq "$(printf '%s\n' "$OUT" | cut -f4,5)" "$(date -d "@$((due + 3 * 86400))" '+%F %T')${tab}每天" \
  "--list: the launch's next moment and repeat"

sleep 3
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the daily launch"
e2e_assert_eq "$(clock_box_count)" 0 "message boxes left"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "missed days: all checks passed"
