#!/usr/bin/env bash
# Run by check_package.sh: hides the trees named after SCRATCH, then builds and
# runs the consumers in SCRATCH against the package installed in SCRATCH/moved.
set -euo pipefail
scratch=$1
shift
for tree in "$@"; do # the build tree may lie inside the source tree: hide it first
  mount -t tmpfs none "$tree"
done
export CMAKE_PREFIX_PATH="$scratch/moved"

# Every installed library has a versioned soname and finds its own dependencies.
for library in "$scratch"/moved/lib/lib*.so; do
  readelf -d "$library" | grep -q "SONAME.*\[$(basename "$library").[0-9]*\]" ||
    { echo "$library: no versioned soname"; exit 1; }
  ! ldd "$library" | grep "not found" || { echo "$library: dependencies not found"; exit 1; }
done
"$scratch/moved/bin/vyndlg" render calendar | grep -q "Previous" ||
  { echo "installed vyndlg did not draw the calendar with its texts"; exit 1; }
echo "installed libraries and vyndlg: versioned, found without LD_LIBRARY_PATH"

build() {
  cmake -S "$scratch/$1" -B "$scratch/$1/build" >/dev/null
  cmake --build "$scratch/$1/build" >/dev/null
}

build dialogs
"$scratch/dialogs/build/consumer"
echo "dialog library: found, linked, texts read from the installed resources"

build terminal
tmux=(tmux -S "$scratch/tmux")
"${tmux[@]}" new-session -d -x 80 -y 24 "'$scratch/terminal/build/consumer'; echo \$? >'$scratch/code'; sleep 60"
waitFor() { # what the screen or a file must show, within ten seconds
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; "${tmux[@]}" capture-pane -p; exit 1
}
waitFor '"${tmux[@]}" capture-pane -p | grep -q "Previous"'
"${tmux[@]}" send-keys Down Right Space Enter
waitFor '[ -s "$scratch/code" ]'
[ "$(cat "$scratch/code")" = 0 ] || { echo "terminal consumer: exit $(cat "$scratch/code")"; exit 1; }
waitFor '"${tmux[@]}" capture-pane -p | grep -qx "chose 2024-02-18"'
echo "terminal front end: found, linked, calendar worked in a pseudo-terminal"
