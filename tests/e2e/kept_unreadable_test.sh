#!/usr/bin/env bash
# A jobs.json that cannot be read is not damaged: as an ordinary user, with
# the file taken from the user (owned by root, mode 0600; as a user without
# root, mode 000), a start says why and where in one box, leaves the file
# untouched and writes nothing over it in that run, not even when a job is
# armed then. Once the file is the user's again, the next start restores
# every job: a fixed-time launch armed before runs at its second, and the
# rewrite after it still holds the alarm and the shutdown armed beside it.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm --tray

# The clock runs as nobody when the test runs as root (as CI does).
if ((EUID == 0)); then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --pdeathsig TERM)
  owner=nobody:nogroup
else
  as_user=()
  owner=$(id -un):$(id -gn)
fi
home=$E2E_TMP/user
mkdir -p "$home/run" "$home/.local/state"
chmod 700 "$home/run"
chmod 755 "$E2E_TMP"
chown -R "$owner" "$home"
folder=$home/.local/state/qingchuan-clock
jobs=$folder/jobs.json

# The program and what it reads beside it, in a folder the user can read.
clock_install

start_clock() {
  e2e_launch --name "$1" "${as_user[@]}" "${E2E_FAKED[@]}" env HOME="$home" XDG_RUNTIME_DIR="$home/run" \
    XDG_STATE_HOME="$home/.local/state" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/no-bus" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
  CLOCK_PID=$E2E_LAST_PID
  e2e_window_by_pid "$CLOCK_PID" >/dev/null
}

holds() { [[ -f $jobs ]] && grep -q "\"kind\": *\"$1\"" "$jobs"; }
_holds_all() { holds launch && holds alarm && holds shutdown; }
# What could change of the file: its inode, mode, owner, size, time and bytes.
fingerprint() { stat -c '%i %a %U %s %Y' "$jobs" && sha256sum <"$jobs"; }

# ---- three jobs armed as the user ------------------------------------------------

clock_mark_script "$home"
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK
chown "$owner" "$script"

start_clock clock-first
due=$(($(date +%s) + 40))
e2e_log "the launch is due at $(date -d "@$due" +%T)"
clock_arm_launch at "$due" "$script $mark"
clock_confirm
clock_arm alarm 50
clock_confirm
e2e_wait_window_gone "$CLOCK_DIALOG" 10
clock_arm shutdown 40
clock_confirm
e2e_wait_window_gone "$CLOCK_DIALOG" 10
e2e_poll 5 "the three jobs to be kept in $jobs" _holds_all
e2e_stop "$CLOCK_PID"

# ---- the file taken from the user: left alone ----------------------------------

if ((EUID == 0)); then
  chown root:root "$jobs"
  chmod 600 "$jobs"
else
  chmod 000 "$jobs"
fi
before=$(fingerprint)
start_clock clock-unreadable
text=$(clock_message_text)
e2e_log "the box at start: $text"
[[ $text == *没有权限* ]] || e2e_fail "the box does not say why: $text"
[[ $text == *"$jobs"* ]] || e2e_fail "the box does not say where: $text"
[[ $text == *留在原处* ]] || e2e_fail "the box does not say the file stays: $text"
[[ $text != *改名* ]] || e2e_fail "the box says the file was renamed: $text"
# Arming in this run writes nothing over the file.
clock_arm alarm 20
clock_confirm
e2e_wait_window_gone "$CLOCK_DIALOG" 10
sleep 1
e2e_assert_eq "$(clock_box_count)" 0 "boxes left after the one at start and the arming"
e2e_assert_eq "$(fingerprint)" "$before" "jobs.json after a run that could not read it"
e2e_assert_eq "$(find "$folder" -name 'jobs.json?*' | wc -l)" 0 "files set aside or left beside jobs.json"
e2e_stop "$CLOCK_PID"
(($(date +%s) < due - 5)) || e2e_fail "too slow: the launch is due before the restart"

# ---- the user's again: every job comes back ----------------------------------------

chown "$owner" "$jobs"
chmod 600 "$jobs"
start_clock clock-again
sleep 1
e2e_assert_eq "$(clock_box_count)" 0 "boxes at a start that reads the file"
_marked() { [[ -s $mark ]]; }
e2e_poll $((due - $(date +%s) + 10)) "the restored launch to write $mark" _marked
_spent() { ! holds launch; }
e2e_poll 5 "the launch to leave $jobs" _spent
holds alarm || e2e_fail "the alarm was not restored: $(cat "$jobs")"
holds shutdown || e2e_fail "the shutdown was not restored: $(cat "$jobs")"
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "unreadable kept jobs: all checks passed"
