#!/usr/bin/env bash
# Builds the library and starts the gallery of its dialogs (arguments go to it;
# without a terminal it prints the dialogs and exits). The build's progress goes
# to standard error, so that standard output holds only what the gallery prints.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vyndlg >&2
exec ./build/apps/vyndlg "$@"
