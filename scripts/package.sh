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
# The distribution's hardening, as its own packages get it: fortified
# functions, stack protection, a read-only relocation table bound at start
# (relro, bind-now) and a position-independent program.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKELVO_SANITIZE=OFF \
  -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_TOOLS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" > /dev/null
jobs=$(( $(nproc) < 2 ? 1 : 2 ))
cmake --build "$build" -j"$jobs" --target kelvo kelvo_documents
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { tail -30 "$build/cpack.log"; exit 1; }
ls "$build"/kelvo_*.deb
