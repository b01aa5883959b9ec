#!/usr/bin/env bash
# Makes the Debian packages of a build with CPack, installs them into the system
# with apt, builds consumers against them with CMake and with pkg-config, runs
# them and the installed gallery, and removes the packages again. Skipped (exit
# 77) where apt or dpkg-shlibdeps is missing, without root, or where a package of
# that name is installed already: the test never replaces what it did not install.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
skip() { echo "skipped: $*"; exit 77; }
command -v apt-get >/dev/null && command -v dpkg-shlibdeps >/dev/null || skip "apt-get or dpkg-shlibdeps not found"
[ "$(id -u)" = 0 ] || skip "installing packages into the system needs root"

exec 9>/tmp/vyndlgstandard-debian-test.lock
flock 9 # one run at a time on this machine: the packages are installed system-wide
scratch=$(mktemp -d)
packages=()
cleanup() {
  [ ${#packages[@]} = 0 ] || apt-get remove --purge -y "${packages[@]}" >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/debs" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; exit 1; }
for deb in "$scratch"/debs/*.deb; do
  name=$(dpkg-deb -f "$deb" Package)
  ! dpkg -s "$name" >/dev/null 2>&1 || skip "$name is installed on this machine already"
  echo "$name: depends on $(dpkg-deb -f "$deb" Depends)"
done
field() { dpkg-deb -f "$scratch"/debs/"$1"_*.deb "$2"; }
# Debian's own libraries come from dpkg-shlibdeps, this package's from the rules.
grep -q 'libicu' <<<"$(field libvyndlgstandard1 Depends)" || { echo "runtime: no ICU dependency"; exit 1; }
grep -q 'libncursesw' <<<"$(field libvyndlgstandard1 Depends)" || { echo "runtime: no ncursesw dependency"; exit 1; }
grep -q 'libvyndlgstandard1 (= ' <<<"$(field libvyndlgstandard-dev Depends)" || { echo "dev: no runtime dependency"; exit 1; }
# The gallery runs in the terminal without GTK; the desktop front end it loads
# where installed is in its own package, with GTK.
! grep -qi 'gtk' <<<"$(field vyndlg Depends)" || { echo "gallery: depends on GTK"; exit 1; }
if ls "$build_dir"/lib/libVynGtk.so.* >/dev/null 2>&1; then
  grep -q 'libgtk-4' <<<"$(field libvyndlgstandard-gtk1 Depends)" || { echo "desktop: no GTK dependency"; exit 1; }
  dpkg-deb -c "$scratch"/debs/libvyndlgstandard-gtk1_*.deb | grep 'libVynGtk\.so\.1' >/dev/null ||
    { echo "desktop: no front end in it"; exit 1; }
fi
dpkg-deb -c "$scratch"/debs/libvyndlgstandard1_*.deb | grep -q 'resources/Dialog.VynNls' ||
  { echo "runtime: no resources"; exit 1; }
! dpkg-deb -c "$scratch"/debs/libvyndlgstandard1_*.deb | grep -qE '\.h$|\.pc$|\.cmake$' ||
  { echo "runtime: development files in it"; exit 1; }

for deb in "$scratch"/debs/*.deb; do packages+=("$(dpkg-deb -f "$deb" Package)"); done
apt-get install -y --no-install-recommends "$scratch"/debs/*.deb >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; exit 1; }
echo "installed with apt: ${packages[*]}"

unset CMAKE_PREFIX_PATH PKG_CONFIG_PATH LD_LIBRARY_PATH VYN_RESOURCE_PATH VYN_MSGCATALOG_PATH
cp -r "$here/dialogs" "$scratch/"
cmake -S "$scratch/dialogs" -B "$scratch/dialogs/build" >/dev/null
cmake --build "$scratch/dialogs/build" >/dev/null
"$scratch/dialogs/build/consumer"
read -ra flags <<<"$(pkg-config --cflags --libs vyndlgstandard)"
c++ "$scratch/dialogs/consumer.cpp" "${flags[@]}" -o "$scratch/pkgconfig-consumer"
"$scratch/pkgconfig-consumer"
/usr/bin/vyndlg render calendar | grep -q "Previous" || { echo "the installed vyndlg did not draw the calendar"; exit 1; }
if [ -e /usr/lib/libVynGtk.so.1 ] || ls /usr/lib/*/libVynGtk.so.1 >/dev/null 2>&1; then
  # The desktop front end is found where the package installed it (no display here).
  error=$(DISPLAY=:99999 /usr/bin/vyndlg --gtk calendar 2>&1 </dev/null || true)
  grep -q "could not open the display" <<<"$error" || { echo "installed vyndlg --gtk said: $error"; exit 1; }
fi
echo "consumers built with CMake and pkg-config against the installed packages, run, and vyndlg run"

apt-get remove --purge -y "${packages[@]}" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
packages=()
for path in /usr/include/VynDlgStandard /usr/lib/cmake/VynDlgStandard /usr/bin/vyndlg; do
  [ ! -e "$path" ] || { echo "$path left after the packages were removed"; exit 1; }
done
echo "removed again"
