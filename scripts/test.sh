#!/usr/bin/env bash
# Installs what is missing, builds the whole test suite with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it headless.
#
# The optimiser finds warnings a Debug build never sees, so the Release tree,
# tests and tools included, is built first (and not run): every configuration
# must build with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKELVO_SANITIZE=OFF \
  -DKELVO_BUILD_TESTS=ON -DKELVO_BUILD_TOOLS=ON > /dev/null
cmake --build build/release -j"$(nproc)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON > /dev/null
cmake --build build/test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
cd build/test
ctest -j"$(nproc)" --output-on-failure --timeout 900
