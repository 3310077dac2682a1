#!/usr/bin/env bash
# Start-up on a bare X server (no window manager): exactly one borderless
# 120 x 120 clock window at the lower right corner, kept off the task bar,
# whose hands are repainted every second and nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start
e2e_launch "$CLOCK_BIN"
clock=$E2E_LAST_PID
win=$(e2e_window_by_pid "$clock")

e2e_assert_eq "$(e2e_windows_of_pid "$clock" | wc -l)" 1 "mapped windows of the program"
read -r x y w h < <(e2e_geometry "$win")
e2e_assert_eq "$x $y $w $h" "904 648 120 120" "clock window geometry"

props=$(xprop -id "$win" _NET_WM_STATE _MOTIF_WM_HINTS)
grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" || e2e_fail "window does not skip the task bar: $props"
grep -q '_NET_WM_STATE_ABOVE' <<<"$props" || e2e_fail "window is not kept above: $props"
# Motif hints: flags 0x2 (decorations given) with decorations 0 = no border.
grep -Eq '_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x[0-9a-f]*[2367abef], 0x[0-9a-f]+, 0x0' <<<"$props" ||
  e2e_fail "window asks for decorations: $props"

# Two screenshots a second apart differ inside the dial (88 x 88 at 16, 16)
# and nowhere else.
e2e_wait_pixel $((x + 60)) $((y + 5)) 0080FF 0 >/dev/null
e2e_shot "$E2E_TMP/a.png"
sleep 1.2
e2e_shot "$E2E_TMP/b.png"
box=$(convert "$E2E_TMP/a.png" "$E2E_TMP/b.png" -compose difference -composite -threshold 0 -trim \
  -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')
read -r bw bh bx by <<<"$box"
e2e_log "changed region: ${bw}x${bh} at $bx,$by"
(( bw < 1024 && bh < 768 )) || e2e_fail "nothing changed on the screen within a second"
e2e_assert_ge "$bx" $((x + 16)) "changes start inside the dial (x)"
e2e_assert_ge "$by" $((y + 16)) "changes start inside the dial (y)"
e2e_assert_le $((bx + bw)) $((x + 16 + 88)) "changes end inside the dial (x)"
e2e_assert_le $((by + bh)) $((y + 16 + 88)) "changes end inside the dial (y)"
echo "startup: all checks passed"
