#!/usr/bin/env bash
# The repeat menu of a scheduling dialog as a screen reader gets it, read
# over AT-SPI from the real accessibility bus (at-spi2-core) with pyatspi,
# worked from the keyboard as the README says: Tab to the button "重复",
# Space opens the menu, Down to 周三, Space ticks it, Enter. While the menu
# stands open the tree holds it under the button, with its items 仅一次 …
# 周日 and the repeats of a day, each a menu item that says whether it is
# ticked (the state "checked") and is ticked and unticked by its action "toggle"; each item is
# told as the arrows reach it, and the tick as Space changes it; the button
# then describes the repeat chosen. (Qt 6.4's bridge passes no "checkable"
# state; where a newer one does, every item must carry it.)
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

python=/usr/bin/python3
[[ -x /usr/libexec/at-spi-bus-launcher ]] || e2e_fail "at-spi2-core is not installed (run tools/deps.sh)"
"$python" -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is not installed (run tools/deps.sh)"

e2e_start --wm
# The accessibility bus of this session, and the clock told to speak on it.
_e2e_tied /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
_e2e_track $!
_a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
e2e_poll 15 "the accessibility bus" _a11y_bus
unset NO_AT_BRIDGE
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

clock_launch
tree=$E2E_TMP/tree.txt
_read_tree() { timeout 20 "$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_tree.py" qingchuan-clock >"$tree" 2>"$E2E_TMP/tree.err"; }

# The menu's lines: the object after the button "重复" one level down, and
# everything below it ("depth|role|name|states" per line, depth from the
# menu's).
_menu_lines() {
  awk -F'\t' '
    in_menu && $1 <= menu_depth { exit }
    in_menu { print ($1 - menu_depth) "|" $2 "|" $3 "|" $6; next }
    button_depth != "" && $1 == button_depth + 1 && $2 ~ /menu/ { in_menu = 1; menu_depth = $1; print "0|" $2 "|" $3 "|" $6; next }
    button_depth != "" && $1 <= button_depth { button_depth = "" }
    $2 ~ /button/ && $3 == "重复" { button_depth = $1 }
  ' "$tree"
}
# The items, separators left out: "role|name|states".
_menu_items() { _menu_lines | awk -F'|' '$1 == 1 && $2 != "separator" { print $2 "|" $3 "|" $4 }'; }
_menu_read() { _read_tree && [[ $(_menu_items | wc -l) -eq 14 ]]; }
_item_states() { _menu_items | awk -F'|' -v n="$1" '$2 == n { print $3 }'; }

clock_menu "$CLOCK_ROW_ALARM"
dialog=$(clock_wait_named 定时闹钟)
clock_click_in "$dialog" 40 $((26 + 88 + 8)) # RadioButton2 "闹钟定时": the time of day, and the keyboard

# What a reader is told from here on.
heard=$E2E_TMP/heard.txt ready=$E2E_TMP/heard-ready stop=$E2E_TMP/heard-stop
"$python" "$CLOCK_SOURCE_DIR/tests/e2e/a11y_heard.py" qingchuan-clock "$ready" "$stop" 60 >"$heard" 2>"$E2E_TMP/heard.err" &
listener=$!
_e2e_track "$listener"
e2e_poll 10 "the listener to listen" test -e "$ready"

# Tab to the button, Space opens the menu.
e2e_key Tab space
e2e_poll 15 "the open repeat menu under the button 重复 on the accessibility bus" _menu_read
e2e_log "the menu: $(_menu_lines | head -n1 | cut -d'|' -f2-3) with $(_menu_items | wc -l) items"
[[ $(_menu_lines | head -n1 | cut -d'|' -f2) =~ ^(popup\ )?menu$ ]] ||
  e2e_fail "the object under 重复 is not a menu: $(_menu_lines | head -n1)"
e2e_assert_eq "$(_menu_items | head -n10 | cut -d'|' -f2 | tr '\n' ' ')" "仅一次 每天 工作日 周一 周二 周三 周四 周五 周六 周日 " \
  "the menu's items as read"
# The repeats of a day, each named with the day of the dialog's date.
e2e_assert_eq "$(_menu_items | tail -n4 | cut -d'|' -f2 | sed 's/[ 0-9].*//; s/[初十廿三正二四五六七八九冬腊].*//' | tr '\n' ' ')" \
  "每月 每年 农历每月 农历每年 " "the repeats of a day as read"
_menu_items | awk -F'|' '$1 != "menu item" { bad = 1 } END { exit bad }' ||
  e2e_fail "items that are not menu items: $(_menu_items | tr '\n' ' ')"
if grep -q checkable "$tree"; then
  _menu_items | awk -F'|' '$3 !~ /checkable/ { bad = 1 } END { exit bad }' ||
    e2e_fail "items not read as checkable: $(_menu_items | tr '\n' ' ')"
fi
e2e_assert_eq "$(_menu_items | awk -F'|' '$3 ~ /checked/ { print $2 }')" 仅一次 "the item read as ticked"

# Down to 周三, Space ticks it.
e2e_key Down Down Down Down Down
_wednesday_focused() { _read_tree && [[ $(_item_states 周三) == *focused* ]]; }
e2e_poll 10 "周三 to take the keyboard" _wednesday_focused
e2e_key space
_wednesday_ticked() { _read_tree && [[ $(_item_states 周三) == *checked* ]]; }
e2e_poll 10 "周三 read as ticked" _wednesday_ticked
e2e_log "周三: $(_item_states 周三)"
[[ $(_item_states 周三) =~ (^|,)checked,focused$ ]] || e2e_fail "周三 read as $(_item_states 周三), not ticked and focused"
e2e_assert_eq "$(_menu_items | awk -F'|' '$3 ~ /checked/ { print $2 }')" 周三 "the items read as ticked after Space"

# What was told meanwhile: each item as the arrows reached it, with its
# tick, and the tick Space changed.
_heard_tick() { grep -q $'^checked\t[^\t]*\t周三\t' "$heard"; }
e2e_poll 10 "the tick of 周三 told" _heard_tick
touch "$stop"
wait "$listener" || e2e_fail "the listener failed: $(cat "$E2E_TMP/heard.err")"
e2e_log "told: $(cut -f1,3,4 "$heard" | tr '\t\n' ' |')"
e2e_assert_eq "$(awk -F'\t' '$1 == "focused" && $2 ~ /menu item/ { print $3 }' "$heard" | uniq | tr '\n' ' ')" \
  "仅一次 每天 工作日 周一 周二 周三 " "the items told as the keyboard reached them"
awk -F'\t' '$1 == "focused" && $2 == "menu item" && tolower($5) != "toggle" { bad = 1 } END { exit bad }' "$heard" ||
  e2e_fail "items told without the action toggle: $(tr '\t\n' ' |' <"$heard")"
awk -F'\t' '$1 == "focused" && $3 == "仅一次" && $4 ~ /checked/ { f = 1 } END { exit !f }' "$heard" ||
  e2e_fail "仅一次 was not told as ticked: $(grep 仅一次 "$heard" | tr '\t\n' ' |')"
awk -F'\t' '$1 == "unchecked" && $3 == "仅一次" { f = 1 } END { exit !f }' "$heard" ||
  e2e_fail "the untick of 仅一次 was not told: $(tr '\t\n' ' |' <"$heard")"

# Enter closes the menu with the tick kept; the button tells the repeat.
e2e_key Return
_button_says_wednesday() {
  _read_tree && awk -F'\t' '$2 ~ /button/ && $3 == "重复" && $4 == "周三" { f = 1 } END { exit !f }' "$tree"
}
e2e_poll 10 "the button 重复 described as 周三" _button_says_wednesday
echo "repeat_menu_a11y: all checks passed"
