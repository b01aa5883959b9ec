#!/usr/bin/env bash
# Installs the package into a fresh prefix and compiles every installed header on
# its own, then all of them after an application's own types of the names that
# the native window layer uses (RECT, POINT, DWORD, BOOL, HWND): no installed
# header may need another one first, nor bring such a name or the RUNTIME_CLASS
# macro into the application's global namespace.
set -euo pipefail
build_dir=$1
compiler=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
include=$scratch/prefix/include/VynDlgStandard
compile() { "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$include" -I"$include/platform" -x c++ "$1"; }

headers=$(cd "$include" && find . -name '*.h' -printf '%P\n' | sed 's#^platform/##' | sort)
[ -n "$headers" ] || { echo "no header installed"; exit 1; }
compileAlone() { # a header as the only line of a source of its own
  echo "#include \"$1\"" >"$scratch/${1//\//_}.cpp"
  compile "$scratch/${1//\//_}.cpp" || { echo "$1 does not compile on its own"; return 1; }
}
export -f compile compileAlone
export compiler include scratch
xargs -n1 -P4 bash -c 'compileAlone "$0"' <<<"$headers"

{
  echo 'struct RECT { double left; };'
  echo 'struct POINT { double x; };'
  echo 'using DWORD = double;'
  echo 'enum BOOL { No, Yes };'
  echo 'struct HWND { int id; };'
  for header in $headers; do echo "#include \"$header\""; done
  echo '#ifdef RUNTIME_CLASS'
  echo '#error "RUNTIME_CLASS is defined"'
  echo '#endif'
  echo 'RECT area{1.5}; POINT place{2.5}; DWORD weight = 0.5; BOOL answer = Yes; HWND window{3};'
} >"$scratch/application.cpp"
compile "$scratch/application.cpp" || { echo "an installed header clashes with the application's own names"; exit 1; }
echo "$(wc -w <<<"$headers") installed headers: each compiles on its own, none names RECT, POINT, DWORD, BOOL, HWND"
