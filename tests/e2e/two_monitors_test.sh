#!/usr/bin/env bash
# The clock on two monitors side by side, the primary on the right with a
# panel along its bottom: the clock starts at the primary's lower right,
# above the panel; a dialog opens centred on the monitor that holds the
# clock, on the right and, after the clock was dragged onto the left
# monitor, on the left; a dialog shown before keeps its place; and when the
# left monitor is unplugged under the clock, the clock comes back to the
# primary's lower right. Qt's own view of the monitors is read beside it
# with the probe, so a failure tells Qt from the program.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"
[[ -x ${E2E_PROBE:-} ]] || e2e_fail "E2E_PROBE does not name the probe program"

E2E_SCREEN=2048x768x24
e2e_start --monitors "LEFT=1024x768+0+0 *RIGHT=1024x768+1024+0" --wm --tray
left="0 0 1024 768" right="1024 0 1024 768"
read -r rx _ rw _ <<<"$right"

# ---- Qt sees the two monitors, the right one primary ---------------------------

e2e_launch --name screens "$E2E_PROBE" --screens
screens_log=$(e2e_log_file screens)
# The probe's newest list of screens, one "NAME x y w h primary|other" a line.
qt_screens() {
  awk '/^screens [0-9]+$/ { n = 0; delete s; next }
       /^screen / { s[++n] = $2 " " $3 " " $4 " " $5 " " $6 " " $7 }
       /^screens-end$/ { out = ""; for (i = 1; i <= n; i++) out = out s[i] "\n" }
       END { printf "%s", out }' "$screens_log" | sort
}
_qt_screens_are() { [[ $(qt_screens) == "$1" ]]; }
both=$'LEFT 0 0 1024 768 other\nRIGHT 1024 0 1024 768 primary'
e2e_poll 10 "Qt to see LEFT and RIGHT, RIGHT primary (it sees: $(qt_screens | tr '\n' ';'))" \
  _qt_screens_are "$both"

# ---- the clock starts at the primary's lower right, above the panel -------------

clock_launch
e2e_wait_tray_icon >/dev/null
read -r px py pw _ < <(e2e_geometry "$(e2e_tray_window)")
e2e_log "panel at $px,$py, ${pw} wide"
((px >= rx && px + pw <= rx + rw)) || e2e_fail "the panel is not on the primary monitor"
cx=$((rx + rw - 120)) cy=$((py - 120))
clock=$(clock_wait_face 120 120 "$cx" "$cy")
e2e_log "clock at $cx,$cy"

# centred X Y W H "MX MY MW MH" WHAT: a window at X,Y of W x H lies in the
# middle of that monitor.
centred() {
  local mx my mw mh
  read -r mx my mw mh <<<"$5"
  e2e_assert_eq "$1,$2" "$((mx + (mw - $3) / 2)),$((my + (mh - $4) / 2))" "$6"
}

# ---- dialogs open on the monitor that holds the clock ----------------------------

clock_menu "$CLOCK_ROW_ABOUT"
about=$(clock_wait_named 关于软件)
read -r ax ay aw ah < <(e2e_geometry "$about")
centred "$ax" "$ay" "$aw" "$ah" "$right" "About window centred on the right monitor"
e2e_key Escape
e2e_wait_window_gone "$about" 5

# Onto the left monitor, by the dial.
clock_drag "$clock" $((cx + 60)) $((cy + 60)) -1200 0 6
clock_wait_at "$clock" $((cx - 1200)) "$cy"
e2e_log "clock dragged to $((cx - 1200)),$cy"

# The calendar opens for the first time: centred on the left monitor.
clock_menu "$CLOCK_ROW_CALENDAR"
cal=$(clock_wait_named 万年历表)
read -r kx ky kw kh < <(e2e_geometry "$cal")
centred "$kx" "$ky" "$kw" "$kh" "$left" "calendar centred on the left monitor"
e2e_key Escape
e2e_wait_window_gone "$cal" 5
# The About window was shown before: it opens where it was.
clock_menu "$CLOCK_ROW_ABOUT"
about=$(clock_wait_named 关于软件)
e2e_assert_eq "$(e2e_geometry "$about")" "$ax $ay $aw $ah" "About window at its second opening"
e2e_key Escape
e2e_wait_window_gone "$about" 5

# ---- the left monitor is unplugged under the clock ------------------------------

e2e_del_monitor LEFT
e2e_poll 10 "Qt to see RIGHT alone (it sees: $(qt_screens | tr '\n' ';'))" \
  _qt_screens_are "RIGHT 1024 0 1024 768 primary"
clock_wait_face 120 120 "$cx" "$cy" 10 >/dev/null
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "two_monitors: all checks passed"
