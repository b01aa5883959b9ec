#!/usr/bin/env bash
# Draws every dialog of the gallery on its sample data with the desktop front end,
# on an X server of its own, into docs/screenshots/NAME.png (the README shows them).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vyndlg
mkdir -p docs/screenshots
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xserver=$!
trap 'kill "$xserver"' EXIT
read -r display <&3
for name in find-replace calendar folder path-editor login options open; do
  # The folder tree and the file dialog open on the folder they are started in.
  (cd / && DISPLAY=":$display" GTK_A11Y=none "$OLDPWD/build/apps/vyndlg" screenshot "$name" \
    "$OLDPWD/docs/screenshots/$name.png" 2>/dev/null)
  echo "docs/screenshots/$name.png"
done
