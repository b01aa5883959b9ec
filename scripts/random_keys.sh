#!/usr/bin/env bash
# Works every interactive command of the gallery with KEYS random keys each (10,000
# by default) under AddressSanitizer and UndefinedBehaviorSanitizer. A failure
# prints the seed it ran with; VYN_RANDOM_SEED=N replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build-sanitize}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYN_SANITIZE=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target vyndlg terminal_random_keys_test >&2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
VYN_RANDOM_KEYS=${1:-10000} ctest --test-dir "$BUILD_DIR" -R RandomKeys --output-on-failure -j"$(nproc)"
