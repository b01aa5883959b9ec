#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them all and prints one table: a row
# per target, the operation and its anchor measured side by side in the same run.
# --quick runs the same rows on small sizes, for a quick look.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --check
repetitions=5 min_time=0.5
if [ "${1:-}" = "--quick" ]; then
  export VYN_BENCH_QUICK=1
  repetitions=3 min_time=0.05
fi
BUILD_DIR=${BUILD_DIR:-build-bench}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVYN_BUILD_BENCHMARKS=ON -DVYN_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target vyn_benchmarks >/dev/null
# The raw results stay beside the build, one JSON file per benchmark program.
results="$BUILD_DIR/bench-results"
mkdir -p "$results"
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
for bench in "$BUILD_DIR"/bench/*_bench; do
  # Plain programs ignore the options and print their medians in the same form;
  # the folder tree's small folder has no row.
  "$bench" --benchmark_filter=-subfolders:1000/ --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time="$min_time" \
    --benchmark_format=json >"$results/$(basename "$bench").json" 2>/dev/null
done
python3 scripts/bench_table.py ${VYN_BENCH_QUICK:+--quick} "$results"/*.json
echo "raw results: $results"
