#!/usr/bin/env bash
# Works the find dialog of find_on_desktop.cpp on an X server of its own (Xvfb),
# with real keys (xdotool), as a person would: a word typed and Enter find it and
# leave the dialog open; Escape closes it, and the program prints the word it
# found. GTK must not complain.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
waitFor() { # a command that must succeed within ten seconds
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; cat "$scratch/structure" "$scratch/error" 2>/dev/null; exit 1
}
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
waitFor '[ -s "$scratch/display" ]'
export DISPLAY=:$(cat "$scratch/display")
# Under the leak checker, GTK's own allocations are those the desktop tests suppress,
# with stacks deep enough for the suppressions to see past GLib's allocator.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0:malloc_context_size=8
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")/../../tests/gtk/support" && pwd)/leaks.supp
VYNDLG_GTK_DUMP=$scratch/structure GSETTINGS_BACKEND=memory G_DEBUG=fatal-criticals GTK_A11Y=none \
  GSK_RENDERER=cairo GDK_DEBUG=gl-disable "$program" >"$scratch/output" 2>"$scratch/error" &
program_pid=$!
pids+=("$program_pid")
shown() { grep -q "$1" "$scratch/structure" 2>/dev/null; }
waitFor 'shown "Find Next"'
xdotool type --delay 20 fox
xdotool key Return
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || { echo "Enter closed the dialog"; cat "$scratch/error"; exit 1; }
! shown "Cannot find" || { echo "Enter did not find the word"; exit 1; }
xdotool key Escape
waitFor '! kill -0 "$program_pid" 2>/dev/null'
code=0
wait "$program_pid" || code=$?
[ "$code" = 0 ] || { echo "exit $code"; cat "$scratch/error"; exit 1; }
grep -qx 'selected 16 to 19: "fox"' "$scratch/output" || { echo "printed:"; cat "$scratch/output"; exit 1; }
! grep -E -- "-(WARNING|CRITICAL) \*\*" "$scratch/error" || { echo "GTK complained"; exit 1; }
