# shellcheck shell=bash
# Helpers for the end-to-end tests of the clock program, on top of lib.sh.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"
#   e2e_start --wm --tray
#   clock_launch                  starts $CLOCK_BIN, sets CLOCK_PID, waits for its window
#
# Clock windows
#   clock_visible_windows         ids of the program's mapped top-level windows
#                                 (no tray icon, no menus, no tool tips)
#   clock_wait_face W H X Y       wait until the only visible clock window is
#                                 W x H at X,Y; prints its id
#   clock_wait_no_window          wait until no top-level window of the program is mapped
#   clock_wait_named NAME         id of the program's mapped window titled NAME
# Menus (the popup menu is driven by the keyboard once it is open)
#   clock_open_menu X Y           right click at X,Y; prints the id of the menu that opens
#   clock_open_submenu            press Right on the highlighted item; prints the submenu's id
#   clock_checked_row ID ROWS     row (0-based) of the menu ID that carries the
#                                 check mark, ROWS items in it; fails unless exactly one
#   clock_text_rows ID            "top bottom" of each line of text in menu ID
# Screen
#   clock_grab X Y W H            a region of the screen as PNG on standard output
# Input
#   clock_click_in WIN X Y        click at X,Y inside window WIN
#   clock_drag WIN X Y DX DY      press at X,Y, move by DX,DY in paced steps
#                                 while checking that WIN follows, release
#   clock_wait_at WIN X Y         wait until WIN's top left corner is at X,Y

_CLOCK_LIB_DIR=$(dirname "${BASH_SOURCE[0]}")
source "$_CLOCK_LIB_DIR/lib.sh"

CLOCK_PID=""

clock_launch() {
  [[ -x ${CLOCK_BIN:-} ]] || e2e_fail "CLOCK_BIN does not name the program"
  e2e_launch --name clock "$CLOCK_BIN"
  CLOCK_PID=$E2E_LAST_PID
  e2e_window_by_pid "$CLOCK_PID" >/dev/null
}

# Window type of a window as xprop prints it ("" when it has none).
_clock_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*= *//p'; }

_clock_override() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
}

clock_visible_windows() {
  local w
  for w in $(e2e_windows_of_pid "$CLOCK_PID" | _e2e_first_toplevel_all); do
    _clock_override "$w" && continue
    printf '%s\n' "$w"
  done
}

# Like _e2e_first_toplevel, but every window that is not a docked tray icon.
_e2e_first_toplevel_all() {
  local w docked
  docked=" $(e2e_tray_icons | tr '\n' ' ') "
  while read -r w; do
    [[ $docked == *" $w "* ]] || printf '%s\n' "$w"
  done
}

_clock_face_is() {
  local wins
  wins=$(clock_visible_windows)
  [[ $(wc -w <<<"$wins") -eq 1 ]] || return 1
  [[ $(e2e_geometry "$wins") == "$3 $4 $1 $2" ]] || return 1
  _e2e_found=$wins
}
clock_wait_face() {
  e2e_poll "${5:-$E2E_TIMEOUT}" "the only clock window to be $1x$2 at $3,$4 (now: $(_clock_describe))" \
    _clock_face_is "$@"
  printf '%s\n' "$_e2e_found"
}

_clock_describe() {
  local w out=""
  for w in $(clock_visible_windows); do out+="[$(e2e_geometry "$w")] "; done
  printf '%s\n' "${out:-none}"
}

_clock_no_window() { [[ -z $(clock_visible_windows) ]]; }
clock_wait_no_window() {
  e2e_poll "${1:-$E2E_TIMEOUT}" "every clock window to be hidden" _clock_no_window
}

_clock_find_named() {
  local w
  for w in $(clock_visible_windows); do
    if [[ $(e2e_window_name "$w" 2>/dev/null) == "$1" ]]; then
      _e2e_found=$w
      return 0
    fi
  done
  return 1
}
clock_wait_named() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "a window titled '$1'" _clock_find_named "$1"
  printf '%s\n' "$_e2e_found"
}

# ---- menus -------------------------------------------------------------------

# The program's mapped override-redirect windows that are not tool tips:
# its open menus.
_clock_popups() {
  local w
  for w in $(e2e_windows_of_pid "$CLOCK_PID"); do
    _clock_override "$w" || continue
    [[ $(_clock_type "$w") == *TOOLTIP* ]] && continue
    printf '%s\n' "$w"
  done | sort
}

_clock_new_popup() {
  local w
  for w in $(_clock_popups); do
    [[ " $1 " == *" $w "* ]] && continue
    _e2e_found=$w
    return 0
  done
  return 1
}

_clock_wait_new_popup() {
  e2e_poll "${2:-10}" "$3" _clock_new_popup "$1"
  # A menu is drawn once it is mapped; give its first paint a moment to land.
  e2e_poll 5 "menu $_e2e_found to be drawn" _clock_drawn "$_e2e_found"
  printf '%s\n' "$_e2e_found"
}

# Drawn: its left half is not one flat colour.
_clock_drawn() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$1") || return 1
  [[ $(import -silent -window root -crop "$((w / 2))x${h}+${x}+${y}" +repage \
    -format '%k' info: 2>/dev/null) -gt 2 ]]
}

clock_open_menu() {
  local before
  before=$(_clock_popups | tr '\n' ' ')
  e2e_click "$1" "$2" 3
  _clock_wait_new_popup "$before" 10 "a menu to open on a right click at $1,$2"
}

clock_open_submenu() {
  local before
  before=$(_clock_popups | tr '\n' ' ')
  e2e_key Right
  _clock_wait_new_popup "$before" 10 "a submenu to open"
}

# clock_grab X Y W H: a region of the screen as a PNG on standard output.
clock_grab() { import -silent -window root -crop "${3}x${4}+${1}+${2}" +repage png:-; }

# Count of dark pixels (a check mark, text) in a region of the screen;
# the highlight of the current item is not dark.
_clock_dark_pixels() {
  clock_grab "$@" | convert - -colorspace gray -threshold 25% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

clock_checked_row() {
  local id=$1 rows=$2 x y w h i n checked=() counts=""
  read -r x y w h < <(e2e_geometry "$id")
  for ((i = 0; i < rows; i++)); do
    # the check box sits in the first 24 pixels of each row
    n=$(_clock_dark_pixels "$((x + 2))" "$((y + h * i / rows + 2))" 24 "$((h / rows - 4))")
    counts+="$n "
    ((n >= 5)) && checked+=("$i")
  done
  ((${#checked[@]} == 1)) || e2e_fail "menu $id: expected one checked row, dark pixels per row: $counts"
  printf '%s\n' "${checked[0]}"
}

# Lines of text of a menu window: "top bottom" per line, from a row profile
# of the dark pixels left of the submenu arrows.
clock_text_rows() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$1")
  clock_grab $((x + 2)) $((y + 1)) $((w - 30)) $((h - 2)) |
    convert - -colorspace gray -threshold 25% -scale "1x$((h - 2))!" -depth 16 txt:- |
    awk -F'[,:() ]+' -v top="$((y + 1))" '
      /^[0-9]/ { row = $2; dark = ($3 < 65535) }
      /^[0-9]/ && dark && start == "" { start = row }
      /^[0-9]/ && !dark && start != "" { print top + start, top + row - 1; start = "" }
      END { if (start != "") print top + start, top + row }'
}

# ---- input -------------------------------------------------------------------

clock_click_in() {
  local x y
  read -r x y _ _ < <(e2e_geometry "$1")
  e2e_click $((x + $2)) $((y + $3))
}

_clock_at() { [[ $(e2e_geometry "$1" | cut -d' ' -f1-2) == "$2 $3" ]]; }

# clock_wait_at ID X Y [timeout]: waits until window ID's top left corner is
# at X,Y.
clock_wait_at() {
  e2e_poll "${4:-10}" "window $1 to be at $2,$3" _clock_at "$1" "$2" "$3"
}

# The X server time of the last press the program handled in window ID: Qt
# stamps it as _NET_WM_USER_TIME on the window, or on the helper window that
# _NET_WM_USER_TIME_WINDOW names when the window manager asks for one.
_clock_user_time() {
  local helper
  helper=$(xprop -id "$1" _NET_WM_USER_TIME_WINDOW 2>/dev/null | sed -n 's/.*window id # *//p')
  xprop -id "${helper:-$1}" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.*= *//p'
}
_clock_user_time_moved() { [[ $(_clock_user_time "$1") != "$2" ]]; }

# The clock reads the pointer's screen position while it handles each
# event, as a person's hand is slower than the program; so the pointer
# stays until the press is handled, then goes one step at a time and the
# next step waits until the window has followed.
clock_drag() {
  local win=$1 x=$2 y=$3 dx=$4 dy=$5 steps=${6:-5} wx wy i stamp
  read -r wx wy _ _ < <(e2e_geometry "$win")
  stamp=$(_clock_user_time "$win")
  e2e_move "$x" "$y"
  xdotool mousedown 1
  e2e_poll 5 "window $win to handle the press at $x,$y" _clock_user_time_moved "$win" "$stamp"
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --sync $((x + dx * i / steps)) $((y + dy * i / steps))
    e2e_poll 5 "window $win to follow the pointer to $((wx + dx * i / steps)),$((wy + dy * i / steps))" \
      _clock_at "$win" $((wx + dx * i / steps)) $((wy + dy * i / steps))
  done
  xdotool mouseup 1
}
