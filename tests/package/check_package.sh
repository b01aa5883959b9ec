#!/usr/bin/env bash
# Installs the package into fresh prefixes: each part alone (a front end with the
# core it is built on, the gallery with the libraries it runs with but not the
# desktop front end), and all of
# it, which it then moves. With the source and build trees hidden, consumers.sh
# builds and runs consumers against them with the compiler's default language
# standard and no LD_LIBRARY_PATH: with CMake one per part, one that links only
# the dialog library, one that works the calendar in the terminal front end in a
# pseudo-terminal (tmux); and the dialog library's with pkg-config. They read the
# dialogs' texts from the installed resources.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'tmux -S "$scratch/tmux" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

install() { # prefix, then the install components
  local prefix=$1
  shift
  for component in "$@"; do
    cmake --install "$build_dir" --prefix "$prefix" --component "$component" >/dev/null
  done
}
cp "$build_dir/VynPackageParts.txt" "$scratch/parts.txt"
while read -r part _; do
  install "$scratch/parts/$part" Core CoreDevelopment "$part" "${part}Development"
done <"$scratch/parts.txt"
# The gallery with the libraries it runs with, and without the desktop front end.
install "$scratch/parts/Gallery" $(cut -d' ' -f1 "$scratch/parts.txt" | grep -vx Gtk) Gallery
cmake --install "$build_dir" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
cp -r "$here/dialogs" "$here/terminal" "$here/component" "$here/consumers.sh" "$scratch/"
unset LD_LIBRARY_PATH VYN_RESOURCE_PATH VYN_MSGCATALOG_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH
# Where in a prefix the libraries lie (lib, or lib/<triplet> on Debian).
LIBDIR=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
export LIBDIR
# A private mount namespace, where empty folders lie over the two trees.
unshare --map-root-user --mount bash "$scratch/consumers.sh" "$scratch" "$build_dir" "$source_dir"
