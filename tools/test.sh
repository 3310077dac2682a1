#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs every test:
# unit and widget tests (offscreen), end-to-end tests on a private X server
# with sound (the Debian package among them), and the benchmarks' short runs.
#
#   bash tools/test.sh            all tests
#   bash tools/test.sh -L e2e     only one label (passed on to ctest)
#
# As root or as a user allowed to sudo: only installing packages needs root,
# and tools/deps.sh runs apt-get through sudo when not root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
