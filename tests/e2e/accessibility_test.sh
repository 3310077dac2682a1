#!/usr/bin/env bash
# What a screen reader gets of the clock, read over AT-SPI from the real
# accessibility bus (at-spi2-core) with pyatspi: the clock window is a
# window named after the time it shows; the alarm dialog is a dialog, in
# which the hour, minute and second lists are named 时, 分 and 秒 and
# labelled by their labels, the minutes list 分钟, and the title strip's
# close button is named 关闭.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

python=/usr/bin/python3
[[ -x /usr/libexec/at-spi-bus-launcher ]] || e2e_fail "at-spi2-core is not installed (run tools/deps.sh)"
"$python" -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is not installed (run tools/deps.sh)"

e2e_start --wm
# The accessibility bus of this session, and the clock told to speak on it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
_e2e_track $!
_a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
e2e_poll 15 "the accessibility bus" _a11y_bus
unset NO_AT_BRIDGE
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

clock_launch
tree=$E2E_TMP/tree.txt
_read_tree() { timeout 20 "$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" 晴川桌面时钟 >"$tree" 2>"$E2E_TMP/tree.err"; }

# The clock window's name holds the time it shows (this minute or, read
# just after a minute turned, the one before).
_named_after_now() {
  _read_tree || return 1
  local now before
  now=$(date +%-H:%M) before=$(date -d '-1 minute' +%-H:%M)
  awk -F'\t' -v a="晴川桌面时钟 $now" -v b="晴川桌面时钟 $before" '$1 == 1 && ($3 == a || $3 == b) { f = 1 } END { exit !f }' "$tree"
}
e2e_poll 30 "the clock window named after the time on the accessibility bus" _named_after_now
e2e_log "the clock: $(awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ { print $2 " \"" $3 "\" (" $4 ")"; exit }' "$tree")"
awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ && $4 ~ /农历/ { f = 1 } END { exit !f }' "$tree" ||
  e2e_fail "the clock window's description does not tell the lunar date: $(head -n3 "$tree")"
# A top-level window reads as a window, not as a filler.
awk -F'\t' '$1 == 1 && $3 ~ /^晴川桌面时钟/ && ($2 == "window" || $2 == "frame") { f = 1 } END { exit !f }' "$tree" ||
  e2e_fail "the clock window is not a window: $(awk -F'\t' '$1 == 1' "$tree" | tr '\t\n' '| ')"

# The alarm dialog, opened from the menu.
clock_menu "$CLOCK_ROW_ALARM"
clock_wait_named 定时闹钟 >/dev/null
# The lines of the dialog: from its window's line to the next top-level one.
_dialog_lines() {
  awk -F'\t' '$1 == 1 { inside = ($3 == "定时闹钟") } inside' "$tree"
}
_dialog_read() { _read_tree && [[ -n $(_dialog_lines) ]]; }
e2e_poll 15 "the alarm dialog on the accessibility bus" _dialog_read
_dialog_lines >"$E2E_TMP/dialog.txt"
e2e_log "the dialog: $(wc -l <"$E2E_TMP/dialog.txt") objects"
[[ $(head -n1 "$E2E_TMP/dialog.txt" | cut -f2) == dialog ]] ||
  e2e_fail "the alarm dialog is not a dialog: $(head -n1 "$E2E_TMP/dialog.txt" | tr '\t' '|')"
for list in 时 分 秒 分钟; do
  awk -F'\t' -v n="$list" '$2 == "combo box" && $3 == n { f = 1 } END { exit !f }' "$E2E_TMP/dialog.txt" ||
    e2e_fail "no list named $list in the alarm dialog: $(awk -F'\t' '$2 == "combo box"' "$E2E_TMP/dialog.txt" | tr '\t\n' '| ')"
done
for list in 时 分 秒; do
  awk -F'\t' -v n="$list" '$2 == "combo box" && $3 == n && $5 == n { f = 1 } END { exit !f }' "$E2E_TMP/dialog.txt" ||
    e2e_fail "the list $list is not labelled by its label: $(awk -F'\t' '$2 == "combo box"' "$E2E_TMP/dialog.txt" | tr '\t\n' '| ')"
done
awk -F'\t' '$2 ~ /button/ && $3 == "关闭" { f = 1 } END { exit !f }' "$E2E_TMP/dialog.txt" ||
  e2e_fail "no button named 关闭: $(awk -F'\t' '$2 ~ /button/' "$E2E_TMP/dialog.txt" | tr '\t\n' '| ')"
# No button without a name.
unnamed=$(awk -F'\t' '$2 ~ /button/ && $3 == ""' "$E2E_TMP/dialog.txt")
[[ -z $unnamed ]] || e2e_fail "buttons without a name: $unnamed"
echo "accessibility: all checks passed"
