#!/usr/bin/env bash
# Builds Kelvo in Release and makes its Debian package, kelvo_<version>_amd64.deb.
#
#   scripts/package.sh [build folder]     default: build/package
#
# Prints the package's path on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKELVO_SANITIZE=OFF \
  -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_TOOLS=OFF > /dev/null
jobs=$(( $(nproc) < 2 ? 1 : 2 ))
cmake --build "$build" -j"$jobs" --target kelvo
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { tail -30 "$build/cpack.log"; exit 1; }
ls "$build"/kelvo_*.deb
