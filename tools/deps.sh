#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run, test and benchmark the
# clock. Safe to run again: packages already installed are skipped, and the
# package lists are refreshed only when something is missing.
#
#   tools/deps.sh            (as root, or as a user allowed to sudo)
#   tools/deps.sh --list     print the package names and exit
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools libgl-dev
  # run: the xcb platform plugin, sound through GStreamer to PulseAudio,
  # and a font with the Chinese characters
  qt6-qpa-plugins libqt6multimedia6 libxkbcommon-x11-0 libxcb-cursor0
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  fonts-wqy-microhei
  # unit tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # benchmark command: instruction counts, the report, the peer clock (x11-apps)
  valgrind python3
  # end-to-end tests: virtual screen, window manager, tray host, input,
  # screenshots, a private sound server and level measurement
  xvfb xauth openbox trayer xdotool x11-utils x11-apps imagemagick
  pulseaudio pulseaudio-utils sox dbus dbus-x11
)

if [[ ${1:-} == --list ]]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

installed() {
  dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed
}

missing=()
for pkg in "${PACKAGES[@]}"; do
  installed "$pkg" || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "deps: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

SUDO=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "deps: need root or sudo" >&2; exit 1; }
  SUDO=(sudo -n)
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
APT_OPTS=(-y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install "${APT_OPTS[@]}" "${missing[@]}" </dev/null

still=()
for pkg in "${missing[@]}"; do
  installed "$pkg" || still+=("$pkg")
done
if ((${#still[@]})); then
  echo "deps: still missing after install: ${still[*]}" >&2
  exit 1
fi
echo "deps: done"
