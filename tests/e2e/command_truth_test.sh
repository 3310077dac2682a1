#!/usr/bin/env bash
# The command line tells the truth about the running clock: --list shows a
# shutdown in its last minute with the seconds left, and a reminder's text
# with ESC and NUL made visible and whole; a launch runs without the Qt
# settings the clock made for itself, and `./x` armed in one folder runs that
# folder's x, not the clock's; a program not found is armed with the reason
# said, a command line of blanks is refused; 200 clients at once are all
# answered, and a line without its newline gets the error reply.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start
e2e_system_bus
tab=$'\t'
socket=$XDG_RUNTIME_DIR/qingchuan-clock.socket

# The clock starts in folder B without a platform of the caller's: it sets
# QT_QPA_PLATFORM and QT_XCB_NO_MITSHM for itself.
mkdir -p "$E2E_TMP/A" "$E2E_TMP/B"
# shellcheck disable=SC2016 # "$1" is the script's own argument
clock_script "$E2E_TMP/A/x" 'echo A >>"$1"'
# shellcheck disable=SC2016
clock_script "$E2E_TMP/B/x" 'echo B >>"$1"'
caller_qt=$(env -u QT_QPA_PLATFORM -u QT_XCB_NO_MITSHM env | grep -o '^QT_[A-Z_]*=' | sort | tr -d '\n')
CLOCK_WRAPPER=(env -u QT_QPA_PLATFORM -u QT_XCB_NO_MITSHM)
cd "$E2E_TMP/B"
clock_launch
e2e_poll 10 "the clock's socket" _e2e_socket_ready "$socket"

# ---- a launch: the caller's folder, the caller's environment ---------------------

cd "$E2E_TMP/A"
clock_command --arm launch --in 0 --program "./x $E2E_TMP/ran"
e2e_assert_eq "$STATUS" 0 "--arm launch ./x in folder A ($ERR)"
[[ $OUT != *注意* ]] || e2e_fail "a program that is there was said not to start: $OUT"
_ran() { [[ -s $E2E_TMP/ran ]]; }
e2e_poll 5 "./x to run" _ran
e2e_assert_eq "$(cat "$E2E_TMP/ran")" A "the x that ran (folder A's, not the clock's B)"

clock_command --arm launch --in 0 --program "sh -c 'env >$E2E_TMP/env.txt'"
e2e_assert_eq "$STATUS" 0 "--arm launch of env ($ERR)"
_env() { [[ -s $E2E_TMP/env.txt ]]; }
e2e_poll 5 "the launched env to write its environment" _env
launched_qt=$(grep -o '^QT_[A-Z_]*=' "$E2E_TMP/env.txt" | sort | tr -d '\n')
e2e_assert_eq "$launched_qt" "$caller_qt" "the QT_ variables a launch gets (those of the caller only)"

clock_command --arm launch --in 30 --program "no-such-tool-here --go"
e2e_assert_eq "$STATUS" 0 "--arm of a program not found: armed all the same ($ERR)"
[[ $OUT == *注意*找不到*no-such-tool-here* ]] || e2e_fail "the arming does not say the program was not found: $OUT"
clock_command --arm launch --in 30 --program "   "
e2e_assert_eq "$STATUS" 2 "--program of blanks: refused"
[[ $ERR == *空白* ]] || e2e_fail "the refusal of blanks does not say why: $ERR"
clock_command --stop launch
cd "$E2E_TMP"

# ---- --list: control characters made visible, a NUL ends nothing ----------------

python3 - "$socket" <<'PY' || e2e_fail "a reminder with ESC and NUL could not be armed"
import json, socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
request = {"v": 1, "command": "arm", "kind": "reminder", "in": "30", "text": "a\u0000b\u001b[2Jc\u2028d"}
s.sendall(json.dumps(request).encode() + b"\n")
reply = json.loads(s.makefile().readline())
assert reply["status"] == 0, reply
PY
clock_command --arm alarm --in 40
clock_command --list
e2e_assert_eq "$STATUS" 0 "--list: exit status"
[[ $OUT != *$'\e'* ]] || e2e_fail "--list passed an ESC through"
e2e_assert_eq "$(printf '%s\n' "$OUT" | sed -n 1p | cut -f6)" "a␀b␛[2Jc d" "the reminder's text as listed"
e2e_assert_eq "$(printf '%s\n' "$OUT" | sed -n 2p | cut -f2)" 定时闹钟 "the job after the NUL is listed"
clock_command --stop reminder
clock_command --stop alarm

# ---- --list during a shutdown's last minute -------------------------------------

clock_command --arm shutdown --in 0
e2e_assert_eq "$STATUS" 0 "--arm shutdown --in 0 ($ERR)"
_counting() {
  clock_command --list
  [[ $OUT == "-${tab}定时关机${tab}正在倒数，还有 "*" 秒${tab}"* ]]
}
e2e_poll 5 "--list to show the last minute" _counting
left=$(printf '%s\n' "$OUT" | cut -f3 | grep -o '[0-9]*')
e2e_log "--list in the last minute: $OUT"
e2e_assert_ge "$left" 50 "seconds left of the last minute"
e2e_assert_le "$left" 60 "seconds left of the last minute"
clock_command --stop shutdown
e2e_assert_eq "$STATUS" 0 "--stop shutdown in the last minute ($ERR)"
clock_command --list
e2e_assert_eq "$OUT" "没有设定的定时任务。" "--list after the last minute was stopped"

# ---- 200 clients at once; a line without its newline ----------------------------

python3 - "$socket" <<'PY' || e2e_fail "not every client of a burst was answered"
import json, socket, sys, time
path = sys.argv[1]
clients = []
for _ in range(200):
    s = socket.socket(socket.AF_UNIX)
    s.setblocking(False)
    try:
        s.connect(path)
    except BlockingIOError:
        pass
    clients.append(s)
line = b'{"v":1,"command":"list"}\n'
for s in clients:
    s.setblocking(True)
    s.settimeout(20)
    s.sendall(line)
answered = 0
for s in clients:
    data = b""
    while not data.endswith(b"\n"):
        more = s.recv(65536)
        if not more:
            break
        data += more
    if data and json.loads(data)["status"] == 0:
        answered += 1
print(f"{answered} of 200 clients answered", file=sys.stderr)
assert answered == 200

s = socket.socket(socket.AF_UNIX)
s.connect(path)
s.settimeout(10)
s.sendall(b'{"v":1,"command":"list"}')
started = time.monotonic()
reply = json.loads(s.makefile().readline())
print(f"a line without its newline: {reply} after {time.monotonic() - started:.1f} s", file=sys.stderr)
assert reply["status"] == 2 and "换行" in reply["error"], reply
PY
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "command truth: all checks passed"
