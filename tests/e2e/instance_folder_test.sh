#!/usr/bin/env bash
# Without XDG_RUNTIME_DIR the one-instance socket lies in a folder of the
# temporary folder named after the user id; another local user must not be
# able to keep the clock from starting through it.
#
# Planted: another user (nobody) has made Qt's runtime folder and that folder
# beforehand, and listens on a socket in it. The clock refuses the folder in
# one line naming it, starts on its own, and sends the planted socket
# nothing; a second start is not a second clock. Not planted: the first start makes the folder 0700 and a second
# start hands over to it, as with a runtime folder.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

if ((EUID != 0)); then
  echo "SKIPPED: another user's folder can only be made as root, as CI runs"
  exit 77
fi
e2e_start --wm --tray

# The temporary folder of this test, open to all as /tmp is.
tmp=$E2E_TMP/tmp
mkdir -p "$tmp"
chmod 1777 "$tmp"
chmod 755 "$E2E_TMP"
folder=$tmp/qingchuan-clock-0
as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups --pdeathsig TERM)

# Qt's own fallback, /tmp/runtime-<user>, is refused by Qt when another user
# owns it: the program's fallback is then the one used.
"${as_other[@]}" mkdir -m 700 "$tmp/runtime-root"
"${as_other[@]}" mkdir -m 777 "$folder"
e2e_launch --name planted "${as_other[@]}" /usr/bin/python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
os.chmod(sys.argv[1], 0o777)
s.listen(5)
print("listening", flush=True)
while True:
    c, _ = s.accept()
    print("asked:", c.recv(64), flush=True)
    c.close()
' "$folder/qingchuan-clock.socket"
e2e_wait_output "$(e2e_log_file planted)" '^listening' 10

start_clock() {
  e2e_launch --name "$1" env -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$CLOCK_DIR/$(basename "$CLOCK_BIN")"
}

clock_install

# ---- planted: refused, and the clock starts on its own ---------------------------

start_clock clock-planted
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" 10 >/dev/null
log=$(e2e_log_file clock-planted)
e2e_wait_output "$log" "单实例套接字的文件夹 $folder " 5
e2e_log "said: $(grep -F "$folder" "$log")"
e2e_assert_eq "$(grep -cF "$folder " "$log")" 1 "lines naming the folder"
grep -q '属于另一个用户' "$log" || e2e_fail "the line does not say why: $(cat "$log")"
sleep 1
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
if grep -q '^asked' "$(e2e_log_file planted)"; then e2e_fail "the planted socket was asked: $(cat "$(e2e_log_file planted)")"; fi
e2e_assert_eq "$(stat -c '%U %a' "$folder")" "nobody 777" "the other user's folder, left as it was"
# A second start is not a second clock: it says why it cannot hand over.
start_clock clock-planted-second
second=$E2E_LAST_PID
e2e_wait_exit "$second" 10
status=0
wait "$second" || status=$?
e2e_assert_eq "$status" 1 "exit status of a second start beside the planted folder"
grep -q 没有再启动一个 "$(e2e_log_file clock-planted-second)" ||
  e2e_fail "the second start said: $(cat "$(e2e_log_file clock-planted-second)")"
e2e_alive "$CLOCK_PID" || e2e_fail "the first clock ended"
e2e_stop "$CLOCK_PID"

# ---- not planted: the user's own folder, one clock ---------------------------------

rm -rf "$folder"
start_clock clock-first
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" 10 >/dev/null
e2e_assert_eq "$(stat -c '%U %a' "$folder")" "root 700" "the folder the clock made"
[[ -S $folder/qingchuan-clock.socket ]] || e2e_fail "no socket in $folder"
start_clock clock-second
second=$E2E_LAST_PID
e2e_wait_exit "$second" 10
status=0
wait "$second" || status=$?
e2e_assert_eq "$status" 0 "exit status of a second start that hands over"
if grep -qF "$folder " "$(e2e_log_file clock-first)"; then e2e_fail "the own folder was refused"; fi
e2e_alive "$CLOCK_PID" || e2e_fail "the first clock ended"
echo "instance folder: all checks passed"
