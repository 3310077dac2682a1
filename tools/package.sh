#!/usr/bin/env bash
# Builds the Debian package of the clock: installs what is missing, builds the
# program in Release for the prefix /usr (in build-package/) and packs it with
# CPack, then checks it with lintian where lintian is installed (an error
# fails the build). The last line printed is the path of the package.
#
#   bash tools/package.sh          (as root, or as a user allowed to sudo)
#   sudo apt install ./build-package/qingchuan-clock_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build-package

bash tools/deps.sh >&2

# Built hardened as Debian's packages are (CLOCK_HARDENING). The objects of
# this tree are those of an earlier package build where the flags agree (see
# the compiler launcher in CMakeLists.txt), so a tree that was packed once
# packs again quickly. The package starts the clock at every graphical login
# (XDG autostart).
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCLOCK_BUILD_TESTS=OFF -DCLOCK_BUILD_BENCH=OFF -DCLOCK_HARDENING=ON -DCLOCK_INSTALL_AUTOSTART=ON >&2
cmake --build "$out" -j "$(nproc)" >&2
rm -f "$out"/qingchuan-clock_*.deb
(cd "$out" && cpack -G DEB) >&2
deb=$(ls "$out"/qingchuan-clock_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error --info "$deb" >&2 || { echo "package: lintian finds errors in $deb" >&2; exit 1; }
else
  echo "package: lintian is not installed; the package is not checked" >&2
fi
echo "$deb"
