#!/usr/bin/env bash
# The real clock against xclock, started the same way on one private X
# screen (Xvfb 1024x768, no window manager), each alone on the screen in a
# 120 x 120 window at the lower right:
#
#   clock    $CLOCK_BIN
#   xclock   xclock -update 1 -geometry 120x120-0-0
#   qtbase   $BASELINE_BIN, when set: a bare Qt window that repaints an
#            88 x 88 picture once a second (QtBaseline.cpp), what the
#            toolkit alone costs
#   qtidle   $BASELINE_BIN --timer-only: the same window whose timer ticks
#            and draws nothing, what a Qt program pays for waking up
#
# For each program it measures
#   - time from start to its first mapped window, in ms: an X event watcher
#     (xev on the root window, map_watch.py) stamps the MapNotify; the
#     median of BENCH_STARTS starts, the two programs taking turns;
#   - CPU time (utime + stime from /proc/<pid>/stat, and the scheduler's
#     nanosecond count from /proc/<pid>/task/*/schedstat) used over
#     BENCH_SECONDS of ticking, all programs side by side during the same
#     seconds, starting when all have started (each BENCH_SETTLE seconds
#     after its window was mapped), given per minute;
#   - wake-ups (context switches of all its threads) over that time, per
#     minute, and per thread, voluntary + involuntary (the latter are forced
#     on it by other work on the machine);
#   - resident memory (VmRSS, and Pss) and private memory (Private_Clean +
#     Private_Dirty of smaps_rollup: what it alone holds) at the end of that
#     time, the private memory also split into anonymous memory (heap,
#     stacks) and pages of mapped files no other process maps at the moment
#     (so that figure depends on what else runs); with BENCH_OUT, each
#     program's smaps is kept beside it.
# Then, with a tray (trayer) on the screen, the clock alone, started hidden
# twice side by side (each with its own state and runtime folders): with
# nothing armed ("hidden"), and with an alarm counted down to an hour ahead
# ("hiddenjob"); the same CPU, wake-up and memory figures over
# BENCH_SECONDS, counted from BENCH_HIDDEN_SETTLE seconds after the start:
# beyond the clock's wait for a tray (10 s) and a timer that runs out once,
# 30 s after the start (seen with strace, not yet traced to its owner; none
# of the program's own timers is that long). xclock cannot hide.
#
# Environment:
#   CLOCK_BIN       the program (required)
#   BASELINE_BIN    the Qt baseline program (optional)
#   BENCH_SECONDS   seconds of ticking measured per program (60)
#   BENCH_STARTS    start-up measurements per program (5)
#   BENCH_SETTLE    seconds between the mapped window and the CPU count (2)
#   BENCH_HIDDEN_SETTLE  seconds between a hidden clock's start and its count (35)
#   BENCH_OUT       file for the results, "<program>.<figure> <value>" a line
#
# It fails when a program does not start, does not map a window, or ends
# before its measurement is over; it never fails on the figures themselves.
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/e2e/lib.sh"

BENCH_SECONDS=${BENCH_SECONDS:-60}
BENCH_STARTS=${BENCH_STARTS:-5}
BENCH_SETTLE=${BENCH_SETTLE:-2}
BENCH_HIDDEN_SETTLE=${BENCH_HIDDEN_SETTLE:-35}
BENCH_OUT=${BENCH_OUT:-}
[[ -n ${CLOCK_BIN:-} ]] || e2e_fail "CLOCK_BIN is not set (the program to measure)"
[[ -x $CLOCK_BIN ]] || e2e_fail "CLOCK_BIN=$CLOCK_BIN is not an executable file"
_e2e_need xclock xev stdbuf python3

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
declare -A CMD=(
  [clock]="$CLOCK_BIN"
  [xclock]="xclock -update 1 -geometry 120x120-0-0"
)
PROGRAMS=(clock xclock)
if [[ -n ${BASELINE_BIN:-} ]]; then
  [[ -x $BASELINE_BIN ]] || e2e_fail "BASELINE_BIN=$BASELINE_BIN is not an executable file"
  CMD[qtbase]=$BASELINE_BIN
  CMD[qtidle]="$BASELINE_BIN --timer-only"
  PROGRAMS+=(qtbase qtidle)
fi
RESULTS=()

result() {
  RESULTS+=("$1.$2 $3")
  printf '  %-8s %-22s %s\n' "$1" "$2" "$3" >&2
}

# ---- /proc readings ----------------------------------------------------------

# utime + stime in ms (the fields after the command name, which may hold blanks)
cpu_ms() {
  local ticks
  ticks=$(sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}')
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.0f\n", t * 1000 / hz }'
}

# time on the CPU of all threads, ns
sched_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }

# context switches of all threads
switches() {
  cat "/proc/$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ {s += $2} END {print s + 0}'
}

status_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
pss_kb() { awk '$1 == "Pss:" {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }
private_kb() { awk '$1 ~ /^Private_(Clean|Dirty):$/ {s += $2} END {print s + 0}' "/proc/$1/smaps_rollup" 2>/dev/null; }

# Private memory of anonymous mappings (heap, stacks, other anonymous memory)
# and of mapped files (libraries, fonts, the program itself: pages that no
# other process has mapped at the moment, so the figure depends on what else
# runs), "anon file" in KiB.
private_split_kb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {file = ($6 ~ /^\//)} $1 ~ /^Private_(Clean|Dirty):$/ {if (file) f += $2; else a += $2}
       END {print a + 0, f + 0}' "/proc/$1/smaps" 2>/dev/null
}

# Context switches per thread, "name:voluntary+involuntary,..." (names with
# blanks get underscores).
switches_by_thread() {
  local t name v n out=""
  for t in /proc/"$1"/task/*; do
    name=$(tr ' ' _ <"$t/comm" 2>/dev/null) || continue
    v=$(awk '$1 == "voluntary_ctxt_switches:" {print $2}' "$t/status" 2>/dev/null) || continue
    n=$(awk '$1 == "nonvoluntary_ctxt_switches:" {print $2}' "$t/status" 2>/dev/null) || continue
    out+="${out:+,}$name:$v+$n"
  done
  echo "$out"
}

# The difference of two switches_by_thread readings, thread by thread (by
# position and name), scaled to a minute of $3 µs.
switches_delta() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
before, after, us = sys.argv[1].split(","), sys.argv[2].split(","), float(sys.argv[3])
old = {}
for i, item in enumerate(before):
    name, _, counts = item.rpartition(":")
    old[(i, name)] = [int(c) for c in counts.split("+")]
res = []
for i, item in enumerate(after):
    name, _, counts = item.rpartition(":")
    v, n = (int(c) for c in counts.split("+"))
    v0, n0 = old.get((i, name), [0, 0])
    k = 60e6 / us
    res.append(f"{name}:{(v - v0) * k:.0f}+{(n - n0) * k:.0f}")
print(",".join(res))
PY
}

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# ---- start-up ----------------------------------------------------------------

WATCH_LOG=""

start_watcher() {
  e2e_launch --name map_watch python3 "$HERE/map_watch.py"
  WATCH_LOG=$(e2e_log_file map_watch)
  local i
  for ((i = 0; i < 200; i++)); do
    grep -q '^ready ' "$WATCH_LOG" 2>/dev/null && return 0
    xprop -root -f _BENCH_PING 32c -set _BENCH_PING "$i"
    sleep 0.05
  done
  e2e_fail "the X event watcher did not start: $(cat "$WATCH_LOG")"
}

# Prints the time (µs) and the id of the first top-level window mapped after
# $1 (µs).
_first_map_after() {
  awk -v t0="$1" '$1 == "map" && $4 == "no" && $2 * 1000000 >= t0 {printf "%.0f %s\n", $2 * 1000000, $3; exit}' "$WATCH_LOG"
}

# launch NAME: starts the program; sets PID, WIN (its first mapped window)
# and MAP_MS (start to that window being mapped).
launch() {
  local name=$1 t0 tmap="" deadline
  t0=$(now_us)
  # shellcheck disable=SC2086  # the command line is split on purpose
  e2e_launch --name "$name" ${CMD[$name]}
  PID=$E2E_LAST_PID
  deadline=$((t0 + E2E_TIMEOUT * 1000000))
  while :; do
    read -r tmap WIN < <(_first_map_after "$t0") || true
    [[ -n $tmap ]] && break
    e2e_alive "$PID" ||
      e2e_fail "$name ended before it mapped a window: $(tail -n 5 "$(e2e_log_file "$name")")"
    (($(now_us) < deadline)) || e2e_fail "$name mapped no window within ${E2E_TIMEOUT}s"
    sleep 0.01
  done
  MAP_MS=$(awk -v a="$t0" -v b="$tmap" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }')
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# ---- the run -----------------------------------------------------------------

e2e_start
start_watcher
e2e_log "start-up: $BENCH_STARTS starts each, taking turns"
declare -A STARTS=()
for ((i = 0; i < BENCH_STARTS; i++)); do
  for name in "${PROGRAMS[@]}"; do
    launch "$name"
    STARTS[$name]+="$MAP_MS "
    e2e_stop "$PID"
  done
done

for name in "${PROGRAMS[@]}"; do
  e2e_log "$name: first window mapped after ${STARTS[$name]}ms"
  result "$name" map_ms "$(tr ' ' '\n' <<<"${STARTS[$name]}" | grep . | median)"
  result "$name" map_ms_all "$(tr ' ' ',' <<<"${STARTS[$name]% }")"
done

# All programs tick during the same seconds, each in its own window at the
# lower right: a machine whose speed drifts (a shared or virtual one) then
# weighs on them alike, and the ratios stay fair.
e2e_log "all programs: ${BENCH_SECONDS}s of ticking side by side"
declare -A PIDS=() C0=() S0=() W0=() T0=() STARTUP=() GEOMETRY=()
for name in "${PROGRAMS[@]}"; do
  launch "$name"
  PIDS[$name]=$PID
  GEOMETRY[$name]=$(e2e_geometry "$WIN")
  sleep "$BENCH_SETTLE"
  e2e_alive "$PID" || e2e_fail "$name ended during start-up"
  STARTUP[$name]=$(cpu_ms "$PID")
done
# Each program's counts are read in turn, each with the time of its own
# reading, so that a program read later is not given a longer minute (a
# once-a-second program would show a 61st wake-up).
declare -A TS0=()
for name in "${PROGRAMS[@]}"; do
  pid=${PIDS[$name]}
  TS0[$name]=$(now_us)
  C0[$name]=$(cpu_ms "$pid") S0[$name]=$(sched_ns "$pid") W0[$name]=$(switches "$pid")
  T0[$name]=$(switches_by_thread "$pid")
done
sleep "$BENCH_SECONDS"

per_min() { awk -v d="$1" -v us="$((t1 - t0))" -v k="$2" 'BEGIN { printf "%.*f\n", k, d * 60000000 / us }'; }
for name in "${PROGRAMS[@]}"; do
  pid=${PIDS[$name]}
  e2e_alive "$pid" || e2e_fail "$name ended while ticking"
  t0=${TS0[$name]}
  t1=$(now_us)
  c1=$(cpu_ms "$pid") s1=$(sched_ns "$pid") w1=$(switches "$pid")
  threads_switches=$(switches_delta "${T0[$name]}" "$(switches_by_thread "$pid")" "$((t1 - t0))")
  rss=$(status_kb "$pid" VmRSS) anon=$(status_kb "$pid" RssAnon) threads=$(status_kb "$pid" Threads)
  pss=$(pss_kb "$pid") private=$(private_kb "$pid")
  read -r private_anon private_file < <(private_split_kb "$pid")
  [[ -z $BENCH_OUT ]] || cp "/proc/$pid/smaps" "$(dirname "$BENCH_OUT")/$name.smaps" 2>/dev/null || true
  result "$name" geometry "$(tr ' ' ',' <<<"${GEOMETRY[$name]}")"
  result "$name" seconds "$(awk -v us="$((t1 - t0))" 'BEGIN { printf "%.2f\n", us / 1e6 }')"
  result "$name" startup_cpu_ms "${STARTUP[$name]}"
  result "$name" cpu_ms_per_min "$(per_min "$((c1 - C0[$name]))" 0)"
  result "$name" sched_ms_per_min "$(per_min "$(awk -v a="${S0[$name]}" -v b="$s1" 'BEGIN { print (b - a) / 1e6 }')" 1)"
  result "$name" wakeups_per_min "$(per_min "$((w1 - W0[$name]))" 0)"
  result "$name" wakeups_by_thread "$threads_switches"
  result "$name" rss_kb "$rss"
  result "$name" rss_anon_kb "$anon"
  result "$name" pss_kb "$pss"
  result "$name" private_kb "$private"
  result "$name" private_anon_kb "$private_anon"
  result "$name" private_file_kb "$private_file"
  result "$name" threads "$threads"
done
for name in "${PROGRAMS[@]}"; do e2e_stop "${PIDS[$name]}"; done

# ---- the clock hidden --------------------------------------------------------

# hidden_folders NAME: state and runtime folders of a hidden clock's own,
# its state saying that the clock is hidden.
hidden_folders() {
  local dir=$E2E_TMP/$1
  mkdir -p "$dir/state/qingchuan-clock" "$dir/runtime"
  chmod 700 "$dir/runtime"
  printf '{"format": "qingchuan-clock clock", "version": 1, "face": "square", "hidden": true}\n' \
    >"$dir/state/qingchuan-clock/clock.json"
}
e2e_log "the clock hidden, with nothing armed and with one job an hour ahead: ${BENCH_SECONDS}s side by side"
_e2e_need trayer
e2e_launch --name trayer trayer --edge bottom --align right --SetDockType true --SetPartialStrut true \
  --widthtype request --height 24 --transparent false
sleep 1
hidden_folders hidden
hidden_folders hiddenjob
printf '{"format": "qingchuan-clock jobs", "version": 2, "jobs": [{"kind": "alarm", "mode": "countdown", "dueUtcMs": %s}]}\n' \
  "$((($(now_us) / 1000000 + 3600) * 1000))" >"$E2E_TMP/hiddenjob/state/qingchuan-clock/jobs.json"
HIDDEN=(hidden hiddenjob)
declare -A HPIDS=()
for name in "${HIDDEN[@]}"; do
  e2e_launch --name "$name" env XDG_STATE_HOME="$E2E_TMP/$name/state" XDG_RUNTIME_DIR="$E2E_TMP/$name/runtime" \
    "$CLOCK_BIN"
  HPIDS[$name]=$E2E_LAST_PID
done
sleep "$BENCH_HIDDEN_SETTLE"
for name in "${HIDDEN[@]}"; do
  pid=${HPIDS[$name]}
  e2e_alive "$pid" || e2e_fail "the $name clock ended during start-up: $(tail -n 5 "$(e2e_log_file "$name")")"
  TS0[$name]=$(now_us)
  C0[$name]=$(cpu_ms "$pid") S0[$name]=$(sched_ns "$pid") W0[$name]=$(switches "$pid")
done
sleep "$BENCH_SECONDS"
for name in "${HIDDEN[@]}"; do
  pid=${HPIDS[$name]}
  e2e_alive "$pid" || e2e_fail "the $name clock ended while hidden"
  t0=${TS0[$name]}
  t1=$(now_us)
  c1=$(cpu_ms "$pid") s1=$(sched_ns "$pid") w1=$(switches "$pid")
  result "$name" seconds "$(awk -v us="$((t1 - t0))" 'BEGIN { printf "%.2f\n", us / 1e6 }')"
  result "$name" cpu_ms_per_min "$(per_min "$((c1 - C0[$name]))" 0)"
  result "$name" sched_ms_per_min "$(per_min "$(awk -v a="${S0[$name]}" -v b="$s1" 'BEGIN { print (b - a) / 1e6 }')" 1)"
  result "$name" wakeups_per_min "$(per_min "$((w1 - W0[$name]))" 0)"
  result "$name" rss_kb "$(status_kb "$pid" VmRSS)"
  result "$name" private_kb "$(private_kb "$pid")"
  read -r private_anon private_file < <(private_split_kb "$pid")
  result "$name" private_anon_kb "$private_anon"
  result "$name" private_file_kb "$private_file"
  result "$name" threads "$(status_kb "$pid" Threads)"
done
for name in "${HIDDEN[@]}"; do e2e_stop "${HPIDS[$name]}"; done

if [[ -n $BENCH_OUT ]]; then
  printf '%s\n' "${RESULTS[@]}" >"$BENCH_OUT"
else
  printf '%s\n' "${RESULTS[@]}"
fi
e2e_log "done"
