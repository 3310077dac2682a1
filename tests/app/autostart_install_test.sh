#!/usr/bin/env bash
# The autostart entry: installed with the rest only when the build's
# CLOCK_INSTALL_AUTOSTART is on, and on request as the component
# "autostart"; a valid desktop entry that starts the installed program.
#
#   autostart_install_test.sh BUILD_DIR AUTOSTART_DIR BIN_DIR ON|OFF
set -euo pipefail
build=$1 autostart=$2 bindir=$3 option=$4
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

DESTDIR=$tmp/all cmake --install "$build" >/dev/null
entry=$tmp/all$autostart/qingchuan-clock.desktop
[[ -f $tmp/all$bindir/qingchuan-clock ]] || fail "the plain install has no program in $bindir"
case $option in
  ON | on | TRUE | true | 1) [[ -f $entry ]] || fail "CLOCK_INSTALL_AUTOSTART is on, but no $autostart/qingchuan-clock.desktop" ;;
  *) [[ ! -e $tmp/all$autostart ]] || fail "CLOCK_INSTALL_AUTOSTART is off, but $autostart was installed" ;;
esac

DESTDIR=$tmp/component cmake --install "$build" --component autostart >/dev/null
entry=$tmp/component$autostart/qingchuan-clock.desktop
[[ -f $entry ]] || fail "the component autostart installs no $autostart/qingchuan-clock.desktop"
[[ $(find "$tmp/component" -type f | wc -l) == 1 ]] || fail "the component autostart installs more than its entry"
grep -qx "Exec=$bindir/qingchuan-clock" "$entry" || fail "the entry does not start $bindir/qingchuan-clock: $(grep Exec "$entry")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the entry is not a valid desktop entry"
fi
echo "autostart install: all checks passed"
