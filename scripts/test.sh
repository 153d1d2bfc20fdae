#!/usr/bin/env bash
# Installs what is missing, builds the whole test suite with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON > /dev/null
cmake --build build/test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
cd build/test
ctest -j"$(nproc)" --output-on-failure --timeout 900
