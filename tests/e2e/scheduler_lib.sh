# shellcheck shell=bash
# Helpers for the end-to-end tests of the scheduling dialogs, on top of
# lib.sh.
#
#   sched_launch [SECONDS]       copies the program into a folder of its own with
#                                an alarm sound SECONDS long (default 20) and the
#                                usual reminder sound, starts it (CLOCK_PID)
#   sched_menu ROW               right click on the clock, choose the ROW-th item
#                                of the popup menu (1 = the first) with the keyboard
#   sched_stop_menu ROW          the ROW-th item of the submenu "停止操作"
#   sched_dialog TITLE           wait for the window TITLE; prints "id x y"
#   sched_click ID X Y           click at X,Y inside window ID
#   sched_retype ID X Y TEXT     click into a text field at X,Y of window ID,
#                                replace its text by TEXT
#   sched_confirm                wait for a message box "提示" and press OK

_SCHED_LIB_DIR=$(dirname "${BASH_SOURCE[0]}")
source "$_SCHED_LIB_DIR/lib.sh"

CLOCK_PID=""

# Rows of the popup menu, separators not counted.
SCHED_ROW_REMINDER=4
SCHED_ROW_SHUTDOWN=5
SCHED_ROW_ALARM=6
SCHED_ROW_LAUNCH=7
SCHED_ROW_STOP=8

sched_launch() {
  local seconds=${1:-20} dir
  [[ -x ${CLOCK_BIN:-} ]] || e2e_fail "CLOCK_BIN does not name the program"
  dir=$E2E_TMP/app
  mkdir -p "$dir"
  cp "$CLOCK_BIN" "$dir/qingchuan-clock"
  # A steady tone, so that silence before its end can only come from a stop.
  sox -n -r 22050 -c 1 -b 16 "$dir/call.wav" synth "$seconds" sine 660 vol 0.5
  cp "$(dirname "$CLOCK_BIN")/wake.wav" "$dir/wake.wav" 2>/dev/null ||
    cp "$E2E_SOURCE_DIR/assets/wake.wav" "$dir/wake.wav"
  e2e_launch --name clock "$dir/qingchuan-clock"
  CLOCK_PID=$E2E_LAST_PID
  e2e_window_by_pid "$CLOCK_PID" >/dev/null
}

_sched_menu_keys() {
  local rows=$1 keys=() i
  for ((i = 0; i < rows; i++)); do keys+=(Down); done
  printf '%s\n' "${keys[@]}"
}

# The clock window lies at the lower right of the 1024 x 768 screen.
_sched_open_menu() {
  e2e_click 964 708 3
  sleep 0.7 # the menu opens on the release and is drawn
}

sched_menu() {
  _sched_open_menu
  # shellcheck disable=SC2046
  e2e_key $(_sched_menu_keys "$1") Return
}

sched_stop_menu() {
  _sched_open_menu
  # shellcheck disable=SC2046
  e2e_key $(_sched_menu_keys "$SCHED_ROW_STOP") Right
  sleep 0.5
  # The submenu opens with its first item highlighted.
  local keys=() i
  for ((i = 1; i < $1; i++)); do keys+=(Down); done
  e2e_key "${keys[@]}" Return
}

sched_dialog() {
  local id x y
  id=$(e2e_wait_window "^$1\$")
  read -r x y _ _ < <(e2e_geometry "$id")
  printf '%s %s %s\n' "$id" "$x" "$y"
}

sched_click() {
  local x y
  read -r x y _ _ < <(e2e_geometry "$1")
  e2e_click $((x + $2)) $((y + $3))
}

sched_retype() {
  sched_click "$1" "$2" "$3"
  e2e_key ctrl+a BackSpace
  e2e_type "$4"
}

sched_confirm() {
  local box
  box=$(e2e_wait_window '^提示$')
  e2e_activate "$box" || true
  e2e_key Return
  e2e_wait_window_gone "$box" 10
}
