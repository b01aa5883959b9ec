#!/usr/bin/env bash
# Builds the library and every test, then runs them all with ctest. BUILD_DIR,
# BUILD_TYPE and CMAKE_EXTRA (more cmake options) change the build, CTEST_EXTRA
# (more ctest options) the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" ${CTEST_EXTRA:-}
