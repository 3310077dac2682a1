# shellcheck shell=bash
# Helpers for the end-to-end tests of the clock program, on top of lib.sh.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"
#   e2e_start --wm --tray
#   clock_launch
#   clock_menu "$CLOCK_ROW_ALARM"
#   dialog=$(clock_wait_named 定时闹钟)
#
# Every wait polls with a deadline and fails saying what it waited for.
#
# Program
#   clock_launch [ALARM_SECONDS]      start it from a folder of its own (CLOCK_PID, CLOCK_DIR;
#                                     CLOCK_SOUNDS: the sounds put beside it)
# Clock windows
#   clock_visible_windows             its mapped top-level windows (no tray icon, menu, tool tip)
#   clock_wait_face W H X Y [timeout] id of the only clock window once it is W x H at X,Y
#   clock_wait_no_window [timeout]    wait until none of its top-level windows is mapped
#   clock_wait_named TITLE [timeout]  id of its window titled TITLE (dialog, message box), alone or
#                                     followed by the program's name
#   clock_wait_tooltip [timeout]      id of its tool tip once it is drawn
#   clock_middle ID                   "x y" of the middle of a window
#   clock_wait_corner SIDE SCALE RX BY WHAT
#                                     id of the only clock window once its device pixels end
#                                     at RX,BY and it is SIDE Qt pixels square at SCALE
# Menus (rows count from 1 as the Down key reaches them; separators do not count)
#   CLOCK_ROW_CALENDAR ... _EXIT      the rows of the popup menu
#   clock_open_menu X Y               right click at X,Y; id of the menu once it is drawn
#   clock_open_submenu ROW            open the submenu at ROW of the menu just opened; its id
#   clock_pick ROW                    choose ROW of the submenu just opened, wait for menus to close
#   clock_menu ROW [X Y]              choose ROW of the popup menu at X,Y (default: on the clock)
#   clock_submenu ROW SUBROW [X Y]    choose SUBROW of the submenu at ROW of that menu
#   clock_checked_row ID ROWS         the one row of menu ID (ROWS rows) with the check mark
#   clock_text_rows ID                "top bottom" of each line of text in menu ID
#   clock_drop_down ID X Y            click at X,Y inside window ID (a list's arrow); id of the list
#   clock_wait_no_popup [timeout]     wait until none of its menus and lists is open
# Dialogs and message boxes
#   clock_click_in ID X Y             click at X,Y inside window ID
#   clock_retype ID X Y TEXT          click into the text field at X,Y of window ID, replace its text
#   clock_confirm [BOX]               press OK in message box BOX (default: the next "提示")
# Screen
#   clock_dark_pixels X Y W H         count of dark pixels (text, marks) in a region
# Dragging
#   clock_drag ID X Y DX DY [steps]   drag from X,Y by DX,DY; window ID follows each step
#   clock_wait_at ID X Y [timeout]    wait until window ID's top left corner is at X,Y
#   clock_wait_weston_view            wait until weston shows the clock; print its "x y"
#   clock_wait_weston_strip X Y       wait until weston draws the clock's blue strip at X,Y

_CLOCK_LIB_DIR=$(dirname "${BASH_SOURCE[0]}")
source "$_CLOCK_LIB_DIR/lib.sh"

CLOCK_PID=""
CLOCK_DIR=""
CLOCK_WRAPPER=()

# ---- program -----------------------------------------------------------------

# clock_install: the program's folder CLOCK_DIR ($E2E_TMP/app) with the
# program, its sound module and China's working days as the build puts them
# beside it, readable by every user; clock_launch makes it too.
clock_install() {
  [[ -x ${CLOCK_BIN:-} ]] || e2e_fail "CLOCK_BIN does not name the program"
  CLOCK_DIR=$E2E_TMP/app
  mkdir -p "$CLOCK_DIR"
  cp "$CLOCK_BIN" "$CLOCK_DIR/"
  for extra in "$(dirname "$CLOCK_BIN")"/*.so "$(dirname "$CLOCK_BIN")/workdays.txt"; do
    if [[ -f $extra ]]; then cp "$extra" "$CLOCK_DIR/"; fi
  done
  chmod -R a+rX "$CLOCK_DIR"
}

# clock_launch [ALARM_SECONDS]: copies the program, its sound module and its
# two sounds into a folder of its own and starts it there; waits for its
# first window on X (without a DISPLAY it does not wait). The program plays
# the call.wav and wake.wav beside it, so with ALARM_SECONDS the alarm's
# call.wav becomes a steady 660 Hz tone that long: silence before its end
# can then only come from a stop. CLOCK_SOUNDS names the sounds copied
# (default "call.wav wake.wav"; empty for none). CLOCK_WRAPPER, an array,
# is a command the program is started through (it must exec the program in
# the end, so that CLOCK_PID is the program's), after the faked wall clock
# of E2E_FAKE_NOW (lib.sh), so that a wrapper that fakes its own wins.
clock_launch() {
  local bin=${CLOCK_BIN:-} sound src
  [[ -x $bin ]] || e2e_fail "CLOCK_BIN does not name the program"
  [[ -n $E2E_TMP ]] || e2e_fail "clock_launch before e2e_start"
  [[ -z $CLOCK_PID ]] || e2e_fail "clock_launch called twice"
  clock_install
  for sound in ${CLOCK_SOUNDS-call.wav wake.wav}; do
    src=$(dirname "$bin")/$sound
    [[ -f $src ]] || src=$CLOCK_SOURCE_DIR/assets/$sound
    cp "$src" "$CLOCK_DIR/$sound"
  done
  if (($# > 0)) && [[ -f $CLOCK_DIR/call.wav ]]; then
    sox -n -r 22050 -c 1 -b 16 "$CLOCK_DIR/call.wav" synth "$1" sine 660 vol 0.5
  fi
  e2e_launch --name clock "${E2E_FAKED[@]}" "${CLOCK_WRAPPER[@]}" "$CLOCK_DIR/$(basename "$bin")"
  CLOCK_PID=$E2E_LAST_PID
  [[ -z ${DISPLAY:-} ]] || e2e_window_by_pid "$CLOCK_PID" >/dev/null
}

# clock_command ARGS...: runs the installed program with ARGS (a command
# such as --arm, --list; under the faked wall clock of E2E_FAKE_NOW, as a
# clock it starts then is), its exit status, standard output and standard
# error left in STATUS, OUT and ERR.
clock_command() {
  STATUS=0
  OUT=$("${E2E_FAKED[@]}" "$CLOCK_DIR/$(basename "$CLOCK_BIN")" "$@" 2>"$E2E_TMP/command.err") || STATUS=$?
  ERR=$(cat "$E2E_TMP/command.err")
}

# ---- windows -----------------------------------------------------------------

# Window type of a window as xprop prints it ("" when it has none).
_clock_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*= *//p'; }

_clock_override() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
}

# The windows read that are not icons docked in the tray.
_clock_not_docked() {
  local w docked
  docked=" $(e2e_tray_icons | tr '\n' ' ') "
  while read -r w; do
    [[ $docked == *" $w "* ]] || printf '%s\n' "$w"
  done
}

# Menus and tool tips are override-redirect windows; the others are not.
clock_visible_windows() {
  local w
  for w in $(e2e_windows_of_pid "$CLOCK_PID" | _clock_not_docked); do
    _clock_override "$w" && continue
    printf '%s\n' "$w"
  done
}

_clock_describe() {
  local w out=""
  for w in $(clock_visible_windows); do out+="[$(e2e_geometry "$w")] "; done
  printf '%s\n' "${out:-none}"
}

_clock_face_is() {
  local wins
  wins=$(clock_visible_windows)
  [[ $(wc -w <<<"$wins") -eq 1 ]] || return 1
  [[ $(e2e_geometry "$wins") == "$3 $4 $1 $2" ]] || return 1
  _e2e_found=$wins
}
clock_wait_face() {
  e2e_poll "${5:-$E2E_TIMEOUT}" "the only clock window to be $1x$2 at $3,$4 (before: $(_clock_describe))" \
    _clock_face_is "$@"
  printf '%s\n' "$_e2e_found"
}

_clock_meets_corner() {
  local wins x y w h low high
  wins=$(clock_visible_windows)
  [[ $(wc -w <<<"$wins") -eq 1 ]] || return 1
  read -r x y w h < <(e2e_geometry "$wins") || return 1
  low=$(awk -v s="$1" -v k="$2" 'BEGIN { printf "%d", s * k - 1 }')
  high=$(awk -v s="$1" -v k="$2" 'BEGIN { printf "%d", s * k + 1 }')
  ((w >= low && w <= high && w == h)) || return 1
  ((x + w == $3 && y + h == $4)) || return 1
  _e2e_found="$wins $x $y $w $h"
}
clock_wait_corner() {
  e2e_poll 10 "$5: the clock's right and bottom edges at $3,$4 (windows: $(_clock_describe))" \
    _clock_meets_corner "$2" "$1" "$3" "$4"
  local id x y w h
  read -r id x y w h <<<"$_e2e_found"
  e2e_log "$5: ${w}x$h at $x,$y"
  printf '%s\n' "$id"
}

_clock_no_window() { [[ -z $(clock_visible_windows) ]]; }
clock_wait_no_window() {
  e2e_poll "${1:-$E2E_TIMEOUT}" "every clock window to be hidden" _clock_no_window
}

# A window's title on the desktop is its own followed by the program's name
# ("关于软件 — 晴川桌面时钟"); the program's name alone where that is its own.
_clock_find_named() {
  local w name
  for w in $(clock_visible_windows); do
    name=$(e2e_window_name "$w" 2>/dev/null) || continue
    if [[ $name == "$1" || $name == "$1 — 晴川桌面时钟" ]]; then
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

_clock_find_tooltip() {
  local w
  for w in $(e2e_windows_of_pid "$CLOCK_PID"); do
    if [[ $(_clock_type "$w") == *TOOLTIP* ]]; then
      _e2e_found=$w
      return 0
    fi
  done
  return 1
}
clock_wait_tooltip() {
  local tip
  e2e_poll "${1:-10}" "a tool tip of the program" _clock_find_tooltip
  tip=$_e2e_found
  e2e_poll 5 "the tool tip $tip to be drawn" _clock_drawn "$tip"
  printf '%s\n' "$tip"
}

clock_middle() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$1")
  printf '%d %d\n' $((x + w / 2)) $((y + h / 2))
}

# Drawn: its left half is not one flat colour.
_clock_drawn() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$1") || return 1
  [[ $(import -silent -window root -crop "$((w / 2))x${h}+${x}+${y}" +repage \
    -format '%k' info: 2>/dev/null) -gt 2 ]]
}

# ---- menus -------------------------------------------------------------------

# Rows of the popup menu. Its submenus: 时钟设置 ▸ 显示时钟, 隐藏时钟;
# 时钟模式 ▸ 方形时钟, 圆形时钟; 停止操作 ▸ 停止提醒, 停止关机, 停止闹钟, 停止开启.
# shellcheck disable=SC2034 # rows for the test scripts
{
  CLOCK_ROW_CALENDAR=1 # 万年历表
  CLOCK_ROW_SETTINGS=2 # 时钟设置 ▸
  CLOCK_ROW_MODE=3     # 时钟模式 ▸
  CLOCK_ROW_REMINDER=4 # 定时提醒
  CLOCK_ROW_SHUTDOWN=5 # 定时关机
  CLOCK_ROW_ALARM=6    # 定时闹钟
  CLOCK_ROW_LAUNCH=7   # 定时开启
  CLOCK_ROW_JOBS=8     # 查看定时任务…
  CLOCK_ROW_STOP=9     # 停止操作 ▸
  CLOCK_ROW_WEATHER=10 # 天气预报
  CLOCK_ROW_STOCKS=11  # 股票行情
  CLOCK_ROW_ABOUT=12   # 关于软件
  CLOCK_ROW_EXIT=13    # 退出软件
}

# The program's mapped override-redirect windows that are neither tool tips
# nor its tray icon: its open menus.
_clock_popups() {
  local w
  for w in $(e2e_windows_of_pid "$CLOCK_PID" | _clock_not_docked); do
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

_clock_no_popup() { [[ -z $(_clock_popups) ]]; }

# _clock_wait_new_popup BEFORE WHAT: the id of a menu that was not open
# before, once it is drawn (keys sent earlier would reach no menu).
_clock_wait_new_popup() {
  local menu
  e2e_poll 10 "$2" _clock_new_popup "$1"
  menu=$_e2e_found
  e2e_poll 5 "menu $menu to be drawn" _clock_drawn "$menu"
  printf '%s\n' "$menu"
}

clock_drop_down() {
  local before
  before=$(_clock_popups | tr '\n' ' ')
  clock_click_in "$1" "$2" "$3"
  _clock_wait_new_popup "$before" "a list to drop down on a click at $2,$3 in window $1"
}

clock_wait_no_popup() {
  e2e_poll "${1:-10}" "the program's menus and lists to close" _clock_no_popup
}

# Presses Down N times (nothing when N is 0).
_clock_down() {
  local keys=() i
  for ((i = 0; i < $1; i++)); do keys+=(Down); done
  ((${#keys[@]} == 0)) || e2e_key "${keys[@]}"
}

# The menu opens on the release of the right button, with no row highlighted.
clock_open_menu() {
  local before
  before=$(_clock_popups | tr '\n' ' ')
  e2e_click "$1" "$2" 3
  _clock_wait_new_popup "$before" "a menu to open on a right click at $1,$2"
}

# The submenu opens with its first row highlighted.
clock_open_submenu() {
  local before
  before=$(_clock_popups | tr '\n' ' ')
  _clock_down "$1"
  e2e_key Right
  _clock_wait_new_popup "$before" "the submenu at row $1 to open"
}

# _clock_choose DOWNS ROW: Down DOWNS times reaches ROW; Return chooses it
# and the program's menus close.
_clock_choose() {
  _clock_down "$1"
  e2e_key Return
  e2e_poll 10 "the menus to close after choosing row $2" _clock_no_popup
}

clock_pick() { _clock_choose $(($1 - 1)) "$1"; }

# The middle of the clock window, where tests open its menu by default.
_clock_menu_point() {
  if (($# >= 2)); then
    printf '%s %s\n' "$1" "$2"
    return
  fi
  local wins
  wins=$(clock_visible_windows)
  [[ $(wc -w <<<"$wins") -eq 1 ]] ||
    e2e_fail "no single clock window to open the menu on (windows: $(_clock_describe))"
  clock_middle "$wins"
}

clock_menu() {
  local row=$1 x y
  shift
  read -r x y < <(_clock_menu_point "$@")
  clock_open_menu "$x" "$y" >/dev/null
  _clock_choose "$row" "$row"
}

clock_submenu() {
  local row=$1 subrow=$2 x y
  shift 2
  read -r x y < <(_clock_menu_point "$@")
  clock_open_menu "$x" "$y" >/dev/null
  clock_open_submenu "$row" >/dev/null
  clock_pick "$subrow"
}

# Count of dark pixels (a check mark, text) in a region of the screen; the
# highlight of the current row is not dark.
clock_dark_pixels() {
  e2e_shot png:- "$@" | convert - -colorspace gray -threshold 25% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

# Fails unless exactly one row carries a mark.
clock_checked_row() {
  local id=$1 rows=$2 x y w h i n checked=() counts=""
  read -r x y w h < <(e2e_geometry "$id")
  for ((i = 0; i < rows; i++)); do
    # the check box sits in the first 24 pixels of each row
    n=$(clock_dark_pixels "$((x + 2))" "$((y + h * i / rows + 2))" 24 "$((h / rows - 4))")
    counts+="$n "
    ((n >= 5)) && checked+=("$((i + 1))")
  done
  ((${#checked[@]} == 1)) || e2e_fail "menu $id: expected one checked row, dark pixels per row: $counts"
  printf '%s\n' "${checked[0]}"
}

# Lines of text of a menu window: "top bottom" per line, from a row profile
# of the dark pixels left of the submenu arrows.
clock_text_rows() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$1")
  e2e_shot png:- $((x + 2)) $((y + 1)) $((w - 30)) $((h - 2)) |
    convert - -colorspace gray -threshold 25% -scale "1x$((h - 2))!" -depth 16 txt:- |
    awk -F'[,:() ]+' -v top="$((y + 1))" '
      /^[0-9]/ { row = $2; dark = ($3 < 65535) }
      /^[0-9]/ && dark && start == "" { start = row }
      /^[0-9]/ && !dark && start != "" { print top + start, top + row - 1; start = "" }
      END { if (start != "") print top + start, top + row }'
}

# ---- dialogs and message boxes -----------------------------------------------

clock_click_in() {
  local x y
  read -r x y _ _ < <(e2e_geometry "$1")
  e2e_click $((x + $2)) $((y + $3))
}

# The click gives the field the focus; the keys follow it in the same queue.
clock_retype() {
  clock_click_in "$1" "$2" "$3"
  e2e_key ctrl+a BackSpace
  e2e_type "$4"
}

# Waits for the message box when none is given, presses its default button
# and waits until the box has closed.
clock_confirm() {
  local box=${1:-}
  [[ -n $box ]] || box=$(clock_wait_named 提示 10)
  e2e_activate "$box" || true
  e2e_key Return
  e2e_wait_window_gone "$box" 10
}

# The message boxes titled "提示" now on screen, oldest first, and how many.
clock_boxes() { { xdotool search --onlyvisible --name '^提示$' 2>/dev/null || true; } | sort -n; }
clock_box_count() { clock_boxes | grep -c . || true; }

_clock_clipboard_filled() { [[ -n $(e2e_clipboard) ]]; }
# clock_message_text [TIMEOUT]: the text of the next message box "提示",
# copied with Ctrl+C as a user can; the box is then closed.
clock_message_text() {
  local box
  box=$(clock_wait_named 提示 "${1:-10}")
  e2e_activate "$box" || true
  e2e_clear_clipboard
  e2e_key ctrl+c
  e2e_poll 5 "the message box's text on the clipboard" _clock_clipboard_filled
  e2e_clipboard
  clock_confirm "$box"
}

# ---- alarm and shutdown -------------------------------------------------------

# clock_arm alarm|shutdown MINUTES
# clock_arm alarm|shutdown fixed
#   arms the alarm (定时闹钟) or the shutdown (自动关机) through its real
#   dialog, opened from the menu: counted down from MINUTES, or ("fixed") at
#   the time of day the dialog shows. The two dialogs share one layout. The
#   box saying it is armed is left to the caller; CLOCK_DIALOG is the dialog,
#   which closes after that box.
# Answers 停止 in the window of an alarm that rang before (定时闹钟, 250 × 130,
# not the larger dialog of that name), as a user does before arming again.
clock_stop_ringing() {
  local w
  for w in $(clock_visible_windows); do
    [[ $(e2e_window_name "$w" 2>/dev/null) == 定时闹钟* ]] || continue
    [[ $(e2e_geometry "$w" | cut -d' ' -f3-4) == "250 130" ]] || continue
    clock_click_in "$w" $((12 + 30)) $((26 + 66 + 12)) # StopRinging 停止
    e2e_wait_window_gone "$w" 5
  done
}

clock_arm() {
  clock_stop_ringing
  case $1 in
    alarm) clock_menu "$CLOCK_ROW_ALARM" && CLOCK_DIALOG=$(clock_wait_named 定时闹钟) ;;
    shutdown) clock_menu "$CLOCK_ROW_SHUTDOWN" && CLOCK_DIALOG=$(clock_wait_named 自动关机) ;;
    *) e2e_fail "clock_arm: alarm or shutdown, not $1" ;;
  esac
  if [[ $2 == fixed ]]; then
    clock_click_in "$CLOCK_DIALOG" 40 $((26 + 88 + 8))     # RadioButton2 "闹钟定时" / "定时关机"
  else
    clock_click_in "$CLOCK_DIALOG" 40 $((26 + 24 + 8))     # RadioButton1 "闹钟倒计时" / "关机倒计时"
    clock_retype "$CLOCK_DIALOG" 60 $((26 + 56 + 10)) "$2" # ComboBox1: minutes
  fi
  clock_click_in "$CLOCK_DIALOG" 70 $((26 + 178 + 12))     # Button1 "确 定"
}

# ---- the last minute before a shutdown ----------------------------------------

# clock_wait_warning: the window of the last minute (即将关机), once it is
# drawn.
clock_wait_warning() {
  local warning
  warning=$(clock_wait_named 即将关机 5)
  e2e_poll 5 "the window 即将关机 to be drawn" _clock_drawn "$warning"
  printf '%s
' "$warning"
}
# Its buttons, within it (below the 26-pixel title strip).
clock_click_power_off_now() { clock_click_in "$1" $((36 + 40)) $((26 + 66 + 12)); }
clock_click_cancel() { clock_click_in "$1" $((134 + 40)) $((26 + 66 + 12)); }
# Whether no window of the last minute is shown.
clock_no_warning() { [[ -z $(xdotool search --onlyvisible --name '^即将关机$' 2>/dev/null) ]]; }

# ---- programs to launch -------------------------------------------------------

# clock_script PATH LINE...: a shell script at PATH, made executable, of the
# given lines, for the launch dialog to start.
clock_script() {
  local path=$1
  shift
  printf '#!/bin/sh\n' >"$path"
  printf '%s\n' "$@" >>"$path"
  chmod +x "$path"
}

# clock_mark_script [FOLDER]: a script for the launch dialog, FOLDER/mark.sh
# ($E2E_TMP by default), that adds the moment it runs to the file named by
# its argument; CLOCK_MARK_SCRIPT is the script, CLOCK_MARK the file
# (FOLDER/launched) for it to write.
clock_mark_script() {
  local folder=${1:-$E2E_TMP}
  CLOCK_MARK_SCRIPT=$folder/mark.sh
  CLOCK_MARK=$folder/launched
  # shellcheck disable=SC2016 # "$1" is the script's own argument
  clock_script "$CLOCK_MARK_SCRIPT" 'date +%s.%N >>"$1"'
}
# clock_marks N: whether the script has run N times or more.
clock_marks() { [[ -f $CLOCK_MARK ]] && (($(wc -l <"$CLOCK_MARK") >= $1)); }
# clock_assert_on_time DUE WHAT [RUN]: the script's RUN-th run (the first by
# default) came 0 to 2 s after DUE (seconds since the epoch).
clock_assert_on_time() {
  local late
  late=$(awk -v d="$1" -v r="$(sed -n "${3:-1}p" "$CLOCK_MARK")" 'BEGIN { printf "%.2f", r - d }')
  e2e_log "$2 ran $late s after its second"
  e2e_assert_ge "$late" 0 "seconds $2 ran after its second"
  e2e_assert_le "$late" 2 "seconds $2 ran after its second"
}

# clock_repeat_keys REPEAT: in the menu of the repeat button "重复", just
# opened, chooses REPEAT (daily or workdays) with the keyboard. The menu
# opens on the dialog's kept choice, so the keys start from its first item
# (Home, 仅一次) and name the item by its place, not by a move from there.
clock_repeat_keys() {
  sleep 0.5 # the menu maps
  case $1 in
    daily) e2e_key Home Down Return ;;
    workdays) e2e_key Home Down Down Return ;;
    *) e2e_fail "clock_repeat_keys: daily or workdays, not $1" ;;
  esac
}

# clock_arm_launch countdown MINUTES COMMAND
# clock_arm_launch at EPOCH COMMAND [once|daily|workdays]
#   arms a launch of COMMAND through the real launch dialog (定时开启), opened
#   from the menu: after MINUTES, or at the time of day of EPOCH with its
#   repeat (once by default); the box saying it is armed is left to the
#   caller.
clock_arm_launch() {
  local dialog row=$((26 + 136 + 10))
  clock_menu "$CLOCK_ROW_LAUNCH"
  dialog=$(clock_wait_named 定时开启)
  case $1 in
    countdown)
      clock_click_in "$dialog" 40 $((26 + 56 + 8))            # RadioButton1 "开启倒计时"
      clock_retype "$dialog" 60 $((26 + 80 + 10)) "$2"        # ComboBox1: minutes
      ;;
    at)
      clock_click_in "$dialog" 40 $((26 + 112 + 8))           # RadioButton2 "定时开启"
      if [[ -n ${4:-} && ${4:-} != once ]]; then
        clock_click_in "$dialog" $((132 + 20)) $((26 + 109 + 11)) # CheckBox1 "重复": its menu opens
        clock_repeat_keys "$4"
      fi
      clock_retype "$dialog" 26 $row "$(date -d "@$2" +%-H)"  # ComboBox2: hour
      clock_retype "$dialog" 98 $row "$(date -d "@$2" +%-M)"  # ComboBox3: minute
      clock_retype "$dialog" 162 $row "$(date -d "@$2" +%-S)" # ComboBox4: second
      ;;
    *) e2e_fail "clock_arm_launch: countdown or at, not $1" ;;
  esac
  clock_retype "$dialog" 60 $((26 + 218 + 10)) "$3"           # Edit1
  clock_click_in "$dialog" 70 $((26 + 258 + 12))              # Button2 "确 定"
}

# ---- dragging ----------------------------------------------------------------

_clock_at() { [[ $(e2e_geometry "$1" | cut -d' ' -f1-2) == "$2 $3" ]]; }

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

# ---- weston --------------------------------------------------------------------

_clock_weston_view() {
  _e2e_found=$(e2e_compositor_views | awk '$3 == 120 && $4 == 120 { print $1, $2; exit }')
  [[ -n $_e2e_found ]]
}
# clock_wait_weston_view: waits until weston shows a 120 x 120 window (the
# square clock) and prints its "x y" on weston's output.
clock_wait_weston_view() {
  e2e_poll 10 "weston to show a 120 x 120 window" _clock_weston_view
  printf '%s\n' "$_e2e_found"
}

_clock_weston_strip() {
  e2e_compositor_shot "$E2E_TMP/output.png"
  _e2e_found=$(convert "$E2E_TMP/output.png" -crop "1x1+$1+$2" +repage -depth 8 txt:- |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr -d '#' | tr 'a-f' 'A-F')
  e2e_color_near "$_e2e_found" 0080FF 8
}
# clock_wait_weston_strip X Y: waits until weston's output shows the square
# face's blue strip along the top of a clock at X,Y.
clock_wait_weston_strip() {
  e2e_poll 10 "weston's output to show the clock's blue strip at $(($1 + 60)),$(($2 + 3))" \
    _clock_weston_strip $(($1 + 60)) $(($2 + 3))
}
