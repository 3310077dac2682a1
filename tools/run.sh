#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#
#   bash tools/run.sh       (as root, or as a user allowed to sudo)
#
# Only installing packages needs root: tools/deps.sh runs apt-get itself as
# root and through sudo otherwise. The program is built and started as the
# user who runs this, on that user's display; started with sudo, as the user
# who called sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh

as_user=()
if [[ $EUID -eq 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
  as_user=(sudo -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR,LANG)
fi

"${as_user[@]}" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
"${as_user[@]}" cmake --build build -j "$(nproc)" --target qingchuan-clock clock_sounds

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<MSG
The program is built (build/app/qingchuan-clock), but there is no display to
show it on: DISPLAY is not set. Start it from a desktop session, or try it on
a virtual X server:
  xvfb-run -s '-screen 0 1024x768x24' build/app/qingchuan-clock
MSG
  exit 1
fi
exec "${as_user[@]}" build/app/qingchuan-clock
