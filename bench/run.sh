#!/usr/bin/env bash
# The benchmark command: builds the program and the benchmarks in Release,
# runs them and the side-by-side measurement with xclock, and prints one table.
#
#   bash bench/run.sh
#
# Environment (all optional):
#   BENCH_BUILD_DIR   build folder (build-release next to this checkout's sources)
#   BENCH_JOBS        parallel build jobs (2)
#   BENCH_SECONDS     seconds of ticking measured on Xvfb, all programs at once (60)
#   BENCH_STARTS      start-up measurements per program (5)
#   BENCH_CALLGRIND   0 to skip the instruction counts under valgrind (1)
#
# Times are CPU time (the median of five repetitions), not wall time: the
# machine may be shared, and CPU time is what a busy machine disturbs least.
# Instruction counts come from callgrind and do not depend on load at all.
# The raw results stay in <build>/bench-results/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BENCH_BUILD_DIR:-$ROOT/build-release}
JOBS=${BENCH_JOBS:-2}
CALLGRIND=${BENCH_CALLGRIND:-1}
OUT=$BUILD/bench-results

log() { printf '[bench %s] %s\n' "$(date +%T)" "$*" >&2; }
die() {
  printf '[bench] FAIL: %s\n' "$*" >&2
  exit 1
}

for tool in cmake ninja python3 xclock Xvfb; do
  command -v "$tool" >/dev/null || die "'$tool' is not installed (run tools/deps.sh)"
done
if ((CALLGRIND)) && ! command -v valgrind >/dev/null; then
  log "valgrind is not installed: no instruction counts (run tools/deps.sh)"
  CALLGRIND=0
fi

# ---- build ---------------------------------------------------------------------

mkdir -p "$BUILD"
rm -rf "$OUT"
mkdir -p "$OUT"
LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
log "configure $BUILD (Release)"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCLOCK_BUILD_TESTS=OFF -DCLOCK_BUILD_BENCH=ON >"$OUT/configure.log" 2>&1 ||
  die "configure failed, see $OUT/configure.log"
targets=(qingchuan-clock clock_sounds bench_calendar bench_dial bench_qt_baseline)
HAVE_VIEW=0
if [[ -f $ROOT/bench/calendar_view/CMakeLists.txt ]]; then
  targets+=(bench_calendar_view)
  HAVE_VIEW=1
fi
log "build ${targets[*]}"
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}" >"$OUT/build.log" 2>&1 ||
  die "build failed, see $OUT/build.log"

# ---- benchmarks ------------------------------------------------------------------

export QT_QPA_PLATFORM=offscreen
GB_ARGS=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  --benchmark_format=json)

run_gb() {
  local name=$1 bin=$2
  log "run $name"
  "$bin" "${GB_ARGS[@]}" --benchmark_out="$OUT/$name.json" --benchmark_out_format=json \
    >/dev/null 2>"$OUT/$name.log" || die "$name failed, see $OUT/$name.log"
}

run_gb calendar "$BUILD/bench/calendar/bench_calendar"
((HAVE_VIEW)) && run_gb calendar_view "$BUILD/bench/calendar_view/bench_calendar_view"
run_gb dial "$BUILD/bench/app/bench_dial"

if ((CALLGRIND)); then
  log "count instructions (callgrind): whole calendar range"
  valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.calendar" \
    --toggle-collect='*BM_WholeRange*' \
    "$BUILD/bench/calendar/bench_calendar" --benchmark_filter='^BM_WholeRange$' \
    --benchmark_min_time=0 >"$OUT/callgrind-calendar.log" 2>&1 ||
    die "callgrind run of bench_calendar failed, see $OUT/callgrind-calendar.log"
  log "count instructions (callgrind): dial ticks"
  valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.dial" \
    --toggle-collect='*Counted*' \
    "$BUILD/bench/app/bench_dial" --ticks=200 >"$OUT/dial-ticks.txt" 2>"$OUT/callgrind-dial.log" ||
    die "callgrind run of bench_dial failed, see $OUT/callgrind-dial.log"
  callgrind_annotate --inclusive=yes "$OUT/callgrind.dial" >"$OUT/callgrind-dial.txt" 2>/dev/null || true
fi

# ---- the real program against xclock ---------------------------------------------

log "the program against xclock on Xvfb (${BENCH_SECONDS:-60}s of ticking each)"
CLOCK_BIN=$BUILD/app/qingchuan-clock BASELINE_BIN=$BUILD/bench/system/bench_qt_baseline \
  BENCH_OUT=$OUT/system.txt \
  bash "$ROOT/bench/system/vs_xclock.sh" 2>"$OUT/system.log" ||
  die "the measurement on Xvfb failed, see $OUT/system.log"

# ---- the table -------------------------------------------------------------------

LOAD_AFTER=$(cut -d' ' -f1-3 /proc/loadavg)
python3 - "$OUT" "$LOAD_BEFORE" "$LOAD_AFTER" <<'PY' | tee "$OUT/table.md"
import json, os, platform, re, sys, time

out, load_before, load_after = sys.argv[1:4]

def gb(name):
    """Median aggregates of a Google Benchmark JSON file, by benchmark name."""
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            runs[b["run_name"]] = b
    return runs

def cpu(run, unit):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return run["cpu_time"] * scale[run["time_unit"]] / scale[unit]

def system():
    path = os.path.join(out, "system.txt")
    res = {}
    if os.path.exists(path):
        for line in open(path):
            key, _, value = line.strip().partition(" ")
            res[key] = value
    return res

def callgrind_total(path):
    if not os.path.exists(path):
        return None
    for line in open(path):
        m = re.match(r"(?:totals|summary): (\d+)", line)
        if m:
            return int(m.group(1))
    return None

def callgrind_dial():
    """Instructions per tick: drawing, handler and whole tick (callgrind)."""
    ticks_path = os.path.join(out, "dial-ticks.txt")
    annotated = os.path.join(out, "callgrind-dial.txt")
    if not (os.path.exists(ticks_path) and os.path.exists(annotated)):
        return {}
    facts = dict(line.split() for line in open(ticks_path) if line.strip())
    ticks = float(facts["ticks"])
    names = {"CountedDrawing": "drawing", "TickHandler": "handler", "CountedTicks": "tick"}
    res = {}
    for line in open(annotated):
        m = re.match(r"\s*([\d,]+) .*::(CountedDrawing|TickHandler|CountedTicks)\((?:int)?\)", line)
        if m and names[m.group(2)] not in res:
            res[names[m.group(2)]] = int(m.group(1).replace(",", "")) / ticks
    return res

rows = []  # figure, value, unit, target, met, peer, ratio, Qt baseline, Qt timer only

def row(figure, value, unit, target="", met=None, peer=None, base=None, idle=None):
    ratio = None
    if peer not in (None, 0) and value is not None:
        ratio = value / peer
    rows.append((figure, value, unit, target, met, peer, ratio, base, idle))

cal = gb("calendar")
if "BM_WholeRange" in cal:
    v = cpu(cal["BM_WholeRange"], "ms")
    # 10 ms for the 150 years 1901-2050 once: the same per day for 201 years
    row("calendar: every day of 1900-2100, CPU", v, "ms", "< 13.4", v < 13.4)
ir = callgrind_total(os.path.join(out, "callgrind.calendar"))
if ir:
    row("calendar: every day of 1900-2100, instructions", ir / 1e6, "M instr")
if "BM_MonthView" in cal:
    row("calendar: one month view of engine calls, CPU", cpu(cal["BM_MonthView"], "us"), "us")

view = gb("calendar_view")
if "BM_ShowMonth" in view:
    v = cpu(view["BM_ShowMonth"], "ms")
    row("month view: ShowMonth, CPU", v, "ms", "< 1", v < 1)
if "BM_MonthToMonth" in view:
    row("month view: month to month, CPU", cpu(view["BM_MonthToMonth"], "ms"), "ms")

dial = gb("dial")
cg = callgrind_dial()
draw = dial.get("BM_DrawHands")
tick = dial.get("BM_HandTick")
if draw:
    row("dial: erase and draw the hands, CPU", cpu(draw, "us"), "us")
if "drawing" in cg:
    row("dial: erase and draw the hands, instructions", cg["drawing"] / 1e3, "k instr")
if tick:
    row("dial: whole tick (handler, put on screen), CPU", cpu(tick, "us"), "us")
if "tick" in cg:
    row("dial: whole tick, instructions", cg["tick"] / 1e3, "k instr")
if "handler" in cg:
    row("dial: of which the tick handler, instructions", cg["handler"] / 1e3, "k instr")
if draw:
    v = draw["allocs"]
    row("dial: heap allocations erasing and drawing the hands", v, "per tick", "0", v == 0)
if tick:
    row("dial: heap allocations in the handler", tick["handler_allocs"], "per tick")
    row("dial: heap allocations in the whole tick", tick["allocs"], "per tick")
    row("dial: paint events of any widget", tick["paints"], "per tick", "0", tick["paints"] == 0)
    row("dial: pixels put on screen", tick["shown_px"], "per tick")

s = system()
def num(key):
    v = s.get(key)
    return float(v) if v not in (None, "") else None

def kib(key):
    v = num(key)
    return None if v is None else v / 1024

# The program's figure, then xclock's, the Qt baseline's and the timer-only one's.
def figures(key, f=num):
    return [f(f"{name}.{key}") for name in ("clock", "xclock", "qtbase", "qtidle")]

if s:
    v, p, b, q = figures("map_ms")
    row("program: start to first mapped window (median)", v, "ms", "<= 300", v <= 300, p, b, q)
    v, p, b, q = figures("startup_cpu_ms")
    row("program: CPU for start-up", v, "ms", "", None, p, b, q)
    v, p, b, q = figures("sched_ms_per_min")
    row("program: CPU per minute of ticking (scheduler)", v, "ms", "<= xclock", v <= p, p, b, q)
    v, p, b, q = figures("cpu_ms_per_min")
    row("program: CPU per minute of ticking (utime+stime)", v, "ms", "<= xclock", v <= p, p, b, q)
    v, p, b, q = figures("wakeups_per_min")
    row("program: wake-ups per minute of ticking", v, "per min", "", None, p, b, q)
    # Of these, the sleeps the program itself ended (voluntary switches of
    # all threads) and the switches forced on it (involuntary: the X server
    # or other work taking its processor), from the per-thread counts.
    def switches(name, which):
        text = s.get(f"{name}.wakeups_by_thread")
        if not text:
            return None
        return float(sum(int(item.rpartition(":")[2].split("+")[which]) for item in text.split(",")))
    v, p, b, q = [switches(n, 0) for n in ("clock", "xclock", "qtbase", "qtidle")]
    if v is not None:
        row("program: of which voluntary (sleeps ended), all threads", v, "per min", "<= 60", v <= 60, p, b, q)
        v, p, b, q = [switches(n, 1) for n in ("clock", "xclock", "qtbase", "qtidle")]
        row("program: of which involuntary (processor taken away)", v, "per min", "", None, p, b, q)
    v, p, b, q = figures("rss_kb", kib)
    row("program: resident memory (VmRSS) after the minute", v, "MiB", "< 40", v < 40, p, b, q)
    v, p, b, q = figures("private_kb", kib)
    if v is not None:
        row("program: private memory (Private_Clean+Dirty) after the minute", v, "MiB", "<= 4", v <= 4, p, b, q)
        v, p, b, q = figures("private_anon_kb", kib)
        if v is not None:
            row("program: of which anonymous (heap, stacks)", v, "MiB", "", None, p, b, q)
            v, p, b, q = figures("private_file_kb", kib)
            row("program: of which pages of files no other process maps", v, "MiB", "", None, p, b, q)
    # Hidden, the clock alone (xclock cannot hide), started with its tray icon.
    for name, what in (("hidden", "nothing armed"), ("hiddenjob", "one job an hour ahead")):
        v = num(f"{name}.wakeups_per_min")
        if v is not None:
            row(f"hidden, {what}: wake-ups per minute", v, "per min", "0", v == 0)
            row(f"hidden, {what}: CPU per minute (utime+stime)", num(f"{name}.cpu_ms_per_min"), "ms")
            row(f"hidden, {what}: private memory", kib(f"{name}.private_kb"), "MiB")
            if num(f"{name}.private_anon_kb") is not None:
                row(f"hidden, {what}: of which anonymous", kib(f"{name}.private_anon_kb"), "MiB")
    # No Pss row: with the programs side by side, the Qt libraries' pages are
    # shared among three of them and Pss would split them.

def fmt(v):
    if v is None:
        return ""
    if isinstance(v, str):
        return v
    a = abs(v)
    if a == 0:
        return "0"
    if a >= 100:
        return f"{v:.0f}"
    if a >= 10:
        return f"{v:.1f}"
    if a >= 0.1:
        return f"{v:.2f}"
    return f"{v:.3g}"

def cpu_name():
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"

head = ["figure", "value", "unit", "target", "met", "xclock", "ratio", "Qt baseline", "Qt timer only"]
table = [head]
for figure, value, unit, target, met, peer, ratio, base, idle in rows:
    table.append([figure, fmt(value), unit, target,
                  "" if met is None else ("yes" if met else "NO"),
                  fmt(peer), "" if ratio is None else f"{ratio:.2f}x", fmt(base), fmt(idle)])
widths = [max(len(r[i]) for r in table) for i in range(len(head))]
right = {1, 5, 6, 7, 8}

def line(r):
    cells = [c.rjust(widths[i]) if i in right else c.ljust(widths[i]) for i, c in enumerate(r)]
    return "| " + " | ".join(cells) + " |"

print(f"Benchmarks of {time.strftime('%Y-%m-%d %H:%M')} on {cpu_name()}, "
      f"{os.cpu_count()} cores, load average {load_before} before and {load_after} after.")
print("Times are CPU time (median of 5 repetitions; Xvfb figures: one run of "
      f"{fmt(num('clock.seconds'))} s with all programs ticking side by side), not wall time, "
      "as the machine may be shared; "
      "instruction counts (callgrind) do not depend on load.")
print()
print(line(table[0]))
print("|" + "|".join(("-" * (w + 1) + ":") if i in right else ("-" * (w + 2))
                    for i, w in enumerate(widths)) + "|")
for r in table[1:]:
    print(line(r))
missed = [r[0] for r in rows if r[4] is False]
print()
print("All targets met." if not missed else "Targets missed: " + "; ".join(missed) + ".")
if s:
    print("Qt baseline: a bare Qt Widgets window that repaints an 88x88 picture once a second "
          "(bench/system/QtBaseline.cpp), started and measured like the program; "
          "Qt timer only: the same window whose timer ticks once a second and draws nothing.")
PY
