#!/usr/bin/env bash
# A start whose display does not answer -- a DISPLAY left from a logout or an
# ssh session, a Wayland socket that is gone, either one chosen through
# QT_QPA_PLATFORM -- ends with status 1 and one line of the program's own
# that names the display, never with Qt's abort.
#
#   unreachable_display_test.sh PROGRAM
set -euo pipefail
program=$1
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# A display number no X server listens on: its socket is not there.
x=:$((900 + RANDOM % 90))
while [[ -e /tmp/.X11-unix/X${x#:} ]]; do x=:$((${x#:} + 1)); done

# environment (as env arguments) | what the line names
cases=(
  "DISPLAY=$x|$x"
  "WAYLAND_DISPLAY=wayland-gone|wayland-gone"
  "WAYLAND_DISPLAY=$runtime/wayland-gone|$runtime/wayland-gone"
  "DISPLAY=$x WAYLAND_DISPLAY=wayland-gone|wayland-gone"
  "DISPLAY=$x QT_QPA_PLATFORM=xcb|$x"
  "WAYLAND_DISPLAY=wayland-gone QT_QPA_PLATFORM=wayland|wayland-gone"
)
for c in "${cases[@]}"; do
  vars=${c%%|*} names=${c#*|}
  status=0
  # shellcheck disable=SC2086 # the variables are words on purpose
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" HOME="$runtime" \
    $vars timeout 20 "$program" 2>&1) || status=$?
  ((status == 1)) || fail "$vars: exit status $status, not 1: $out"
  lines=$(printf '%s\n' "$out" | wc -l)
  ((lines == 1)) || fail "$vars: $lines lines, not one: $out"
  [[ $out == "qingchuan-clock: "* ]] || fail "$vars: not the program's own line: $out"
  [[ $out == *"$names"* ]] || fail "$vars: the line does not name $names: $out"
  [[ $out == *"请在运行中的桌面会话里启动时钟"* ]] || fail "$vars: says not what to do: $out"
  echo "ok: $vars -> $out"
done
echo "unreachable_display: all checks passed"
