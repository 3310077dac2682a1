#!/usr/bin/env bash
# The Debian package as a user gets it. tools/package.sh builds it and
# prints its path last; lintian finds neither an error nor a warning; dpkg-deb -I lists the run-time dependencies and no
# maintainer scripts. Installed with dpkg into a scratch root (a dpkg
# database of its own; the libraries come from this machine) it holds the
# program alone in the binary folder, its sound module, the two sounds in
# the data folder, a valid launcher and AppStream metainfo, the icon in sizes of the hicolor theme,
# the manual page and an autostart entry (a configuration file of the
# package) that starts the launcher's program. The installed program answers
# --help and --version without a display. On Xvfb, started by the session's
# XDG autostart (openbox's runner) as at a login, its window sits at the
# lower right and nothing else shows; a second start at login makes no
# second clock; a timed shutdown runs the down.bat of the user's folder and
# the alarm plays the installed call.wav. A user's own copy of the entry
# with Hidden=true keeps it from starting. Removing the package leaves
# nothing in the root.
source "$(dirname "${BASH_SOURCE[0]}")/clock_lib.sh"

[[ -n ${CLOCK_VERSION:-} ]] || e2e_fail "CLOCK_VERSION is not set (run through ctest)"
for tool in dpkg dpkg-deb dpkg-architecture desktop-file-validate appstreamcli identify lintian; do
  command -v "$tool" >/dev/null || e2e_fail "'$tool' is not installed (run tools/deps.sh)"
done
xdg_autostart=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/openbox-xdg-autostart
[[ -x $xdg_autostart ]] || e2e_fail "no $xdg_autostart (openbox; run tools/deps.sh)"
/usr/bin/python3 -c 'import xdg.DesktopEntry' 2>/dev/null ||
  e2e_fail "openbox-xdg-autostart needs python3-xdg (run tools/deps.sh)"
# The build below uses the caller's compiler cache, not the private home
# that e2e_start sets up.
user_env=(HOME="$HOME")
if [[ -n ${XDG_CACHE_HOME:-} ]]; then user_env+=(XDG_CACHE_HOME="$XDG_CACHE_HOME"); fi

e2e_start --wm --tray --sound

# ---- build ---------------------------------------------------------------------
e2e_log "building the package (log: package.log)"
printed=$(env -u XDG_CACHE_HOME "${user_env[@]}" bash "$CLOCK_SOURCE_DIR/tools/package.sh" \
  2>"$E2E_TMP/package.log") || e2e_fail "tools/package.sh failed"
deb=$(tail -n1 <<<"$printed")
[[ -f $deb && $deb == *.deb ]] || e2e_fail "the last line of tools/package.sh is not a package: '$deb'"
e2e_assert_eq "$(basename "$deb")" "qingchuan-clock_${CLOCK_VERSION}_$(dpkg --print-architecture).deb" \
  "package file name"

# ---- lintian ---------------------------------------------------------------------
# Debian's package checker finds no error and no warning.
lintian --info "$deb" >"$E2E_TMP/lintian.log" 2>"$E2E_TMP/lintian-err.log" || true
e2e_log "lintian: $(wc -l <"$E2E_TMP/lintian.log") lines (lintian.log)"
bad=$(grep -E '^[EW]: ' "$E2E_TMP/lintian.log" || true)
[[ -z $bad ]] || e2e_fail "lintian finds errors or warnings: $bad"
grep -q 'lintian finds errors' "$E2E_TMP/package.log" && e2e_fail "tools/package.sh reported lintian errors"

# ---- control data ----------------------------------------------------------------
info=$(dpkg-deb -I "$deb")
printf '%s\n' "$info" >"$E2E_TMP/control.log"
field() { sed -n "s/^ $1: //p" <<<"$info"; }
e2e_assert_eq "$(field Package)" qingchuan-clock "package name"
e2e_assert_eq "$(field Version)" "$CLOCK_VERSION" "package version (the project's)"
depends=$(field Depends)
# Each needed package must stand in Depends, alone or as the first of
# alternatives: the libraries (libqt6gui6 brings Qt's X11 platform plugin,
# libqt6multimedia6 the sound module's player) and a font with the Chinese
# characters, and Qt's own translations.
for need in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 fonts-wqy-microhei qt6-translations-l10n; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || e2e_fail "Depends lacks $need: $depends"
done
grep -Eq '(^|, )pulseaudio( |,|$)' <<<"$(field Recommends)" ||
  e2e_fail "Recommends lacks a sound server: $(field Recommends)"
grep -Eq '(^|, )qt6-wayland( |,|$)' <<<"$(field Recommends)" ||
  e2e_fail "Recommends lacks Qt's Wayland platform plugin: $(field Recommends)"
# The control archive's members: no maintainer scripts, nothing done on
# installing or removing besides the files; the autostart entry in /etc is a
# configuration file.
members=$(awk '/^ +[0-9]+ bytes, +[0-9]+ lines/ { print $NF }' <<<"$info" | sort | tr '\n' ' ')
e2e_assert_eq "$members" "conffiles control md5sums " "control archive members"
e2e_assert_eq "$(dpkg-deb -I "$deb" conffiles)" /etc/xdg/autostart/qingchuan-clock.desktop "configuration files"

# ---- installed into a scratch root ---------------------------------------------
root=$E2E_TMP/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
: >"$root/var/lib/dpkg/status"
dpkg_root() {
  PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH \
    dpkg --root="$root" --force-not-root --force-depends --log="$root/var/log/dpkg.log" "$@" \
    >>"$E2E_TMP/dpkg.log" 2>&1
}
dpkg_root -i "$deb" || e2e_fail "dpkg -i into the scratch root failed"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
installed=$(cd "$root" && find . -path ./var -prune -o \( -type f -o -type l \) -print | sed 's|^\./||' | sort)
expected=$(sort <<EOF
etc/xdg/autostart/qingchuan-clock.desktop
usr/bin/qingchuan-clock
usr/lib/$multiarch/qingchuan-clock/qingchuan-clock-sound.so
usr/share/applications/qingchuan-clock.desktop
usr/share/doc/qingchuan-clock/changelog.gz
usr/share/doc/qingchuan-clock/copyright
usr/share/icons/hicolor/16x16/apps/qingchuan-clock.png
usr/share/icons/hicolor/32x32/apps/qingchuan-clock.png
usr/share/icons/hicolor/48x48/apps/qingchuan-clock.png
usr/share/icons/hicolor/64x64/apps/qingchuan-clock.png
usr/share/icons/hicolor/128x128/apps/qingchuan-clock.png
usr/share/man/man1/qingchuan-clock.1.gz
usr/share/metainfo/qingchuan-clock.metainfo.xml
usr/share/qingchuan-clock/call.wav
usr/share/qingchuan-clock/wake.wav
usr/share/qingchuan-clock/workdays.txt
EOF
)
[[ $installed == "$expected" ]] ||
  e2e_fail "installed files differ from the expected ones:$(diff <(echo "$expected") <(echo "$installed") | sed -n 's/^[<>]/\n  &/p' | tr -d '\n')"

launcher=$root/usr/share/applications/qingchuan-clock.desktop
desktop-file-validate "$launcher" >"$E2E_TMP/desktop-file-validate.log" 2>&1 ||
  e2e_fail "the launcher does not pass desktop-file-validate: $(cat "$E2E_TMP/desktop-file-validate.log")"
# The command of the launcher's main group (its actions have their own).
launcher_exec=$(sed -n '1,/^\[Desktop Action/ s/^Exec=//p' "$launcher")
e2e_assert_eq "$launcher_exec" qingchuan-clock "the launcher's command"
# Software centres find the program by its metainfo, which names the
# launcher (the id is the launcher's name, not a reverse domain name).
appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$root/usr" \
  >"$E2E_TMP/appstream.log" 2>&1 || e2e_fail "the metainfo does not pass appstreamcli: $(cat "$E2E_TMP/appstream.log")"
icon=$(sed -n 's/^Icon=//p' "$launcher")
# The icon theme finds an icon NAME of size N in a folder of the theme that
# its index.theme declares with Size=N.
theme_index=/usr/share/icons/hicolor/index.theme
[[ -f $theme_index ]] || e2e_fail "no hicolor theme index ($theme_index); run tools/deps.sh"
for size in 16 32 48 64 128; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f $png ]] || e2e_fail "no $size px icon named after the launcher's Icon=$icon"
  e2e_assert_eq "$(identify -format '%wx%h' "$png")" "${size}x${size}" "size of the $size px icon"
  awk -v dir="[${size}x${size}/apps]" -v size="$size" '
    $0 == dir { inside = 1; next } /^\[/ { inside = 0 }
    inside && $0 == "Size=" size { found = 1 } END { exit !found }' "$theme_index" ||
    e2e_fail "the hicolor theme declares no ${size}x${size}/apps folder of size $size"
done
# The autostart entry starts the launcher's program: the launcher names it,
# to be found on PATH, where the package puts it.
autostart=$root/etc/xdg/autostart/qingchuan-clock.desktop
desktop-file-validate "$autostart" >"$E2E_TMP/desktop-file-validate.log" 2>&1 ||
  e2e_fail "the autostart entry does not pass desktop-file-validate: $(cat "$E2E_TMP/desktop-file-validate.log")"
e2e_assert_eq "$(sed -n 's/^Exec=//p' "$autostart")" "/usr/bin/$launcher_exec" \
  "the autostart entry's command"
e2e_assert_eq "$(sed -n 's/^TryExec=//p' "$autostart")" /usr/bin/qingchuan-clock \
  "the program whose absence makes sessions pass the entry by"
# On, and so listed by the desktop's startup-application settings, where a
# user turns it off.
e2e_assert_eq "$(sed -n 's/^X-GNOME-Autostart-enabled=//p' "$autostart")" true "X-GNOME-Autostart-enabled"
! grep -Eq '^(Hidden|NoDisplay)=true' "$autostart" || e2e_fail "the autostart entry hides itself"
zcat "$root/usr/share/man/man1/qingchuan-clock.1.gz" | grep -q "^\.TH QINGCHUAN-CLOCK 1 .*$CLOCK_VERSION" ||
  e2e_fail "the manual page lacks its title line with the version"

# ---- the installed program --------------------------------------------------------
program=$root/usr/bin/qingchuan-clock
for option in --help --version; do
  out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" "$option" 2>&1) ||
    e2e_fail "$option without a display failed: $out"
  [[ -n $out ]] || e2e_fail "$option printed nothing"
done
e2e_assert_eq "$(env -u DISPLAY "$program" --version)" "qingchuan-clock $CLOCK_VERSION" "--version"

# The user's shutdown script writes a mark instead of shutting down.
user_dir=$XDG_CONFIG_HOME/qingchuan-clock
mkdir -p "$user_dir"
printf 'echo shut down > "%s"\n' "$E2E_TMP/shutdown-mark" >"$user_dir/down.bat"

# The session's autostart: openbox's XDG autostart runner, on a system
# autostart folder that holds the package's entry with its paths moved into
# the scratch root, as if the package were installed in /.
session_dirs=$E2E_TMP/xdg
mkdir -p "$session_dirs/autostart"
sed "s|=/usr/bin/|=$root/usr/bin/|" "$autostart" >"$session_dirs/autostart/qingchuan-clock.desktop"
# login NAME: runs the session's autostart as a login does, until the runner
# has started the entries and ended; what it started stays in its process
# group, AUTOSTARTED.
login() {
  e2e_launch --name "$1" env XDG_CONFIG_DIRS="$session_dirs" "$xdg_autostart"
  AUTOSTARTED=$E2E_LAST_PID
  e2e_wait_exit "$AUTOSTARTED" 10
}
_autostarted_clock() { CLOCK_PID=$(pgrep -g "$AUTOSTARTED" -f "^$root/usr/bin/qingchuan-clock"); }
_autostarted_gone() { ! pgrep -g "$AUTOSTARTED" >/dev/null; }
clocks() { pgrep -c -f "^$root/usr/bin/qingchuan-clock" || true; }

login login
e2e_poll 10 "the session's autostart to start the clock" _autostarted_clock
_e2e_track "$CLOCK_PID"
read -r _ _ aw ah < <(e2e_workarea)
clock=$(clock_wait_face 120 120 $((aw - 120)) $((ah - 120)))
e2e_log "started at login, the installed clock is at the lower right of the work area"
# Nothing else shows: no message box at a login where all is well.
sleep 2
e2e_assert_eq "$(clock_visible_windows)" "$clock" "the program's windows after the login"

# A second start at login (another entry, a restored session) makes no second
# clock: it hands over to the running one, which shows its hidden clock, and
# ends.
clock_submenu "$CLOCK_ROW_SETTINGS" 2 # 隐藏时钟
clock_wait_no_window 5
login login-again
e2e_poll 10 "the second start to end" _autostarted_gone
clock=$(clock_wait_face 120 120 $((aw - 120)) $((ah - 120)) 5)
e2e_assert_eq "$(clocks)" 1 "clocks running after a second start at login"

# A 0-minute shutdown through the real dialog runs the user's down.bat.
clock_arm shutdown 0
clock_confirm # 定时关机已开始！
e2e_wait_window_gone "$CLOCK_DIALOG" 5
e2e_poll 10 "the user's down.bat to run" test -s "$E2E_TMP/shutdown-mark"

# A 0-minute alarm plays call.wav from the data folder: neither the
# program's folder nor the user's has one.
e2e_record_start
clock_arm alarm 0
clock_confirm # 闹钟定时已开始！
e2e_wait_window_gone "$CLOCK_DIALOG" 5
peak=$(e2e_wait_for_sound 10 0.1)
e2e_log "alarm heard, peak $peak"
grep -q "$root/usr/lib/$multiarch/qingchuan-clock/qingchuan-clock-sound.so" "/proc/$CLOCK_PID/maps" ||
  e2e_fail "the sound module was not loaded from the scratch root"

e2e_stop "$CLOCK_PID"

# A user turns the autostart off in the desktop's settings, which write the
# user's own copy of the entry with Hidden=true: that copy wins.
mkdir -p "$XDG_CONFIG_HOME/autostart"
{ cat "$session_dirs/autostart/qingchuan-clock.desktop"; echo Hidden=true; } \
  >"$XDG_CONFIG_HOME/autostart/qingchuan-clock.desktop"
login login-turned-off
_autostarted_gone || e2e_fail "the session's autostart started something although the user turned the clock off"
e2e_assert_eq "$(clocks)" 0 "clocks running after a login with the autostart turned off"

# ---- removed ------------------------------------------------------------------
dpkg_root -P qingchuan-clock || e2e_fail "dpkg -P in the scratch root failed"
left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
[[ -z $left ]] || e2e_fail "removing the package left: $left"
echo "package: all checks passed"
