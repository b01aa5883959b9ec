#!/usr/bin/env bash
# Configures an application that adds the project as a subdirectory: the project
# then defines no tests, benchmarks, fuzz targets or API reference, and every
# target it defines carries its prefix, so that none clashes with the
# application's own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S "$here/subproject" -B "$scratch" -G "Unix Makefiles" -DVYN_SOURCE_DIR="$source_dir" >/dev/null
targets=$(cmake --build "$scratch" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p' |
  grep -Ev '\.(o|i|s)$|^(all|clean|depend|edit_cache|rebuild_cache|install.*|list_install_components|consumer)$')
foreign=$(grep -Ev '^(Vyn|vyn)' <<<"$targets" || true)
[ -z "$foreign" ] || { echo "targets without the project's prefix:"; echo "$foreign"; exit 1; }
! grep -qE '_test$|_bench$|_fuzz$|^vyn_docs$' <<<"$targets" || { echo "tests, benchmarks or docs defined:"; echo "$targets"; exit 1; }
[ ! -s "$scratch/VynDlgStandard/CTestTestfile.cmake" ] || { echo "tests registered with ctest"; exit 1; }
echo "as a subdirectory: $(wc -l <<<"$targets") targets, each with the project's prefix; no tests, benchmarks or docs"
