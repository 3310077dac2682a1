#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run, test, package and
# benchmark the clock. Safe to run again: packages already installed are
# skipped, and the package lists are refreshed only when something is missing.
# As root it runs apt-get itself (sudo need not be installed); as another user
# it runs apt-get through sudo, which may ask for the user's password.
#
#   bash tools/deps.sh            (as root, or as a user allowed to sudo)
#   bash tools/deps.sh --list     print the package names and exit
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools libgl-dev
  # placing the clock in device pixels on X: the RandR monitors
  libxcb-randr0-dev
  # run: the xcb platform plugin (and the Wayland one, for a session
  # without X), Qt's own texts in Chinese, sound through GStreamer to PulseAudio, and a font with the
  # Chinese characters
  qt6-qpa-plugins qt6-wayland libqt6multimedia6 libxkbcommon-x11-0 libxcb-cursor0 qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  fonts-wqy-microhei
  # unit tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the calendar's table generator and its test: VSOP87 and ELP2000-82B
  libnova-dev
  # the Debian package (CPack finds the libraries' packages with
  # dpkg-shlibdeps, the programs among the files with `file`) and the check
  # of its launcher, of its AppStream metainfo and of the package (lintian)
  dpkg-dev file desktop-file-utils appstream hicolor-icon-theme lintian
  # benchmark command: instruction counts, the report, the peer clock (x11-apps)
  valgrind python3
  # end-to-end tests: virtual screen, window manager, tray host, input,
  # screenshots, a private sound server and level measurement
  xvfb xauth openbox trayer xdotool x11-utils x11-apps imagemagick
  pulseaudio pulseaudio-utils sox dbus dbus-x11
  # end-to-end tests of a daily job: another wall clock for one process;
  # the time zones of the tests of summer time and of a change of zone
  # (tzdata's zones, zic and a mount namespace of util-linux)
  faketime libfaketime tzdata util-linux
  # end-to-end tests of the desktops people use: a Wayland compositor with
  # XWayland, monitors on one screen (xrandr), a real task bar
  weston xwayland x11-xserver-utils tint2
  # the session's XDG autostart as openbox runs it (openbox-xdg-autostart)
  python3-xdg
  # end-to-end tests of what a screen reader gets (the accessibility bus and
  # a reader of its tree)
  at-spi2-core python3-pyatspi
  # end-to-end tests under window managers that place dialogs themselves
  # (marco reads the MATE settings daemon's schemas at start)
  metacity marco mate-settings-daemon-common mutter
  # end-to-end tests of the timed shutdown: a stand-in login manager on a
  # private system bus, and the clipboard to read a message box's text
  python3-dbusmock xclip
  # end-to-end tests of a close asked by the window manager (_NET_CLOSE_WINDOW)
  wmctrl
)

# Installed without the packages they recommend: kwin-x11 recommends much of
# Plasma, fonts among them (Noto, Noto CJK), which would change the fonts the
# program's texts are drawn in, and so what its tests measure.
PLAIN_PACKAGES=(
  # end-to-end tests under KDE Plasma's window manager on X
  kwin-x11
)

if [[ ${1:-} == --list ]]; then
  printf '%s\n' "${PACKAGES[@]}" "${PLAIN_PACKAGES[@]}"
  exit 0
fi

installed() {
  dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed
}

missing=() missing_plain=()
for pkg in "${PACKAGES[@]}"; do
  installed "$pkg" || missing+=("$pkg")
done
for pkg in "${PLAIN_PACKAGES[@]}"; do
  installed "$pkg" || missing_plain+=("$pkg")
done

if ((${#missing[@]} + ${#missing_plain[@]} == 0)); then
  echo "deps: all $((${#PACKAGES[@]} + ${#PLAIN_PACKAGES[@]})) packages are installed"
  exit 0
fi

SUDO=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "deps: missing ${missing[*]}" >&2
    echo "deps: installing them needs root: run this as root, or install sudo" >&2
    exit 1
  fi
  SUDO=(sudo)
  echo "deps: apt-get runs through sudo"
fi

echo "deps: installing ${missing[*]} ${missing_plain[*]}"
export DEBIAN_FRONTEND=noninteractive
APT_OPTS=(-y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
if ((${#missing[@]})); then
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install "${APT_OPTS[@]}" "${missing[@]}" </dev/null
fi
if ((${#missing_plain[@]})); then
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install "${APT_OPTS[@]}" --no-install-recommends "${missing_plain[@]}" </dev/null
fi

still=()
for pkg in "${missing[@]}" "${missing_plain[@]}"; do
  installed "$pkg" || still+=("$pkg")
done
if ((${#still[@]})); then
  echo "deps: still missing after install: ${still[*]}" >&2
  exit 1
fi
echo "deps: done"
