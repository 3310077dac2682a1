#!/usr/bin/env bash
# Start-up on a bare X server (no window manager): exactly one borderless
# 120 x 120 clock window at the lower right corner, kept off the task bar,
# whose hands are repainted every second and nothing else; it prints nothing.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

e2e_start
clock_launch
win=$(e2e_window_by_pid "$CLOCK_PID")

e2e_assert_eq "$(e2e_windows_of_pid "$CLOCK_PID" | wc -l)" 1 "mapped windows of the program"
read -r x y w h < <(e2e_geometry "$win")
e2e_assert_eq "$x $y $w $h" "904 648 120 120" "clock window geometry"

props=$(xprop -id "$win" _NET_WM_STATE _MOTIF_WM_HINTS)
grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" || e2e_fail "window does not skip the task bar: $props"
grep -q '_NET_WM_STATE_ABOVE' <<<"$props" || e2e_fail "window is not kept above: $props"
# Motif hints: flags 0x2 (decorations given) with decorations 0 = no border.
grep -Eq '_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x[0-9a-f]*[2367abef], 0x[0-9a-f]+, 0x0' <<<"$props" ||
  e2e_fail "window asks for decorations: $props"

# Screenshots before and after two ticks of the clock (so a whole second
# lies between them) differ inside the dial (88 x 88 at 16, 16) and nowhere
# else.
e2e_wait_pixel $((x + 60)) $((y + 5)) 0080FF 0 >/dev/null
_screen_changed() { # FROM TO: shoots TO; true once it differs from FROM
  local differ
  e2e_shot "$2" || return 1
  differ=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ $differ =~ ^[0-9]+$ ]] && ((differ > 0))
}
e2e_shot "$E2E_TMP/a.png"
e2e_poll 5 "the screen to change with a tick of the clock" _screen_changed "$E2E_TMP/a.png" "$E2E_TMP/b.png"
e2e_poll 5 "the screen to change with the next tick" _screen_changed "$E2E_TMP/b.png" "$E2E_TMP/c.png"
box=$(convert "$E2E_TMP/a.png" "$E2E_TMP/c.png" -compose difference -composite -threshold 0 -trim \
  -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')
read -r bw bh bx by <<<"$box"
e2e_log "changed region: ${bw}x${bh} at $bx,$by"
(( bx >= 0 && bw < 1024 && bh < 768 )) || e2e_fail "no change between the first and the last screenshot"
e2e_assert_ge "$bx" $((x + 16)) "changes start inside the dial (x)"
e2e_assert_ge "$by" $((y + 16)) "changes start inside the dial (y)"
e2e_assert_le $((bx + bw)) $((x + 16 + 88)) "changes end inside the dial (x)"
e2e_assert_le $((by + bh)) $((y + 16 + 88)) "changes end inside the dial (y)"
# A normal start says nothing: no warning of Qt's.
e2e_assert_eq "$(cat "$(e2e_log_file clock)")" "" "what the program printed"
echo "startup: all checks passed"
