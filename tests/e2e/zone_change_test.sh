#!/usr/bin/env bash
# A running clock whose time zone changes. The clock runs in a mount
# namespace of its own in which /etc/localtime is a zone file of the test's
# (as root; where that is not allowed the test says so and is skipped), and
# the test replaces that file while the clock runs, as setting the system's
# time zone does. Two made-up zones 30 seconds apart stand for a change of
# zone, so that the test takes seconds, not hours.
#
# A daily launch armed through the dialog for a second of the first zone
# runs at that second of the new zone's clock (30 s later than the moment it
# was first due), once; the state file then holds it for the next day. The
# zone moved west once more right after it ran shows that second again on
# the same date: it does not run again. A zone moved east then brings a
# new launch's moment sooner: it runs as the zone changes.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

command -v zic >/dev/null || e2e_fail "zic (libc-bin) is not installed"
e2e_start --wm --tray
jobs=$XDG_STATE_HOME/qingchuan-clock/jobs.json

zones=$E2E_TMP/zones
mkdir -p "$zones"
printf '%s\n' 'Zone Test/East 8:00:00 - TE' 'Zone Test/West 7:59:30 - TW' 'Zone Test/Wester 7:59:20 - TX' \
  >"$E2E_TMP/zones.txt"
zic -d "$zones" "$E2E_TMP/zones.txt"

# The clock's /etc/localtime: a bind mount of a file of the test's in a
# mount namespace of its own; the machine's own zone is not touched.
localtime=$E2E_TMP/localtime
cp "$zones/Test/East" "$localtime"
if ! unshare -m --propagation private true 2>"$E2E_TMP/unshare.log" ||
  ! [[ -e /etc/localtime ]]; then
  echo "SKIPPED: no mount namespace of its own, or no /etc/localtime ($(cat "$E2E_TMP/unshare.log")); run as root, as CI does"
  exit 77
fi
# The program finds its zone in /etc/localtime only when TZ is not set.
# shellcheck disable=SC2016 # "$0" and "$@" are the inner shell's
CLOCK_WRAPPER=(env -u TZ unshare -m --propagation private sh -c 'mount --bind "$0" /etc/localtime && exec "$@"'
  "$localtime")
clock_launch

# The zone now in force in the clock's namespace: a new file bound over
# /etc/localtime, as a package update or timedatectl replaces it.
set_zone() {
  cp "$zones/Test/$1" "$E2E_TMP/localtime-$1"
  nsenter --target "$CLOCK_PID" --mount mount --bind "$E2E_TMP/localtime-$1" /etc/localtime
  e2e_log "the clock's time zone is now Test/$1"
}
# The test's own clock reads the same zones.
export TZ=$zones/Test/East

clock_mark_script
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK

due=$(($(date +%s) + 20))
e2e_log "the launch is due at $(date -d "@$due" +%T) (Test/East) every day"
clock_arm_launch at "$due" "$script $mark" daily
clock_confirm # "定时打开程序已开始！" with 重复：每天 and 下次：…
_kept() { [[ -f $jobs ]] && grep -q "\"dueUtcMs\": *$1" "$jobs" && grep -q '"repeat": *"daily"' "$jobs"; }
e2e_poll 10 "the daily launch to be kept in $jobs" _kept "${due}000"

# Ten seconds before, the zone goes 30 s west: the clock shows that second
# 30 s later than the moment armed.
while (($(date +%s) < due - 10)); do sleep 0.2; done
set_zone West
export TZ=$zones/Test/West
sleep $((due + 3 - $(date +%s)))
[[ ! -f $mark ]] || e2e_fail "the launch ran at the old zone's moment: $(cat "$mark")"

e2e_poll 40 "the launch to run at its second in the new zone" clock_marks 1
late=$(awk -v d="$due" -v r="$(head -n 1 "$mark")" 'BEGIN { printf "%.2f", r - d - 30 }')
e2e_log "the launch ran $late s after its second on the new zone's clock"
e2e_assert_ge "$late" 0 "seconds the launch ran after its second in the new zone"
e2e_assert_le "$late" 2 "seconds the launch ran after its second in the new zone"
e2e_poll 5 "the launch to be kept for the next day" _kept "$((due + 30 + 86400))000"

# Right after, the zone goes 10 s further west: the same second comes again
# on the same date, and the job does not run again.
set_zone Wester
sleep 15
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the daily launch"

# A zone further east brings the moment sooner, and the clock hears of it
# at once, not at the moment it waits for: a new launch armed 40 s ahead on
# the Test/Wester clock; 15 s later the zone goes back to Test/East, 40 s
# ahead, so that the moment has just passed: the launch runs at once.
export TZ=$zones/Test/Wester
due=$(($(date +%s) + 40))
clock_arm_launch at "$due" "$script $mark" daily
clock_confirm
while (($(date +%s) < due - 25)); do sleep 0.2; done
set_zone East
switched=$(date +%s.%N)
e2e_poll 20 "the launch to run after the zone moved east" clock_marks 2
late=$(awk -v s="$switched" -v r="$(sed -n 2p "$mark")" 'BEGIN { printf "%.2f", r - s }')
e2e_log "the launch ran $late s after the zone moved east"
e2e_assert_le "$late" 2 "seconds the launch ran after the zone moved east"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "zone change: all checks passed"
