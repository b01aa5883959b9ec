#!/usr/bin/env bash
# Builds the library and starts the gallery of its dialogs (arguments go to it;
# without a terminal it prints the dialogs and exits).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vyndlg
./build/apps/vyndlg "$@"
