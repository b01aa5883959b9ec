#!/usr/bin/env bash
# Run by check_package.sh: hides the trees named after SCRATCH, then builds and
# runs the consumers in SCRATCH against the parts installed alone in
# SCRATCH/parts/<part> and the whole package installed in SCRATCH/moved, whose
# libraries lie in LIBDIR of each prefix.
set -euo pipefail
scratch=$1
shift
for tree in "$@"; do # the build tree may lie inside the source tree: hide it first
  mount -t tmpfs none "$tree"
done

# Every installed library has a versioned soname, and every library and program
# of a prefix finds its own dependencies there.
checkLoads() {
  local file
  compgen -G "$1/$LIBDIR/lib*.so*" >/dev/null || { echo "$1: no library in $LIBDIR"; exit 1; }
  for file in "$1/$LIBDIR"/lib*.so* "$1"/bin/*; do
    [ -e "$file" ] || continue
    if [[ $file == *.so ]]; then
      readelf -d "$file" | grep -q "SONAME.*\[$(basename "$file").[0-9]*\]" ||
        { echo "$file: no versioned soname"; exit 1; }
    fi
    ! ldd "$file" | grep "not found" || { echo "$file: dependencies not found"; exit 1; }
  done
}
build() { # the consumer in SCRATCH/$1 against the prefix $2, more cmake options after
  local consumer=$1 prefix=$2
  shift 2
  rm -rf "$scratch/$consumer/build"
  cmake -S "$scratch/$consumer" -B "$scratch/$consumer/build" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  cmake --build "$scratch/$consumer/build" >/dev/null
}

waitFor() { # what the screen or a file must show, within ten seconds
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; "${tmux[@]}" capture-pane -p 2>/dev/null; exit 1
}
tmux=(tmux -S "$scratch/tmux")

while read -r part libraries; do
  prefix=$scratch/parts/$part
  checkLoads "$prefix"
  build component "$prefix" -DCOMPONENT="$part" -DTARGETS="${libraries// /;}"
  "$scratch/component/build/consumer"
done <"$scratch/parts.txt"
# The gallery without the desktop front end: it draws, helps, and says that the
# desktop is not installed.
gallery=$scratch/parts/Gallery/bin/vyndlg
checkLoads "$scratch/parts/Gallery"
! ls "$scratch/parts/Gallery/$LIBDIR" | grep -q Gtk || { echo "the desktop front end installed with the gallery"; exit 1; }
"$gallery" render calendar | grep -q "Previous" ||
  { echo "vyndlg installed without the desktop did not draw the calendar"; exit 1; }
"$gallery" --help | grep -q "^Usage: vyndlg" || { echo "vyndlg installed without the desktop gave no help"; exit 1; }
if error=$(DISPLAY=:99999 "$gallery" --gtk calendar 2>&1 </dev/null); then
  echo "vyndlg --gtk succeeded without the desktop front end"; exit 1
fi
grep -q "^vyndlg: the desktop front end is not installed" <<<"$error" || { echo "vyndlg --gtk said: $error"; exit 1; }
echo "each part installed alone: versioned, found without LD_LIBRARY_PATH, found and linked by CMake"

# A component that is not installed is named in find_package's error.
if error=$(build component "$scratch/parts/Core" -DCOMPONENT=Terminal -DTARGETS=VynTerminal 2>&1); then
  echo "the Terminal component was found where only the core is installed"; exit 1
fi
tr -s ' \n' ' ' <<<"$error" | grep -q "component not installed: Terminal (installed components: none)" || { echo "find_package's error:"; echo "$error"; exit 1; }
echo "a missing component is named in find_package's error"

checkLoads "$scratch/moved"
"$scratch/moved/bin/vyndlg" render calendar | grep -q "Previous" ||
  { echo "installed vyndlg did not draw the calendar with its texts"; exit 1; }
# With the desktop front end installed too, the gallery opens a dialog on the desktop.
if [ -e "$scratch/moved/$LIBDIR/libVynGtk.so" ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  xvfb=$!
  waitFor '[ -s "$scratch/display" ]'
  DISPLAY=:$(cat "$scratch/display") "$scratch/moved/bin/vyndlg" screenshot calendar "$scratch/calendar.png" \
    2>"$scratch/desktop.log" || { cat "$scratch/desktop.log"; exit 1; }
  kill "$xvfb"
  echo "installed vyndlg loaded the desktop front end and drew the calendar on it"
fi
build dialogs "$scratch/moved"
"$scratch/dialogs/build/consumer"
echo "dialog library: found, linked, texts read from the installed resources"

# pkg-config: the flags and libraries of the moved tree, found from where its
# files lie.
export PKG_CONFIG_PATH=$scratch/moved/$LIBDIR/pkgconfig
read -ra flags <<<"$(pkg-config --cflags --libs vyndlgstandard)"
c++ "$scratch/dialogs/consumer.cpp" "${flags[@]}" -Wl,-rpath,"$(pkg-config --variable=libdir vyndlgstandard)" \
  -o "$scratch/pkgconfig-consumer"
"$scratch/pkgconfig-consumer"
read -ra flags <<<"$(pkg-config --cflags --libs vyndlgstandard-terminal)"
c++ "$scratch/terminal/consumer.cpp" "${flags[@]}" -o "$scratch/pkgconfig-terminal-consumer"
echo "pkg-config: the dialog library's consumer built and run, the terminal one built"

build terminal "$scratch/moved"
"${tmux[@]}" new-session -d -x 80 -y 24 "'$scratch/terminal/build/consumer'; echo \$? >'$scratch/code'; sleep 60"
waitFor '"${tmux[@]}" capture-pane -p | grep -q "Previous"'
"${tmux[@]}" send-keys Down Right Space Enter
waitFor '[ -s "$scratch/code" ]'
[ "$(cat "$scratch/code")" = 0 ] || { echo "terminal consumer: exit $(cat "$scratch/code")"; exit 1; }
waitFor '"${tmux[@]}" capture-pane -p | grep -qx "chose 2024-02-18"'
echo "terminal front end: found, linked, calendar worked in a pseudo-terminal"
