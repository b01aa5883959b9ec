#!/usr/bin/env bash
# Draws every dialog of the gallery on its sample data with the desktop front end,
# on an X server of its own, into docs/screenshots/NAME.png (the README shows them),
# and the structure of each window of the toolkit beside it, NAME.structure, its X
# window's number as 0 (a test checks that the gallery still draws that structure).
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
  structure="$PWD/docs/screenshots/$name.structure"
  (cd / && DISPLAY=":$display" GTK_A11Y=none VYNDLG_GTK_DUMP="$structure" "$OLDPWD/build/apps/vyndlg" \
    screenshot "$name" "$OLDPWD/docs/screenshots/$name.png" 2>/dev/null)
  if [ -s "$structure" ]; then
    sed -i -E 's/^(window\t[^\t]*\t[0-9]+\t[0-9]+\t)[0-9]+/\10/' "$structure"
    echo "docs/screenshots/$name.png $name.structure"
  else
    rm -f "$structure" # GTK's own file chooser: no window of the toolkit
    echo "docs/screenshots/$name.png"
  fi
done
