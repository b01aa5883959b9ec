#!/usr/bin/env bash
# Installs the package into a fresh prefix and moves the installed tree, then, with
# the source and build trees hidden, builds and runs two consumers against it with
# the compiler's default language standard and no LD_LIBRARY_PATH: one links only
# the dialog library, the other works the calendar in the terminal front end in a
# pseudo-terminal (tmux). Both read the dialogs' texts from the installed resources.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'tmux -S "$scratch/tmux" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
cp -r "$here/dialogs" "$here/terminal" "$here/consumers.sh" "$scratch/"
unset LD_LIBRARY_PATH VYN_RESOURCE_PATH VYN_MSGCATALOG_PATH
# A private mount namespace, where empty folders lie over the two trees.
unshare --map-root-user --mount bash "$scratch/consumers.sh" "$scratch" "$build_dir" "$source_dir"
