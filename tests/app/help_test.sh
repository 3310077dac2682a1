#!/usr/bin/env bash
# `qingchuan-clock --help` and `--version` print plain text and exit 0 without
# a display: no DISPLAY, no Wayland, no Qt platform named.
#
#   help_test.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

for option in --help -h --version; do
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$option" 2>/tmp/help_test.$$) || status=$?
  err=$(cat /tmp/help_test.$$)
  rm -f /tmp/help_test.$$
  ((status == 0)) || fail "$option: exit status $status ($err)"
  [[ -z $err ]] || fail "$option wrote to standard error: $err"
  if [[ $option == --version ]]; then
    [[ $out == "qingchuan-clock $version" ]] || fail "--version printed '$out'"
  else
    [[ $out == "用法：qingchuan-clock"* ]] || fail "$option does not start with the usage line: $out"
    # The options' texts are wrapped by the columns a terminal gives them:
    # two for each Chinese character.
    wide=$(printf '%s\n' "$out" | sed -n '/^选项：$/,/^也接受/p' | python3 -c '
import sys, unicodedata
for line in sys.stdin:
    line = line.rstrip("\n")
    if sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line) > 80:
        print(line)')
    [[ -z $wide ]] || fail "$option: option lines wider than 80 columns: $wide"
    # The table's help of the repeats, read as the UTF-16 it is kept in.
    [[ $out == *"三十在小月为廿九"* ]] || fail "$option does not say the lunar repeats' rule in Chinese"
    for word in --open call.wav wake.wav down.bat systemd-logind 取消关机 .config/qingchuan-clock share/qingchuan-clock .local/state/qingchuan-clock/jobs.json GPL-3.0-or-later COPYING; do
      [[ $out == *"$word"* ]] || fail "$option does not mention $word"
    done
  fi
done
echo "help: all checks passed"
