#!/usr/bin/env bash
# Builds the Debian package of the clock: installs what is missing, builds the
# program in Release for the prefix /usr (in build-package/) and packs it with
# CPack. The last line printed is the path of the package.
#
#   bash tools/package.sh          (as root, or as a user allowed to sudo)
#   sudo apt install ./build-package/qingchuan-clock_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build-package

bash tools/deps.sh >&2

# The objects of this tree are those of build/ where the flags agree (see the
# compiler launcher in CMakeLists.txt), so a tree that was built once packs
# quickly.
# The package starts the clock at every graphical login (XDG autostart).
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCLOCK_BUILD_TESTS=OFF -DCLOCK_BUILD_BENCH=OFF -DCLOCK_INSTALL_AUTOSTART=ON >&2
cmake --build "$out" -j "$(nproc)" >&2
rm -f "$out"/qingchuan-clock_*.deb
(cd "$out" && cpack -G DEB) >&2
deb=$(ls "$out"/qingchuan-clock_*.deb)
echo "$deb"
