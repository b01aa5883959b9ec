#!/usr/bin/env bash
# The README shows what the programs do now: every text screenshot, announced by
# a line ending in "(`vyndlg render NAME`):", is what `vyndlg render NAME` prints,
# no screenshot goes unannounced, and every C++ code block, announced by
# "<!-- the program PATH -->", is the file PATH that the tests build.
set -euo pipefail
readme=$1
source_dir=$2
vyndlg=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Splits the README into $scratch/shot-N (with its name in shot-N.name),
# $scratch/code-N (with its path in code-N.path) and $scratch/unannounced.
awk -v out="$scratch" '
  function flush() { if (kind != "") close(file); kind = ""; blanks = 0 }
  /^```/ && kind == "code" { flush(); next }
  kind == "code" { print > file; next }
  /^```(cpp|c\+\+)$/ {
    n++; kind = "code"; file = out "/code-" n
    print program > (file ".path"); close(file ".path"); printf "" > file; program = ""; next
  }
  match($0, /^<!-- the program [^ ]+ -->$/) { program = substr($0, 18, length($0) - 21); next }
  kind == "shot" && /^    / { for (; blanks > 0; blanks--) print "" > file; print substr($0, 5) > file; shown++; next }
  kind == "shot" && /^$/ { if (shown) blanks++; next }
  kind == "shot" { flush() }
  match($0, /\(`vyndlg render [^`]+`\):$/) {
    n++; kind = "shot"; blanks = 0; shown = 0; file = out "/shot-" n
    print substr($0, RSTART + 16, RLENGTH - 19) > (file ".name"); close(file ".name"); printf "" > file; next
  }
  /^    \+-/ && previous == "" { print NR ": " $0 > (out "/unannounced") }
  { previous = $0 }
' "$readme"

status=0
[ ! -s "$scratch/unannounced" ] || { echo "screenshots without their command:"; cat "$scratch/unannounced"; status=1; }
trimmed() { sed 's/[[:space:]]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
shots=0
for name_file in "$scratch"/shot-*.name; do
  [ -e "$name_file" ] || continue
  name=$(cat "$name_file")
  shots=$((shots + 1))
  if ! diff <(trimmed <"${name_file%.name}") <("$vyndlg" render "$name" | trimmed) >"$scratch/diff"; then
    echo "the README's screenshot of \`vyndlg render $name\` differs from what it prints (< README, > vyndlg):"
    cat "$scratch/diff"
    status=1
  fi
done
programs=0
for path_file in "$scratch"/code-*.path; do
  [ -e "$path_file" ] || continue
  path=$(cat "$path_file")
  programs=$((programs + 1))
  if [ -z "$path" ]; then
    echo "a C++ block of the README names no program:"; head -3 "${path_file%.path}"; status=1
  elif ! diff "${path_file%.path}" "$source_dir/$path" >"$scratch/diff"; then
    echo "the README's program $path differs from the file (< README, > file):"; cat "$scratch/diff"; status=1
  fi
done
[ "$shots" -gt 0 ] && [ "$programs" -gt 0 ] || { echo "no screenshot or no program found in $readme"; status=1; }
[ "$status" = 1 ] || echo "README: $shots screenshots as vyndlg draws them, $programs programs as the tests build them"
exit "$status"
