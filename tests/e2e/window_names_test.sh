#!/usr/bin/env bash
# The names a desktop reads off the clock's windows on X (openbox): the class
# (WM_CLASS) in ASCII, "qingchuan-clock" as the launcher's file is named, so
# that the desktop matches the windows with the launcher and its icon; the
# title (_NET_WM_NAME) in UTF-8: the Chinese name for the clock, a dialog's
# own title followed by it. What the old name of the program held keeps its
# place: the kept files' folder and the one-instance socket.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start --wm
clock_launch
clock=$(e2e_window_by_pid "$CLOCK_PID")

# The bytes of a property, as xprop prints them in hex: "0xe6, 0x99, ...".
_bytes() { xprop -id "$1" -f "$2" 8x "$2" | sed 's/^[^=]*= *//'; }
_utf8() { printf '%s' "$1" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /, 0x/g; s/^/0x/'; }

class=$(LC_ALL=C xprop -id "$clock" WM_CLASS)
e2e_log "the clock's $class"
e2e_assert_eq "$class" 'WM_CLASS(STRING) = "qingchuan-clock", "qingchuan-clock"' "the clock's WM_CLASS"
e2e_assert_eq "$(xprop -id "$clock" _NET_WM_NAME | sed 's/ =.*//')" "_NET_WM_NAME(UTF8_STRING)" "the type of the clock's _NET_WM_NAME"
e2e_assert_eq "$(_bytes "$clock" _NET_WM_NAME)" "$(_utf8 晴川桌面时钟)" "the clock's _NET_WM_NAME (晴川桌面时钟 in UTF-8)"

# The launcher names the same class, and is named after it.
launcher=$CLOCK_SOURCE_DIR/assets/qingchuan-clock.desktop
e2e_assert_eq "$(sed -n 's/^StartupWMClass=//p' "$launcher")" qingchuan-clock "the launcher's StartupWMClass"

clock_menu "$CLOCK_ROW_ABOUT"
about=$(clock_wait_named "关于软件 — 晴川桌面时钟")
e2e_assert_eq "$(LC_ALL=C xprop -id "$about" WM_CLASS)" "$class" "the About window's WM_CLASS"
e2e_assert_eq "$(_bytes "$about" _NET_WM_NAME)" "$(_utf8 "关于软件 — 晴川桌面时钟")" "the About window's _NET_WM_NAME"
e2e_key Escape
e2e_wait_window_gone "$about" 5

# Where the old name led: the one-instance socket and the kept clock.
[[ -S $XDG_RUNTIME_DIR/qingchuan-clock.socket ]] || e2e_fail "no one-instance socket at $XDG_RUNTIME_DIR/qingchuan-clock.socket"
clock_submenu "$CLOCK_ROW_MODE" 2 # 时钟模式 ▸ 圆形时钟: kept at once
e2e_poll 5 "the kept clock in $XDG_STATE_HOME/qingchuan-clock" test -s "$XDG_STATE_HOME/qingchuan-clock/clock.json"
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "window_names: all checks passed"
