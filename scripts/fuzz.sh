#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) from its seed
# corpus, FUZZ_JOBS (default 4) at a time. New inputs and findings go to
# <build>/fuzz-runs/<target>/, never into the repository's corpora. Any finding
# fails the run. Prints how many runs each target made. FUZZ_BUILD_DIR names the
# build (default build-fuzz): an existing one must have VYN_BUILD_FUZZERS=ON (with
# the tests too, if it likes), and only its fuzz targets are brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-4}
targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVYN_BUILD_TESTS=OFF -DVYN_BUILD_FUZZERS=ON >/dev/null
elif ! grep -qx 'VYN_BUILD_FUZZERS:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "$build is not a build with VYN_BUILD_FUZZERS=ON" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

run_target() {
  local name=$1 work="$build/fuzz-runs/$1"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/findings"
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/findings/" "$work/corpus" "fuzz/corpus/$name" >"$work/log" 2>&1
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" &
done
wait

failed=0
for name in "${targets[@]}"; do
  log="$build/fuzz-runs/$name/log"
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
  if [ -z "$runs" ] || [ -n "$(ls -A "$build/fuzz-runs/$name/findings")" ]; then
    echo "$name: FINDING (see $log)"
    failed=1
  else
    echo "$name: $runs runs in ${seconds} s"
  fi
done
exit $failed
