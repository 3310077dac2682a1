# shellcheck shell=bash
# End-to-end test library: a private desktop for one test script.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#   e2e_start --wm --tray --sound
#   e2e_launch "$CLOCK_BIN"
#   win=$(e2e_wait_window '^qingchuan')
#   ...
#
# Sourcing turns on `set -eEuo pipefail`: a failing step ends the script and
# names the command. Every wait is a polling loop with a deadline that fails
# with a message saying what it waited for. On exit everything started here
# is stopped and the temporary folder removed; a failing run first leaves a
# screenshot, the logs and the recording in $E2E_ARTIFACTS (when set).
#
# Screen and session
#   e2e_start [--wm] [--tray] [--taskbar] [--sound] [--monitors LIST] [--wayland | --wayland-only]
#                                         private X screen (+ openbox, trayer, tint2,
#                                         PulseAudio, RandR monitors), or weston + XWayland
#   e2e_launch [--name N] CMD...          start a program in the background (E2E_LAST_PID)
#   e2e_stop PID                          stop a program started with e2e_launch
#   e2e_alive PID                         true while it runs
#   e2e_wait_exit PID [timeout]           wait until it has ended
#   e2e_wait_output FILE REGEX [timeout]  wait until a log file has a matching line
#   e2e_poll TIMEOUT WHAT CMD...          run CMD until it succeeds or fail
#   e2e_system_bus                        a private bus as the system bus (DBUS_SYSTEM_BUS_ADDRESS)
#   e2e_start_accessibility               the accessibility bus; Qt programs started later speak on it
# Windows
#   e2e_wait_window REGEX [timeout]       id of a mapped top-level window by name or class
#   e2e_wait_window_gone ID [timeout]     wait until the window is unmapped/destroyed
#   e2e_window_by_pid PID [timeout]       id of a mapped window of a process
#   e2e_windows_of_pid PID                ids of all mapped windows of a process (tray icon too)
#   e2e_geometry ID                       "x y w h" on screen
#   e2e_window_name ID                    its title
#   e2e_activate ID                       raise and focus it
#   e2e_active_window                     id of the focused window
#   e2e_stacked_above A B                 true when the window manager stacks window A above B
#                                         (_NET_CLIENT_LIST_STACKING)
#   e2e_workarea                          "x y w h" of the work area (minus panels)
#   e2e_screen_size                       "w h"
# Monitors (RandR 1.5, one X screen split in parts)
#   e2e_set_monitor [--primary] NAME WxH+X+Y   add a monitor (the primary holds the output)
#   e2e_del_monitor NAME                  remove it, as a monitor unplugged
#   e2e_monitors                          "NAME x y w h primary|other" per monitor
# Task bar (with --taskbar)
#   e2e_taskbar_window                    id of tint2's panel
#   e2e_taskbar_buttons                   pixels of task buttons drawn in it
# Compositor (with --wayland)
#   e2e_compositor_views                  "x y w h" of each client window weston shows
#   e2e_compositor_shot FILE              screenshot (PNG) of weston's output
# Screen contents
#   e2e_shot FILE [x y w h]               screenshot (PNG) of the screen or a region
#   e2e_pixel X Y                         colour at a point, RRGGBB
#   e2e_color_near RRGGBB RRGGBB [tol]    true if the colours differ by at most tol per channel
#   e2e_wait_pixel X Y RRGGBB [tol] [timeout]
#   e2e_region_hash x y w h               checksum of a region's pixels
#   e2e_wait_pixel_change x y w h [timeout]
# Input
#   e2e_click X Y [button]                move there and click (1 left, 3 right)
#   e2e_drag X1 Y1 X2 Y2 [button]         press, move in steps, release
#   e2e_move X Y                          move the pointer
#   e2e_type TEXT                         type text into the focused window
#   e2e_key KEY...                        press keys (xdotool names: Return, alt+F4)
# Tray (with --tray)
#   e2e_tray_window                       id of the tray host's window
#   e2e_tray_icons                        ids of the icons docked in it
#   e2e_wait_tray_icon [timeout]          id of the newest docked icon
# Sound (with --sound)
#   e2e_play FILE                         play a file into the sink (paplay)
#   e2e_record_start / e2e_record_stop    record the sink's monitor
#   e2e_record_seconds                    seconds recorded so far
#   e2e_record_peak [from [to]]           peak level 0..1 of the recording (seconds)
#   e2e_record_frequency [from [to]]      its rough frequency in Hz (sox)
#   e2e_listen SECONDS [timeout]          wait for SECONDS more audio, print its peak
#   e2e_wait_for_sound [timeout] [level] [from]
#                                         wait until audio after from (s; default now) peaks above level (0.1)
#   e2e_wait_for_silence [seconds] [timeout] [level]
#                                         wait until the last seconds stay under level (0.01)
# Clipboard
#   e2e_clipboard                         the text on the clipboard (xclip)
#   e2e_clear_clipboard                   empty it
# Checks
#   e2e_fail MESSAGE                      fail the test
#   e2e_assert_eq ACTUAL EXPECTED WHAT
#   e2e_assert_ge / e2e_assert_le A B WHAT   numeric (decimals allowed)

if [[ -n ${_E2E_LIB_LOADED:-} ]]; then return 0; fi
_E2E_LIB_LOADED=1

# E2E_FAKE_NOW="YYYY-MM-DD HH:MM:SS" (local time): the test runs as if it
# had been started at that moment, so that a test which only holds on some
# days (a weekday, a holiday, the year's end, near midnight) fails whenever
# it is run. The clock (clock_launch puts E2E_FAKED before it; a test that
# starts it otherwise does the same) and the test's `date` read a wall clock
# moved by one fixed offset, E2E_FAKE_OFFSET seconds (libfaketime); the boot
# and monotonic clocks stay the kernel's, and so does everything else (the X
# server, the window manager, the test's own timeouts). A test that fakes
# the clock's time itself still does: its own settings come after.
# e2e_libfaketime: prints the path of libfaketime for LD_PRELOAD; the test
# fails (and so ends the test, under errexit) when it is not installed.
e2e_libfaketime() {
  local found
  found=$(find /usr/lib -name libfaketime.so.1 -print -quit 2>/dev/null)
  [[ -n $found ]] || { echo "[e2e] FAIL: libfaketime is not installed (tools/deps.sh)" >&2; return 1; }
  echo "$found"
}

E2E_FAKED=()
E2E_FAKE_OFFSET=0
if [[ -n ${E2E_FAKE_NOW:-} ]]; then
  _e2e_faketime=$(e2e_libfaketime) || exit 1
  E2E_FAKE_OFFSET=$(($(date -d "$E2E_FAKE_NOW" +%s) - $(date +%s)))
  echo "[e2e] the wall clock is faked: the test starts at $E2E_FAKE_NOW (offset ${E2E_FAKE_OFFSET} s)"
  E2E_FAKED=(env LD_PRELOAD="$_e2e_faketime" FAKETIME="$(printf '%+d' "$E2E_FAKE_OFFSET")"
    FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
  date() { "${E2E_FAKED[@]}" date "$@"; }
  # libfaketime keeps a semaphore and shared memory per faked process, named
  # by its pid, and leaves them behind when the process is killed; a later
  # process of the same pid, of another user, then cannot start. Those of
  # processes that are gone are removed.
  for _e2e_shm in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
    [[ -e $_e2e_shm ]] || continue
    kill -0 "${_e2e_shm##*_}" 2>/dev/null || rm -f "$_e2e_shm"
  done
fi
set -eEuo pipefail
# A command that fails outside a condition ends the script: say which one.
trap 'printf "[e2e] FAIL: \"%s\" failed (status %d) at %s line %d\n" "$BASH_COMMAND" "$?" "${BASH_SOURCE[0]##*/}" "$LINENO" >&2' ERR

E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
CLOCK_SOURCE_DIR=${CLOCK_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
export CLOCK_SOURCE_DIR
E2E_RATE=22050            # recording: signed 16-bit mono at this rate
E2E_SINK=e2e
E2E_TMP=""
E2E_LAST_PID=""
_E2E_PIDS=()              # daemons and programs, stopped in reverse order
_E2E_RECORD_PID=""
_E2E_STARTED=0

# ---- messages and checks -----------------------------------------------------

e2e_log() { printf '[e2e %s] %s\n' "$(date +%T)" "$*" >&2; }

e2e_fail() {
  printf '[e2e] FAIL: %s\n' "$*" >&2
  exit 1
}

e2e_assert_eq() {
  [[ $1 == "$2" ]] || e2e_fail "$3: got '$1', expected '$2'"
}

_e2e_num_cmp() { awk -v a="$1" -v b="$3" "BEGIN { exit !(a $2 b) }"; }
e2e_assert_ge() { _e2e_num_cmp "$1" '>=' "$2" || e2e_fail "$3: $1 is not >= $2"; }
e2e_assert_le() { _e2e_num_cmp "$1" '<=' "$2" || e2e_fail "$3: $1 is not <= $2"; }

_e2e_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      e2e_fail "'$tool' is not installed (run tools/deps.sh)"
  done
}

# e2e_poll TIMEOUT WHAT CMD...: runs CMD every 0.1 s until it succeeds.
e2e_poll() {
  local timeout=$1 what=$2
  shift 2
  local deadline=$((${EPOCHREALTIME//[.,]/} + ${timeout%.*} * 1000000))
  while ! "$@"; do
    ((${EPOCHREALTIME//[.,]/} < deadline)) ||
      e2e_fail "timed out after ${timeout}s waiting for $what"
    sleep 0.1
  done
}

# e2e_start_accessibility: the session's accessibility bus (at-spi2-core),
# after e2e_start; the Qt programs started from then on speak on it, and
# python3-pyatspi reads it.
e2e_start_accessibility() {
  [[ -x /usr/libexec/at-spi-bus-launcher ]] || e2e_fail "at-spi2-core is not installed (run tools/deps.sh)"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is not installed (run tools/deps.sh)"
  _e2e_tied /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
  _e2e_track $!
  e2e_poll 15 "the accessibility bus" _e2e_a11y_bus
  unset NO_AT_BRIDGE
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
_e2e_a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# ---- start and clean-up ------------------------------------------------------

_e2e_track() { _E2E_PIDS+=("$1"); }

# _e2e_tied CMD... &: runs CMD (as the background job itself, so $! is its
# pid) tied to the test's shell: it gets SIGTERM when that shell dies, even
# killed outright (a CTest timeout) before its clean-up could run.
_e2e_tied() { exec setpriv --pdeathsig TERM "$@"; }

_e2e_kill() {
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || return 0
  # programs from e2e_launch lead their own process group: end their children too
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 30; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}

_e2e_save_artifacts() {
  [[ -n ${E2E_ARTIFACTS:-} && -n $E2E_TMP ]] || return 0
  mkdir -p "$E2E_ARTIFACTS" || return 0
  if [[ -n ${DISPLAY:-} ]]; then
    import -silent -window root "$E2E_ARTIFACTS/failure.png" 2>/dev/null || true
  fi
  cp "$E2E_TMP"/*.log "$E2E_ARTIFACTS/" 2>/dev/null || true
  if [[ -f $E2E_TMP/record.raw ]]; then
    sox -t raw -r "$E2E_RATE" -e signed -b 16 -c 1 "$E2E_TMP/record.raw" \
      "$E2E_ARTIFACTS/record.wav" 2>/dev/null || true
  fi
  e2e_log "screenshot and logs left in $E2E_ARTIFACTS"
}

_e2e_cleanup() {
  local status=$? i
  trap - EXIT INT TERM ERR
  set +e
  ((status == 0)) || _e2e_save_artifacts
  for ((i = ${#_E2E_PIDS[@]} - 1; i >= 0; i--)); do
    _e2e_kill "${_E2E_PIDS[i]}"
  done
  wait 2>/dev/null
  for i in "${_E2E_MOUNTS[@]}"; do umount -l "$i" 2>/dev/null; done
  [[ -n $E2E_TMP && -d $E2E_TMP ]] && rm -rf "$E2E_TMP"
  exit "$status"
}

# e2e_tmpfs DIR SIZE: a small tmpfs of SIZE (256k) mounted at DIR, made
# first, for a full disk; unmounted at the end. Where mounting is not
# allowed (not root) the test says so and is skipped (exit 77).
_E2E_MOUNTS=()
e2e_tmpfs() {
  mkdir -p "$1"
  if ! mount -t tmpfs -o "size=$2,mode=0700" tmpfs "$1" 2>"$E2E_TMP/mount.log"; then
    echo "SKIPPED: cannot mount a tmpfs for the full disk ($(cat "$E2E_TMP/mount.log")); run as root, as CI does"
    exit 77
  fi
  _E2E_MOUNTS+=("$1")
}

# e2e_fill DIR: fills the disk DIR is on to the last byte; e2e_unfill DIR
# gives the room back.
e2e_fill() {
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
  dd if=/dev/zero of="$1/filler2" bs=1 2>/dev/null || true
}
e2e_unfill() { rm -f "$1/filler" "$1/filler2"; }

_e2e_socket_ready() { [[ -S $1 ]]; }
_e2e_file_nonempty() { [[ -s $1 ]]; }
_e2e_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
_e2e_x_ready() { xdpyinfo >/dev/null 2>&1; }
_e2e_pulse_ready() { pactl info >/dev/null 2>&1; }

# e2e_start [--wm] [--tray] [--taskbar] [--sound] [--monitors LIST] [--wayland | --wayland-only]
#   --wm        openbox manages the windows
#   --tray      trayer: a tray host in a panel at the bottom right of the
#               primary monitor that reserves its strip of the work area
#   --taskbar   tint2 (with openbox): a task bar along the top of the screen
#   --sound     a private PulseAudio server with a null sink
#   --monitors  "NAME=WxH+X+Y ..." RandR monitors on the screen, made before
#               the window manager and panels start; a leading * marks the
#               primary (the screen is $E2E_SCREEN: make it hold them all)
#   --wayland   weston (headless) with XWayland instead of Xvfb: DISPLAY is
#               XWayland's, WAYLAND_DISPLAY weston's, QT_QPA_PLATFORM unset;
#               weston is the window manager, so --wm, --tray, --taskbar
#               and --monitors do not go with it
#   --wayland-only  weston without any X server: DISPLAY unset,
#               QT_QPA_PLATFORM unset (X tools do not work then)
e2e_start() {
  local wm=0 tray=0 taskbar=0 sound=0 wayland=0 xwayland=1 monitors="" monitor
  while (($#)); do
    case $1 in
      --wm) wm=1 ;;
      --tray) tray=1 ;;
      --taskbar) taskbar=1 wm=1 ;;
      --sound) sound=1 ;;
      --wayland) wayland=1 ;;
      --wayland-only) wayland=1 xwayland=0 ;;
      --monitors)
        (($# >= 2)) || e2e_fail "e2e_start: --monitors needs a list"
        monitors=$2
        shift
        ;;
      *) e2e_fail "e2e_start: unknown option $1" ;;
    esac
    shift
  done
  ((_E2E_STARTED == 0)) || e2e_fail "e2e_start called twice"
  _E2E_STARTED=1
  if ((wayland)) && { ((wm || tray || taskbar)) || [[ -n $monitors ]]; }; then
    e2e_fail "e2e_start: --wayland has weston for the desktop; it takes no --wm, --tray, --taskbar or --monitors"
  fi
  _e2e_need xdotool xwininfo xprop xdpyinfo import convert dbus-daemon
  if ((wayland)); then _e2e_need weston weston-debug weston-screenshooter; else _e2e_need Xvfb; fi
  ((wayland == 0 || xwayland == 0)) || _e2e_need Xwayland
  ((wm == 0)) || _e2e_need openbox
  ((tray == 0)) || _e2e_need trayer
  ((taskbar == 0)) || _e2e_need tint2
  [[ -z $monitors ]] || _e2e_need xrandr
  ((sound == 0)) || _e2e_need pulseaudio pactl paplay parec sox

  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
  trap _e2e_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  # A private home and runtime folder: nothing of the user's desktop leaks in.
  mkdir -p "$E2E_TMP/home" "$E2E_TMP/run"
  chmod 700 "$E2E_TMP/run"
  export HOME=$E2E_TMP/home XDG_RUNTIME_DIR=$E2E_TMP/run
  export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE SESSION_MANAGER
  export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
  export NO_AT_BRIDGE=1 QT_ACCESSIBILITY=0

  # A private session bus. Without it, D-Bus clients would start a bus of
  # their own that outlives the test; and as no StatusNotifier watcher runs
  # on it, Qt's tray icon takes the XEmbed path into the tray host.
  _e2e_tied dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$E2E_TMP/run/bus" >"$E2E_TMP/dbus.log" 2>&1 &
  _e2e_track $!
  e2e_poll 10 "the session bus" _e2e_socket_ready "$E2E_TMP/run/bus"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/run/bus"
  # No system bus: a timed shutdown in a test never reaches the machine's
  # login manager. A test that wants one starts its own (e2e_system_bus).
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_TMP/run/no-system-bus"

  if ((wayland)); then
    _e2e_start_weston "$xwayland"
  else
    # The X screen, on the first free display (Xvfb picks and reports it).
    _e2e_tied Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -dpi 96 -nolisten tcp -noreset \
      3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    _e2e_track $!
    e2e_poll 15 "Xvfb to report its display" _e2e_file_nonempty "$E2E_TMP/display"
    DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    export DISPLAY
    e2e_poll 15 "the X server on $DISPLAY" _e2e_x_ready
    e2e_log "screen $DISPLAY ($E2E_SCREEN)"
  fi

  for monitor in $monitors; do
    if [[ $monitor == \** ]]; then
      e2e_set_monitor --primary "${monitor%%=*}" "${monitor#*=}"
    else
      e2e_set_monitor "${monitor%%=*}" "${monitor#*=}"
    fi
  done

  if ((wm)); then
    _e2e_tied openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    _e2e_track $!
    e2e_poll 15 "openbox to manage the screen" _e2e_wm_ready
  fi

  if ((taskbar)); then
    _e2e_start_taskbar
  fi

  if ((tray)); then
    e2e_start_tray
  fi

  if ((sound)); then
    _e2e_start_sound
  fi
}

# e2e_start_tray: trayer, a panel at the bottom right of the primary monitor
# that reserves its strip of the work area, as e2e_start --tray starts it
# (or later, as a panel that comes after the programs of a login); waits
# until it holds the system tray. E2E_TRAY_PID is its process.
e2e_start_tray() {
  _e2e_tied trayer --edge bottom --align right --monitor primary --SetDockType true --SetPartialStrut true \
    --widthtype request --height 24 --iconspacing 2 --transparent false \
    --tint 0xd4d0c8 >"$E2E_TMP/trayer.log" 2>&1 &
  E2E_TRAY_PID=$!
  _e2e_track $!
  e2e_poll 15 "the tray host to take the system tray" _e2e_tray_ready
}

# weston on its headless back end, drawing with pixman (so that its
# screenshots show the windows), with the debug protocol on (its scene graph
# says where it shows each window) and XWayland for X clients. weston leads
# a process group of its own with XWayland and its shell clients in it, so
# the clean-up stops them all. _e2e_start_weston 0 starts it without
# XWayland, for a session without X.
_e2e_start_weston() {
  local size=${E2E_SCREEN%x*} socket=wayland-e2e with_x=${1:-1} x_option=--xwayland
  ((with_x)) || x_option=""
  # shellcheck disable=SC2086 # x_option is one word or none
  _e2e_tied setsid weston --backend=headless-backend.so --use-pixman --no-config --debug $x_option \
    --socket="$socket" --width="${size%x*}" --height="${size#*x}" \
    --logger-scopes=log,xwm-wm-x11 --log="$E2E_TMP/weston.log" \
    >"$E2E_TMP/weston-out.log" 2>&1 </dev/null &
  _e2e_track $!
  e2e_poll 15 "weston's socket" _e2e_socket_ready "$XDG_RUNTIME_DIR/$socket"
  if ((!with_x)); then
    unset DISPLAY QT_QPA_PLATFORM
    export WAYLAND_DISPLAY=$socket
    e2e_log "weston $WAYLAND_DISPLAY ($size) without X"
    return
  fi
  e2e_poll 15 "weston to open XWayland's display" \
    _e2e_grep_file "$E2E_TMP/weston.log" 'xserver listening on display :[0-9]+'
  DISPLAY=$(grep -oE 'xserver listening on display :[0-9]+' "$E2E_TMP/weston.log" | head -n1 | grep -oE ':[0-9]+$')
  export DISPLAY WAYLAND_DISPLAY=$socket
  # The program is to find its way to X by itself.
  unset QT_QPA_PLATFORM
  # weston starts XWayland at the first X client's knock.
  e2e_poll 15 "XWayland on $DISPLAY" _e2e_x_ready
  e2e_log "weston $WAYLAND_DISPLAY ($size) with XWayland on $DISPLAY"
}

# tint2 with a task bar only, along the top, in flat colours of its own:
# a task button is #5070A0 (#A05030 for the active window's), the panel
# around the buttons #303030.
_e2e_start_taskbar() {
  mkdir -p "$XDG_CONFIG_HOME/tint2"
  cat >"$XDG_CONFIG_HOME/tint2/tint2rc" <<'TINT2'
# backgrounds: 1 the panel, 2 a task button, 3 the active window's button
rounded = 0
border_width = 0
background_color = #303030 100
border_color = #303030 100
rounded = 0
border_width = 0
background_color = #5070a0 100
border_color = #5070a0 100
rounded = 0
border_width = 0
background_color = #a05030 100
border_color = #a05030 100
panel_items = T
panel_size = 100% 30
panel_margin = 0 0
panel_padding = 2 2 2
panel_background_id = 1
panel_position = top center horizontal
panel_layer = top
panel_monitor = all
panel_dock = 0
wm_menu = 0
strut_policy = follow_size
panel_window_name = tint2
disable_transparency = 1
mouse_effects = 0
autohide = 0
taskbar_mode = single_desktop
taskbar_name = 0
taskbar_hide_if_empty = 0
taskbar_background_id = 0
taskbar_active_background_id = 0
task_text = 1
task_icon = 1
task_tooltip = 0
task_maximum_size = 150 26
task_padding = 4 2 4
task_background_id = 2
task_active_background_id = 3
task_urgent_background_id = 2
task_iconified_background_id = 2
urgent_nb_of_blink = 0
task_font_color = #ffffff 100
TINT2
  _e2e_tied tint2 -c "$XDG_CONFIG_HOME/tint2/tint2rc" >"$E2E_TMP/tint2.log" 2>&1 &
  _e2e_track $!
  e2e_poll 15 "the task bar to reserve its strip" _e2e_taskbar_ready
}

_e2e_start_sound() {
  local sock=$E2E_TMP/run/pulse-native
  # Runs as root too (it warns and goes on). No configuration file: just a
  # null sink, made the default, and the local socket.
  _e2e_tied pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 \
    --disallow-exit=yes --realtime=no --high-priority=no --log-target=stderr \
    -L "module-null-sink sink_name=$E2E_SINK rate=44100" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$sock" \
    >"$E2E_TMP/pulseaudio.log" 2>&1 &
  _e2e_track $!
  export PULSE_SERVER="unix:$sock" PULSE_SINK=$E2E_SINK
  e2e_poll 15 "the sound server" _e2e_pulse_ready
  pactl set-default-sink "$E2E_SINK"
  pactl info | grep -q "^Default Sink: $E2E_SINK\$" ||
    e2e_fail "the null sink is not the default sink"
  e2e_log "sound server $PULSE_SERVER, sink $E2E_SINK"
}

# e2e_launch [--name NAME] CMD...: starts CMD in the background in its own
# process group, output into $E2E_TMP/NAME.log; sets E2E_LAST_PID (call it
# directly, not in $(...), so the harness can stop it at the end); tied to
# the test's shell like the servers.
e2e_launch() {
  local name
  if [[ ${1:-} == --name ]]; then
    name=$2
    shift 2
  else
    name=$(basename "$1")
  fi
  [[ -n $E2E_TMP ]] || e2e_fail "e2e_launch before e2e_start"
  _e2e_tied setsid "$@" >"$E2E_TMP/$name.log" 2>&1 </dev/null &
  E2E_LAST_PID=$!
  _e2e_track "$E2E_LAST_PID"
  e2e_log "started $name (pid $E2E_LAST_PID)"
}

e2e_log_file() { printf '%s/%s.log\n' "$E2E_TMP" "$1"; }

# e2e_system_bus: a bus of the test's own stands for the system bus, for
# stand-ins of the system's services (python3-dbusmock); programs started
# afterwards find it through DBUS_SYSTEM_BUS_ADDRESS.
e2e_system_bus() {
  [[ -n $E2E_TMP ]] || e2e_fail "e2e_system_bus before e2e_start"
  local socket=$E2E_TMP/run/system_bus
  _e2e_tied dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" \
    >"$E2E_TMP/system-bus.log" 2>&1 &
  _e2e_track $!
  e2e_poll 10 "the private system bus" _e2e_socket_ready "$socket"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$socket"
  e2e_log "system bus $DBUS_SYSTEM_BUS_ADDRESS"
}

e2e_alive() { kill -0 "$1" 2>/dev/null; }

e2e_stop() { _e2e_kill "$1"; }

_e2e_gone() { ! kill -0 "$1" 2>/dev/null; }
e2e_wait_exit() { e2e_poll "${2:-$E2E_TIMEOUT}" "process $1 to end" _e2e_gone "$1"; }

_e2e_grep_file() { [[ -f $1 ]] && grep -qE -- "$2" "$1"; }
e2e_wait_output() {
  e2e_poll "${3:-$E2E_TIMEOUT}" "a line matching '$2' in $(basename "$1")" \
    _e2e_grep_file "$1" "$2"
}

# ---- windows -----------------------------------------------------------------

_e2e_found=""

# Tray icons are mapped windows of their program too (with its class and
# pid); they carry _XEMBED_INFO, top-level windows do not.
# The first window read that is not an icon docked in the tray (Qt gives
# every window _XEMBED_INFO, so that property alone does not tell).
_e2e_first_toplevel() {
  local w docked
  docked=" $(e2e_tray_icons | tr '\n' ' ') "
  while read -r w; do
    if [[ $docked != *" $w "* ]]; then
      printf '%s\n' "$w"
      return
    fi
  done
}

_e2e_find_window() {
  _e2e_found=$(xdotool search --onlyvisible --name --class --classname -- "$1" 2>/dev/null |
    _e2e_first_toplevel) || true
  [[ -n $_e2e_found ]]
}

e2e_wait_window() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "a window matching '$1'" _e2e_find_window "$1"
  printf '%s\n' "$_e2e_found"
}

_e2e_unmapped() {
  local state
  state=$(xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}') || true
  [[ $state != IsViewable ]]
}
e2e_wait_window_gone() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "window $1 to disappear" _e2e_unmapped "$1"
}

e2e_windows_of_pid() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }

_e2e_find_pid_window() {
  _e2e_found=$(e2e_windows_of_pid "$1" | _e2e_first_toplevel)
  [[ -n $_e2e_found ]]
}
e2e_window_by_pid() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "a window of process $1" _e2e_find_pid_window "$1"
  printf '%s\n' "$_e2e_found"
}

e2e_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2}
    END { if (w == "") exit 1; print x, y, w, h }'
}

e2e_window_name() { xdotool getwindowname "$1"; }

e2e_activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

e2e_active_window() { xdotool getactivewindow; }

e2e_stacked_above() {
  local order a=-1 b=-1 i=0 w
  order=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# *//p' | tr -d ',') || return 1
  for w in $order; do # bottom to top
    (($((w)) == $1)) && a=$i
    (($((w)) == $2)) && b=$i
    ((++i))
  done
  ((a >= 0 && b >= 0 && a > b))
}

e2e_screen_size() { xdotool getdisplaygeometry; }

e2e_workarea() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | awk '{print $1, $2, $3, $4}')
  if [[ -n $area ]]; then
    printf '%s\n' "$area"
  else
    printf '0 0 %s\n' "$(e2e_screen_size)"
  fi
}

# ---- monitors ----------------------------------------------------------------

# e2e_set_monitor [--primary] NAME WxH+X+Y: a RandR 1.5 monitor on the one X
# screen, as a second display would make one. The primary takes the screen's
# one output: while the output is in no monitor, the server adds a monitor
# of its own that spans the whole screen beside them.
e2e_set_monitor() {
  local primary="" output=none name geom w h x y
  if [[ $1 == --primary ]]; then
    primary="*"
    output=$(xrandr | awk '/ connected/ { print $1; exit }')
    [[ -n $output ]] || e2e_fail "the X server names no connected output"
    shift
  fi
  name=${1#\*} geom=$2
  [[ $geom =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] ||
    e2e_fail "e2e_set_monitor: '$geom' is not WxH+X+Y"
  read -r w h x y <<<"${BASH_REMATCH[*]:1}"
  # millimetres at 96 dots an inch
  xrandr --setmonitor "$primary$name" \
    "$w/$(((w * 254 + 480) / 960))x$h/$(((h * 254 + 480) / 960))+$x+$y" "$output" >/dev/null
  _e2e_has_monitor "$name" || e2e_fail "the X server did not take the monitor $name ($(e2e_monitors | tr '\n' ';'))"
  e2e_log "monitor ${primary}$name ${w}x$h+$x+$y"
}

e2e_del_monitor() {
  xrandr --delmonitor "$1"
  e2e_log "monitor $1 removed"
}

# One line per monitor: "NAME x y w h primary|other".
e2e_monitors() {
  xrandr --listmonitors | awk 'NR > 1 {
      name = $2; sub(/^\+/, "", name); primary = (name ~ /^\*/) ? "primary" : "other"; sub(/^\*/, "", name)
      split($3, g, /[\/x+]/); print name, g[5], g[6], g[1], g[3], primary }'
}

_e2e_has_monitor() { e2e_monitors | awk -v n="$1" '$1 == n { found = 1 } END { exit !found }'; }

# ---- screen contents ---------------------------------------------------------

e2e_shot() {
  local file=$1
  if (($# == 5)); then
    import -silent -window root -crop "${4}x${5}+${2}+${3}" +repage "$file"
  else
    import -silent -window root "$file"
  fi
}

e2e_pixel() {
  import -silent -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr -d '#' | tr 'a-f' 'A-F'
}

e2e_color_near() {
  local a=$1 b=$2 tol=${3:-0} i d
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    ((d < 0)) && d=$((-d))
    ((d <= tol)) || return 1
  done
}

_e2e_pixel_is() {
  _e2e_found=$(e2e_pixel "$1" "$2")
  e2e_color_near "$_e2e_found" "$3" "$4"
}
e2e_wait_pixel() {
  local tol=${4:-0}
  e2e_poll "${5:-$E2E_TIMEOUT}" "pixel ($1,$2) to become $3 (±$tol)" \
    _e2e_pixel_is "$1" "$2" "$3" "$tol"
}

e2e_region_hash() {
  import -silent -window root -crop "${3}x${4}+${1}+${2}" +repage -depth 8 rgb:- |
    md5sum | cut -d' ' -f1
}

_e2e_region_changed() { [[ $(e2e_region_hash "$1" "$2" "$3" "$4") != "$5" ]]; }
e2e_wait_pixel_change() {
  local before
  before=$(e2e_region_hash "$1" "$2" "$3" "$4")
  e2e_poll "${5:-$E2E_TIMEOUT}" "region ${3}x${4}+${1}+${2} to change" \
    _e2e_region_changed "$1" "$2" "$3" "$4" "$before"
}

# ---- input -------------------------------------------------------------------

# Moves the pointer and waits until it is there. (xdotool's --sync waits for
# a motion, which never comes when the pointer already is at that place.)
_e2e_pointer_to() {
  # shellcheck disable=SC2034 # set by the eval with X and Y
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell 2>/dev/null)"
  [[ ${X:-} == "$1" && ${Y:-} == "$2" ]] || xdotool mousemove --sync "$1" "$2"
}

e2e_move() { _e2e_pointer_to "$1" "$2"; }

e2e_click() {
  _e2e_pointer_to "$1" "$2"
  xdotool click "${3:-1}"
}

e2e_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 button=${5:-1} i steps=8
  _e2e_pointer_to "$x1" "$y1"
  xdotool mousedown "$button"
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --sync $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
  done
  xdotool mouseup "$button"
}

e2e_type() { xdotool type --delay 40 -- "$1"; }

e2e_key() { xdotool key --delay 40 -- "$@"; }

# ---- clipboard ---------------------------------------------------------------

e2e_clipboard() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
# xclip stays to hold the empty text until another program takes the
# clipboard (or the X server ends).
e2e_clear_clipboard() { xclip -selection clipboard -i /dev/null >/dev/null 2>&1; }

# ---- tray --------------------------------------------------------------------

# The tray host owns the _NET_SYSTEM_TRAY_S0 selection through a window of
# its own; the icons it docks become children of its panel window.
e2e_tray_window() {
  local w
  for w in $(xdotool search --class '^trayer$' 2>/dev/null || true); do
    if [[ $(xdotool getwindowname "$w" 2>/dev/null) == panel ]]; then
      printf '%s\n' "$w"
      return
    fi
  done
}

_e2e_tray_ready() {
  # trayer creates its manager window once it owns the tray selection
  [[ $(xdotool search --name '^trayer$' 2>/dev/null | wc -l) -ge 2 ]]
}

# Prints the ids of the docked icon windows (XEmbed clients: they carry
# _XEMBED_INFO), nearest to the panel first.
e2e_tray_icons() {
  local panel w
  panel=$(e2e_tray_window)
  [[ -n $panel ]] || return 0
  for w in $(xwininfo -children -id "$panel" 2>/dev/null | _e2e_tree_ids); do
    _e2e_docked_in "$w"
  done
}

# (a window without children gives none)
_e2e_tree_ids() { { grep -o '^ *0x[0-9a-f]*' || true; } | tr -d ' '; }

_e2e_docked_in() {
  local w
  if xprop -id "$1" _XEMBED_INFO 2>/dev/null | grep -q '='; then
    printf '%s\n' "$(($1))"
    return
  fi
  for w in $(xwininfo -children -id "$1" 2>/dev/null | _e2e_tree_ids); do
    _e2e_docked_in "$w"
  done
}

_e2e_find_tray_icon() {
  _e2e_found=$(e2e_tray_icons | tail -n1)
  [[ -n $_e2e_found ]] && [[ $(xwininfo -id "$_e2e_found" | awk '/Map State:/ {print $3}') == IsViewable ]]
}
e2e_wait_tray_icon() {
  e2e_poll "${1:-$E2E_TIMEOUT}" "an icon to dock in the tray" _e2e_find_tray_icon
  printf '%s\n' "$_e2e_found"
}

# ---- task bar ----------------------------------------------------------------

e2e_taskbar_window() { { xdotool search --classname '^tint2$' 2>/dev/null || true; } | head -n1; }

_e2e_taskbar_ready() {
  local w
  w=$(e2e_taskbar_window)
  [[ -n $w ]] && xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q '='
}

# The count of pixels in tint2's panel that have a task button's colour
# (either the plain one or the active window's): 0 when it shows no button.
e2e_taskbar_buttons() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$(e2e_taskbar_window)")
  import -silent -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    grep -ciE '#(5070A0|A05030)' || true
}

# ---- compositor ----------------------------------------------------------------

# "x y w h" of each window weston shows in its client layers, from its scene
# graph (weston-debug, with e2e_start --wayland or --wayland-only). For an X
# window the size is that of the part weston takes as opaque: the window's
# own pixels, one pixel of margin taken off each side; its shadow and frame
# lie outside it. A Wayland client's opaque surface is its window.
e2e_compositor_views() {
  weston-debug scene-graph 2>/dev/null | awk '
    /^\tView / { client = ($0 !~ /panel for output|background for output/) }
    client && /position: \(/ {
      gsub(/[][(),:>-]/, " "); # "position  x1 y1  x2 y2"
      px = $2; py = $3; pw = $4 - $2; ph = $5 - $3 }
    # a Wayland client: its surface is the window
    client && /\[fully opaque\]/ { print px, py, pw, ph }
    # an X window in its frame: the opaque part less a pixel of margin
    client && /\[opaque: \(/ {
      gsub(/[][(),:>-]/, " "); # "opaque  x1 y1  x2 y2"
      print $2 + 1, $3 + 1, $4 - $2 - 2, $5 - $3 - 2 }'
}

# weston-screenshooter writes its picture into the folder it runs in.
e2e_compositor_shot() {
  local dir shot
  dir=$(mktemp -d "$E2E_TMP/shot.XXXXXX")
  (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || e2e_fail "weston-screenshooter failed"
  shot=$(find "$dir" -name '*.png' | head -n1)
  [[ -n $shot ]] || e2e_fail "weston-screenshooter wrote no picture"
  mv "$shot" "$1"
  rm -rf "$dir"
}

# ---- sound -------------------------------------------------------------------

e2e_play() { paplay -d "$E2E_SINK" "$1"; }

_e2e_record_bytes() { stat -c %s "$E2E_TMP/record.raw" 2>/dev/null || echo 0; }

e2e_record_start() {
  [[ -n ${PULSE_SERVER:-} ]] || e2e_fail "e2e_record_start needs e2e_start --sound"
  [[ -z $_E2E_RECORD_PID ]] || e2e_fail "already recording"
  : >"$E2E_TMP/record.raw"
  _e2e_tied parec -d "$E2E_SINK.monitor" --raw --format=s16le --rate="$E2E_RATE" --channels=1 \
    --latency-msec=50 >"$E2E_TMP/record.raw" 2>"$E2E_TMP/parec.log" &
  _E2E_RECORD_PID=$!
  _e2e_track "$_E2E_RECORD_PID"
  e2e_poll 10 "the recording to start" _e2e_file_nonempty "$E2E_TMP/record.raw"
}

e2e_record_stop() {
  [[ -n $_E2E_RECORD_PID ]] || return 0
  _e2e_kill "$_E2E_RECORD_PID"
  _E2E_RECORD_PID=""
}

e2e_record_seconds() {
  awk -v b="$(_e2e_record_bytes)" -v r="$E2E_RATE" 'BEGIN { printf "%.3f\n", b / 2 / r }'
}

# _e2e_record_stat FROM TO: sox's statistics of the recording between two
# points, in seconds (TO empty: all of it so far); nothing when that stretch
# holds no whole sample.
_e2e_record_stat() {
  local bytes from to
  bytes=$(_e2e_record_bytes)
  from=$(awk -v s="${1:-0}" -v r="$E2E_RATE" 'BEGIN { printf "%d", s * r * 2 }')
  to=$(awk -v s="${2:-}" -v r="$E2E_RATE" -v b="$bytes" \
    'BEGIN { if (s == "") print b; else printf "%d", s * r * 2 }')
  ((to <= bytes)) || to=$bytes
  from=$((from & ~1))
  to=$((to & ~1))
  ((to - from >= 2)) || return 0
  # dd reads exactly that stretch (a tail|head pipe would break on SIGPIPE)
  dd if="$E2E_TMP/record.raw" iflag=skip_bytes,count_bytes skip="$from" \
    count=$((to - from)) bs=65536 status=none |
    sox -t raw -r "$E2E_RATE" -e signed -b 16 -c 1 - -n stat 2>&1
}

# e2e_record_peak [from [to]]: peak level (0..1) between two points of the
# recording, in seconds (default: all of it so far).
e2e_record_peak() {
  _e2e_record_stat "${1:-0}" "${2:-}" |
    awk 'function abs(v) { return v < 0 ? -v : v }
         /Maximum amplitude/ {hi = abs($3)} /Minimum amplitude/ {lo = abs($3)}
         END { printf "%.4f\n", (hi > lo ? hi : lo) }'
}

# e2e_record_frequency [from [to]]: the rough frequency (Hz, sox's estimate
# from zero crossings) between two points of the recording, in seconds.
e2e_record_frequency() {
  local f
  f=$(_e2e_record_stat "${1:-0}" "${2:-}" | awk '/Rough +frequency/ { print $3 }')
  echo "${f:-0}"
}

_e2e_recorded_until() { _e2e_num_cmp "$(e2e_record_seconds)" '>=' "$1"; }

# e2e_listen SECONDS [timeout]: waits until SECONDS more audio have been
# recorded and prints the peak of that stretch.
e2e_listen() {
  [[ -n $_E2E_RECORD_PID ]] || e2e_fail "e2e_listen needs e2e_record_start"
  local from until
  from=$(e2e_record_seconds)
  until=$(awk -v a="$from" -v b="$1" 'BEGIN { print a + b }')
  e2e_poll "${2:-$E2E_TIMEOUT}" "$1 s of recorded audio" _e2e_recorded_until "$until"
  e2e_record_peak "$from" "$until"
}

_e2e_loud_since() {
  _e2e_found=$(e2e_record_peak "$1")
  _e2e_num_cmp "$_e2e_found" '>=' "$2"
}
# e2e_wait_for_sound [timeout] [level] [from]: waits until the recording
# after FROM seconds (default: from now on) peaks above LEVEL; prints the
# peak. An earlier FROM catches a sound that may have begun before the call.
e2e_wait_for_sound() {
  [[ -n $_E2E_RECORD_PID ]] || e2e_fail "e2e_wait_for_sound needs e2e_record_start"
  local timeout=${1:-$E2E_TIMEOUT} level=${2:-0.1} from=${3:-}
  [[ -n $from ]] || from=$(e2e_record_seconds)
  e2e_poll "$timeout" "a sound above level $level in the sink after ${from}s of recording" \
    _e2e_loud_since "$from" "$level"
  printf '%s\n' "$_e2e_found"
}

_e2e_quiet_for() {
  local now
  now=$(e2e_record_seconds)
  _e2e_num_cmp "$now" '>=' "$(awk -v a="$3" -v b="$1" 'BEGIN { print a + b }')" || return 1
  _e2e_found=$(e2e_record_peak "$(awk -v a="$now" -v b="$1" 'BEGIN { print a - b }')" "$now")
  _e2e_num_cmp "$_e2e_found" '<' "$2"
}
e2e_wait_for_silence() {
  [[ -n $_E2E_RECORD_PID ]] || e2e_fail "e2e_wait_for_silence needs e2e_record_start"
  local seconds=${1:-0.5} timeout=${2:-$E2E_TIMEOUT} level=${3:-0.01}
  e2e_poll "$timeout" "${seconds}s of silence in the sink" \
    _e2e_quiet_for "$seconds" "$level" "$(e2e_record_seconds)"
}
