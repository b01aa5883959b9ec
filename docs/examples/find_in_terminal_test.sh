#!/usr/bin/env bash
# Works the find dialog of find_in_terminal.cpp in a pseudo-terminal (tmux) as a
# person would: a word typed and Enter find it and leave the dialog open (Enter
# again says that there is no other); Escape closes it, and the program prints
# the word it found.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
tmux=(tmux -S "$scratch/tmux")
trap '"${tmux[@]}" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
screen() { "${tmux[@]}" capture-pane -p; }
waitFor() { # a command that must succeed within ten seconds
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; screen; exit 1
}
"${tmux[@]}" new-session -d -x 80 -y 24 \
  "env -u DISPLAY -u WAYLAND_DISPLAY '$program'; echo \$? >'$scratch/code'; sleep 60"
waitFor 'screen | grep -q "Find what"'
"${tmux[@]}" send-keys -l fox
"${tmux[@]}" send-keys Enter
sleep 0.5
screen | grep -q "Find what" || { echo "Enter closed the dialog:"; screen; exit 1; }
! screen | grep -q "Cannot find" || { echo "Enter did not find the word:"; screen; exit 1; }
[ ! -e "$scratch/code" ] || { echo "the program ended on Enter"; exit 1; }
"${tmux[@]}" send-keys Enter
waitFor 'screen | grep -q "Cannot find \"fox\""'
"${tmux[@]}" send-keys Enter
waitFor '! screen | grep -q "Cannot find"'
screen | grep -q "Find what" || { echo "the dialog closed with the message:"; screen; exit 1; }
"${tmux[@]}" send-keys Escape
waitFor '[ -s "$scratch/code" ]'
[ "$(cat "$scratch/code")" = 0 ] || { echo "exit $(cat "$scratch/code")"; screen; exit 1; }
waitFor 'screen | grep -qx "selected 16 to 19: \"fox\""'
