#!/usr/bin/env bash
# The running clock's socket is its user's alone and holds up: the clock runs
# as an ordinary user (nobody); root, whom the socket's mode does not stop,
# is refused by the peer check and can neither arm, stop nor list; another
# user cannot connect at all. Junk, a 10 MB request and 200 idle connections
# from the user get errors or are dropped, change no job, and a launch armed
# from the command line still runs at its second meanwhile.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

if ((EUID != 0)); then
  echo "SKIPPED: the clock runs as another user, which needs root, as CI runs"
  exit 77
fi
e2e_start

as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --pdeathsig TERM)
as_other=(setpriv --reuid=12345 --regid=12345 --clear-groups)
home=$E2E_TMP/user
mkdir -p "$home/run" "$home/.local/state"
chmod 700 "$home/run"
chmod 755 "$E2E_TMP"
chown -R nobody:nogroup "$home"
socket=$home/run/qingchuan-clock.socket

clock_install
program=$CLOCK_DIR/$(basename "$CLOCK_BIN")
user_env=(env HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_STATE_HOME="$home/.local/state"
  XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/no-bus")

e2e_launch --name clock "${as_user[@]}" "${user_env[@]}" "$program"
CLOCK_PID=$E2E_LAST_PID
e2e_window_by_pid "$CLOCK_PID" >/dev/null
e2e_poll 10 "the clock's socket" _e2e_socket_ready "$socket"
e2e_assert_eq "$(stat -c '%a %U' "$socket")" "600 nobody" "the socket's mode and owner"

clock_mark_script "$home"
script=$CLOCK_MARK_SCRIPT mark=$CLOCK_MARK
chown nobody:nogroup "$script"

# as the user: exit status in STATUS, output in OUT and ERR
run_as_user() {
  STATUS=0
  OUT=$("${as_user[@]}" "${user_env[@]}" "$program" "$@" 2>"$E2E_TMP/err") || STATUS=$?
  ERR=$(cat "$E2E_TMP/err")
}

run_as_user --arm alarm --in 30
e2e_assert_eq "$STATUS" 0 "--arm alarm as the user ($ERR)"
due=$(($(date +%s) + 9))
run_as_user --arm launch --at "$(date -d "@$due" +%-H:%M:%S)" --program "$script $mark"
e2e_assert_eq "$STATUS" 0 "--arm launch as the user ($ERR)"
run_as_user --list
before=$OUT
e2e_assert_eq "$(printf '%s\n' "$before" | wc -l)" 2 "jobs listed: $before"

# ---- root: connects (the mode does not stop root) and is refused ------------------

# The program as root would look in root's own runtime folder: the requests
# go to the clock's socket as the program sends them.
python3 - "$socket" <<'EOF' || e2e_fail "root was not refused"
import json, socket, sys
for request in [b'{"v":1,"command":"arm","kind":"alarm","in":"1"}', b'{"v":1,"command":"stop","kind":"launch"}',
                b'{"v":1,"command":"stop","kind":"alarm"}', b'{"v":1,"command":"list"}', b"show"]:
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(5)
    s.connect(sys.argv[1])
    s.sendall(request + b"\n")
    answer = b""
    while chunk := s.recv(4096):
        answer += chunk
    reply = json.loads(answer)
    assert reply["status"] == 1 and "另一个用户" in reply["error"] and reply["out"] == "", reply
EOF
run_as_user --list
e2e_assert_eq "$OUT" "$before" "--list after root's requests"

# ---- another user: cannot even connect ------------------------------------------------

"${as_other[@]}" /usr/bin/python3 - "$socket" <<'EOF' || e2e_fail "another user connected to the clock's socket"
import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect(sys.argv[1])
except PermissionError:
    sys.exit(0)
sys.exit(1)
EOF

# ---- junk, 10 MB and 200 idle connections from the user --------------------------------

"${as_user[@]}" /usr/bin/python3 - "$socket" "$mark" "$home/flood.log" 2>"$E2E_TMP/flood.err" <<'EOF' || e2e_fail "the flood: $(cat "$home/flood.log" "$E2E_TMP/flood.err" 2>&1)"
import json, os, socket, sys, time

path, mark, log = sys.argv[1], sys.argv[2], open(sys.argv[3], "w")

def ask(data, wait=5):
    s = socket.socket(socket.AF_UNIX)
    # Connected while blocking: waits while the listen backlog is full, as
    # the program's own client does.
    s.connect(path)
    s.settimeout(wait)
    try:
        s.sendall(data)
    except (BrokenPipeError, ConnectionResetError):
        pass
    answer = b""
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            answer += chunk
    except (ConnectionResetError, socket.timeout):
        pass
    s.close()
    return answer

for junk in [b"junk\n", b"\x00\xff\xfe" * 100 + b"\n", b"[1,2,3]\n", b'{"v":1,"command":"reboot"}\n',
             b'{"v":1,"command":"stop","kind":"launch","extra":"x"}\n',
             b'{"v":1,"command":"arm","kind":"launch","at":"25:00","program":"/bin/true"}\n']:
    answer = json.loads(ask(junk))
    print(junk[:40], answer, file=log)
    assert answer["status"] == 2, answer

answer = ask(b"x" * (10 * 1024 * 1024))
print("10 MB:", answer[:200], file=log)
assert answer == b"" or json.loads(answer)["status"] == 2, answer

idle = []
for _ in range(200):
    s = socket.socket(socket.AF_UNIX)
    s.connect(path)
    idle.append(s)
# Beside them a request is answered at once.
start = time.monotonic()
answer = json.loads(ask(b'{"v":1,"command":"list"}\n'))
print("list beside 200 idle:", round(time.monotonic() - start, 3), answer, file=log)
assert answer["status"] == 0 and answer["out"].count("\n") == 2, answer
# Held until the launch has run, or 15 s.
deadline = time.monotonic() + 15
while time.monotonic() < deadline and not os.path.exists(mark):
    time.sleep(0.1)
for s in idle:
    s.close()
EOF

e2e_log "the flood: $(cat "$home/flood.log")"
_marked() { [[ -s $mark ]]; }
e2e_poll $((due - $(date +%s) + 5)) "the launch to write $mark" _marked
late=$(awk -v d="$due" -v r="$(head -n 1 "$mark")" 'BEGIN { printf "%.2f", r - d }')
e2e_log "the launch ran $late s after its second, through the flood"
e2e_assert_ge "$late" 0 "seconds the launch ran after its second"
e2e_assert_le "$late" 2 "seconds the launch ran after its second"

run_as_user --list
e2e_assert_eq "$OUT" "$(printf '%s\n' "$before" | grep 定时闹钟)" "--list after the flood: only the alarm, unchanged"
sleep 2
e2e_assert_eq "$(wc -l <"$mark")" 1 "runs of the launch"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "command socket: all checks passed"
