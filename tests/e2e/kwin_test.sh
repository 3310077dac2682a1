#!/usr/bin/env bash
# Under KWin on X (kwin_x11, KDE Plasma's window manager): the clock stands at
# the lower right of the work area, kept above, off the task bar and out of
# the task switcher (Alt+Tab): in its _NET_WM_STATE and as KWin itself sees
# the window (KWin's scripting, asked over the session bus). The About window,
# opened over the clock dragged onto its spot, comes up above the clock and
# stays in the switcher, off the task bar. A focused fullscreen window, and a
# shutdown's last minute begins: the warning "即将关机" is stacked above the
# fullscreen window, and the keys typed meanwhile still reach that window.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

command -v kwin_x11 >/dev/null || e2e_fail "kwin_x11 is not installed (run tools/deps.sh)"
e2e_start
# KWin starts helpers of its own through the session bus (kglobalaccel),
# which need the display.
dbus-update-activation-environment DISPLAY QT_QPA_PLATFORM 2>/dev/null
# Without compositing: nothing of what is tested depends on it, and it would
# draw every frame with the processor.
KWIN_COMPOSE=N QT_LOGGING_RULES='kwin_scripting.debug=true' \
  _e2e_tied kwin_x11 --replace >"$E2E_TMP/kwin.log" 2>&1 &
_e2e_track $!
e2e_poll 20 "KWin to manage the screen" _e2e_wm_ready
_kwin_scripting() {
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.freedesktop.DBus.Introspectable.Introspect \
    >/dev/null 2>&1
}
e2e_poll 20 "KWin's scripting on the session bus" _kwin_scripting

# kwin_view N: KWin's own view of its windows, one line each: class,
# caption, then skipSwitcher, skipTaskbar, keepAbove as true or false. Each
# view is a script of its own, numbered N.
kwin_view() {
  local n=$1 script id
  script=$E2E_TMP/view$n.js
  cat >"$script" <<JS
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
    var w = windows[i];
    print("view$n\t" + w.resourceClass + "\t" + w.caption + "\t" + w.skipSwitcher + "\t" + w.skipTaskbar
          + "\t" + w.keepAbove);
}
print("view$n\tend");
JS
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$script" string:"view$n" 2>&1)
  [[ $id =~ int32\ ([0-9]+) ]] || e2e_fail "KWin did not load its script: $id"
  id=${BASH_REMATCH[1]}
  dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
  e2e_poll 10 "KWin to run its script" _e2e_grep_file "$E2E_TMP/kwin.log" "view$n	end"
  grep -a "view$n	" "$E2E_TMP/kwin.log" | grep -v "	end" | cut -f2-
}

read -r ax ay aw ah < <(e2e_workarea)
rx=$((ax + aw)) by=$((ay + ah))
read -r sw sh < <(e2e_screen_size)
clock_launch
clock=$(clock_wait_face 120 120 $((rx - 120)) $((by - 120)))
e2e_log "the clock at the lower right of the work area ($ax,$ay ${aw}x$ah)"

_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
_has_states() { # ID STATE...
  local state w=$1
  shift
  state=$(_state "$w") || return 1
  for s in "$@"; do [[ $state == *"$s,"* || $state == *"$s" ]] || return 1; done
}
e2e_poll 5 "the clock's _NET_WM_STATE to keep it above, off the task bar and out of the switcher ($(_state "$clock"))" \
  _has_states "$clock" _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER \
  _KDE_NET_WM_STATE_SKIP_SWITCHER
e2e_log "the clock's $(_state "$clock")"
view=$(kwin_view 1)
e2e_log "KWin's windows: $view"
e2e_assert_eq "$(grep -c '^qingchuan-clock	' <<<"$view")" 1 "windows of class qingchuan-clock KWin knows"
e2e_assert_eq "$(grep '^qingchuan-clock	' <<<"$view")" "qingchuan-clock	晴川桌面时钟	true	true	true" \
  "KWin's view of the clock (class, caption, out of the switcher, off the task bar, kept above)"

# About opens centred, over the clock dragged there.
clock_drag "$clock" $((rx - 60)) $((by - 112)) $((sw / 2 - 60 - (rx - 120))) $((sh / 2 - 60 - (by - 120)))
read -r cx cy _ _ < <(e2e_geometry "$clock")
e2e_log "the clock dragged to $cx,$cy"
clock_menu "$CLOCK_ROW_ABOUT" $((cx + 60)) $((cy + 60))
about=$(clock_wait_named 关于软件)
read -r dx dy dw dh < <(e2e_geometry "$about")
e2e_log "About at $dx,$dy ${dw}x$dh: $(_state "$about"); $(xprop -id "$about" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE)"
e2e_assert_eq "$dx,$dy" "$(((sw - dw) / 2)),$(((sh - dh) / 2))" "About's place: centred on the screen"
((dx < cx + 120 && cx < dx + dw && dy < cy + 120 && cy < dy + dh)) ||
  e2e_fail "the clock at $cx,$cy does not lie over About at $dx,$dy"
e2e_poll 5 "About to be stacked above the clock ($(xprop -root _NET_CLIENT_LIST_STACKING))" \
  e2e_stacked_above "$about" "$clock"
e2e_poll 5 "About to keep off the task bar ($(_state "$about"))" _has_states "$about" _NET_WM_STATE_SKIP_TASKBAR
[[ $(_state "$about") != *SKIP_SWITCHER* ]] || e2e_fail "About is left out of the switcher: $(_state "$about")"
view=$(kwin_view 2)
e2e_assert_eq "$(grep '^qingchuan-clock	关于软件' <<<"$view" | cut -f3)" false "KWin's skipSwitcher of About (false: Alt+Tab reaches it)"
e2e_assert_eq "$(grep '^qingchuan-clock	晴川桌面时钟	' <<<"$view" | cut -f5)" false "the clock kept above while About is open, as KWin sees it"
e2e_key Escape
e2e_wait_window_gone "$about" 5
e2e_poll 5 "the clock to be kept above again ($(_state "$clock"))" _has_states "$clock" _NET_WM_STATE_ABOVE

# ---- the last minute over a focused fullscreen window --------------------------
[[ -x ${E2E_PROBE:-} ]] || e2e_fail "E2E_PROBE does not name the probe program"
e2e_launch --name fullscreen "$E2E_PROBE" --fullscreen
fullscreen=$(e2e_window_by_pid "$E2E_LAST_PID")
e2e_activate "$fullscreen"
_fullscreen_on_top() { e2e_stacked_above "$fullscreen" "$clock"; }
e2e_poll 5 "the focused fullscreen window to stand above the clock" _fullscreen_on_top
e2e_log "the clock stays under a focused fullscreen window: $(_state "$clock")"
clock_command --arm shutdown --in 0
e2e_assert_eq "$STATUS" 0 "the exit status of --arm shutdown --in 0 ($ERR)"
warning=$(clock_wait_warning)
e2e_log "the warning: $(_state "$warning"); $(xprop -id "$warning" _NET_WM_WINDOW_TYPE)"
e2e_poll 5 "the warning to be stacked above the focused fullscreen window ($(xprop -root _NET_CLIENT_LIST_STACKING))" \
  e2e_stacked_above "$warning" "$fullscreen"
e2e_assert_eq "$(($(e2e_active_window)))" "$((fullscreen))" "the active window once the warning is up"
# Enter and space would press a focused button of the warning.
e2e_key a Return space b
_keys_reached() { grep -q '^key b$' "$(e2e_log_file fullscreen)"; }
e2e_poll 5 "the typed keys to reach the fullscreen window" _keys_reached
e2e_assert_eq "$(grep -c '^key ' "$(e2e_log_file fullscreen)")" 4 "keys the fullscreen window got"
e2e_poll 3 "the warning to stay above as the seconds count" e2e_stacked_above "$warning" "$fullscreen"
! _e2e_unmapped "$warning" || e2e_fail "the typed keys closed the warning"
clock_click_cancel "$warning"
e2e_wait_window_gone "$warning" 5
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "kwin: all checks passed"
