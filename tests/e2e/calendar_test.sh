#!/usr/bin/env bash
# The perpetual calendar on a real X screen under openbox: "万年历表" from the
# clock's popup menu opens it centred with today marked; a right click on the
# year opens the year menu, and the chosen year is shown without the menu
# closing the calendar; a click on another program's window closes it.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

MARKER=7EE281  # fill of the day marker

# Screen position of the marker's inside for day D of month M of year Y, in
# the calendar window at (WX, WY): cells are 42 apart across and 32 down from
# (14, 56) in the month view, which starts 25 below the window's top; the
# marker lies 1 left of and 1 below its day number.
marker_point() {
  local y=$1 m=$2 d=$3 wx=$4 wy=$5 first cell
  first=$(date -d "$(printf '%04d-%02d-01' "$y" "$m")" +%w)
  cell=$((first + d - 1))
  printf '%d %d\n' $((wx + 14 + 42 * (cell % 7) - 1 + 3)) $((wy + 25 + 56 + 32 * (cell / 7) + 1 + 3))
}

days_in_month() {
  date -d "$(printf '%04d-%02d-01' "$1" "$2") +1 month -1 day" +%-d
}

is_marked() {
  local c
  c=$(e2e_pixel "$1" "$2")
  e2e_color_near "$c" "$MARKER" 12
}

e2e_start --wm --tray

# Another program's window, to click on later.
e2e_launch xlogo -geometry 160x120+20+20
other=$(e2e_wait_window "^xlogo$")

clock_launch

read -r ty tm td < <(date '+%Y %-m %-d')
clock_menu "$CLOCK_ROW_CALENDAR"
cal=$(clock_wait_named 万年历表)
read -r wx wy ww wh < <(e2e_geometry "$cal")
e2e_log "calendar at $wx,$wy ${ww}x$wh"
e2e_assert_eq "$ww x $wh" "312 x 371" "calendar size"
read -r sw sh < <(e2e_screen_size)
e2e_assert_eq "$wx,$wy" "$(((sw - 312) / 2)),$(((sh - 371) / 2))" "calendar centred on the screen"

read -r mx my < <(marker_point "$ty" "$tm" "$td" "$wx" "$wy")
e2e_wait_pixel "$mx" "$my" "$MARKER" 12 10
e2e_log "today ($ty-$tm-$td) is marked"

# A year of the decade 2041-2050 whose month puts the chosen day in another cell.
year=""
for y in 2048 2047 2046 2045 2044 2043; do
  ((y == ty)) && continue
  n=$(days_in_month "$y" "$tm")
  d=$((td < n ? td : n))
  read -r nx ny < <(marker_point "$y" "$tm" "$d" "$wx" "$wy")
  if [[ "$nx $ny" != "$mx $my" ]]; then
    year=$y
    break
  fi
done
[[ -n $year ]] || e2e_fail "no year with another layout found"

# Right click on the year number; the year menu holds 20 decades, the 15th
# ("2040") 2041 to 2050.
clock_open_menu $((wx + 150)) $((wy + 25 + 18)) >/dev/null
clock_open_submenu 15 >/dev/null
clock_pick $((year - 2040))

e2e_wait_pixel "$nx" "$ny" "$MARKER" 12 10
is_marked "$mx" "$my" && e2e_fail "the old day is still marked after choosing $year"
_e2e_unmapped "$cal" && e2e_fail "the calendar closed when its year menu was used"
e2e_log "year $year shown, day $d of month $tm marked"
if [[ -n ${E2E_ARTIFACTS:-} ]]; then
  mkdir -p "$E2E_ARTIFACTS"
  e2e_shot "$E2E_ARTIFACTS/calendar-$year.png" "$wx" "$wy" 312 371
fi

# A click on another program's window takes the activation: the calendar closes.
read -r ox oy ow oh < <(e2e_geometry "$other")
e2e_click $((ox + ow / 2)) $((oy + oh / 2))
e2e_wait_window_gone "$cal" 10
e2e_alive "$CLOCK_PID" || e2e_fail "the clock ended"
echo "calendar: all checks passed"
