#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them all and prints one table: a row
# per target, the operation and its anchor measured side by side in the same run.
# --quick runs the same rows on small sizes, for a quick look; CI runs it to check
# that every benchmark program runs and every row is printed, never a timing.
# BUILD_DIR names the build (default build-bench): an existing one must be a
# Release build with the benchmarks on, and is only brought up to date.
# Fails when a program fails or a row is missing, never because of a ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --check
repetitions=5 min_time=0.5
if [ "${1:-}" = "--quick" ]; then
  export VYN_BENCH_QUICK=1
  repetitions=3 min_time=0.05
fi
BUILD_DIR=${BUILD_DIR:-build-bench}
cache="$BUILD_DIR/CMakeCache.txt"
if [ ! -f "$cache" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVYN_BUILD_BENCHMARKS=ON -DVYN_BUILD_TESTS=OFF >/dev/null
elif ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" || ! grep -qx 'VYN_BUILD_BENCHMARKS:BOOL=ON' "$cache"; then
  echo "$BUILD_DIR is not a Release build with VYN_BUILD_BENCHMARKS=ON" >&2
  exit 1
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" --target vyn_benchmarks >/dev/null
# The raw results stay beside the build, one JSON file per benchmark program,
# with what it wrote to its standard error beside it.
results="$BUILD_DIR/bench-results"
rm -rf "$results" && mkdir -p "$results"
xserver=""
trap '[ -z "$xserver" ] || kill "$xserver"' EXIT
# The desktop front end's benchmarks draw on a display: an X server of our own
# when there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xserver=$!
  read -r display <&3
  export DISPLAY=":$display"
fi
failed=()
for bench in "$BUILD_DIR"/bench/*_bench; do
  name=$(basename "$bench")
  # Plain programs ignore the options and print their medians in the same form;
  # the folder tree's small folder has no row.
  "$bench" --benchmark_filter=-subfolders:1000/ --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time="$min_time" \
    --benchmark_format=json >"$results/$name.json" 2>"$results/$name.log" || failed+=("$name (exit $?)")
done
table=0
python3 scripts/bench_table.py ${VYN_BENCH_QUICK:+--quick} "$results"/*.json || table=$?
echo "raw results: $results"
for failure in "${failed[@]}"; do echo "failed: $failure, see $results/${failure%% *}.log" >&2; done
[ ${#failed[@]} -eq 0 ] && [ "$table" -eq 0 ]
