#!/usr/bin/env bash
# Makes the Debian packages of a build with CPack, installs them into the system
# with apt, builds consumers against them with CMake and with pkg-config, runs
# them and the installed gallery, and removes the packages again. The libraries,
# the CMake package and the pkg-config files lie in Debian's multiarch folder
# (/usr/lib/<triplet>), where the consumers find them. Skipped (exit
# 77) where apt or dpkg-shlibdeps is missing, without root, or where a package of
# that name is installed already: the test never replaces what it did not install.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
skip() { echo "skipped: $*"; exit 77; }
command -v apt-get >/dev/null && command -v dpkg-shlibdeps >/dev/null || skip "apt-get or dpkg-shlibdeps not found"
[ "$(id -u)" = 0 ] || skip "installing packages into the system needs root"
multiarch=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build_dir/CMakeCache.txt") # of the build tree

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
contents() { dpkg-deb -c "$1" | awk '{print substr($6, 2)}'; } # the paths a .deb installs: /usr/...
files() { contents "$scratch"/debs/"$1"_*.deb; }
# Debian's own libraries come from dpkg-shlibdeps, this package's from the rules.
grep -q 'libicu' <<<"$(field libvyndlgstandard1 Depends)" || { echo "runtime: no ICU dependency"; exit 1; }
grep -q 'libncursesw' <<<"$(field libvyndlgstandard1 Depends)" || { echo "runtime: no ncursesw dependency"; exit 1; }
grep -q 'libvyndlgstandard1 (= ' <<<"$(field libvyndlgstandard-dev Depends)" || { echo "dev: no runtime dependency"; exit 1; }
# The gallery runs in the terminal without GTK; the desktop front end it loads
# where installed is in its own package, with GTK.
! grep -qi 'gtk' <<<"$(field vyndlg Depends)" || { echo "gallery: depends on GTK"; exit 1; }
if ls "$build_dir/$libdir"/libVynGtk.so.* >/dev/null 2>&1; then
  grep -q 'libgtk-4' <<<"$(field libvyndlgstandard-gtk1 Depends)" || { echo "desktop: no GTK dependency"; exit 1; }
  grep -qx "$multiarch/libVynGtk\.so\.1" <<<"$(files libvyndlgstandard-gtk1)" ||
    { echo "desktop: no front end in $multiarch"; exit 1; }
fi
grep -q 'resources/Dialog.VynNls' <<<"$(files libvyndlgstandard1)" || { echo "runtime: no resources"; exit 1; }
! grep -qE '\.h$|\.pc$|\.cmake$' <<<"$(files libvyndlgstandard1)" || { echo "runtime: development files in it"; exit 1; }
# Every library, pkg-config and CMake file in the multiarch folder, none elsewhere.
grep -qx "$multiarch/libVynDlgStandard\.so\.1" <<<"$(files libvyndlgstandard1)" ||
  { echo "runtime: no dialog library in $multiarch"; exit 1; }
grep -qx "$multiarch/pkgconfig/vyndlgstandard\.pc" <<<"$(files libvyndlgstandard-dev)" ||
  { echo "dev: no pkg-config file in $multiarch/pkgconfig"; exit 1; }
grep -qx "$multiarch/cmake/VynDlgStandard/VynDlgStandardConfig\.cmake" <<<"$(files libvyndlgstandard-dev)" ||
  { echo "dev: no CMake package in $multiarch/cmake"; exit 1; }
for deb in "$scratch"/debs/*.deb; do
  outside=$(contents "$deb" | grep -E '\.(so[.0-9]*|a|pc|cmake)$' |
    grep -v "^$multiarch/" || true)
  [ -z "$outside" ] || { echo "$(basename "$deb"): outside $multiarch:"; echo "$outside"; exit 1; }
done

for deb in "$scratch"/debs/*.deb; do packages+=("$(dpkg-deb -f "$deb" Package)"); done
apt-get install -y --no-install-recommends "$scratch"/debs/*.deb >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; exit 1; }
echo "installed with apt: ${packages[*]}"

unset CMAKE_PREFIX_PATH PKG_CONFIG_PATH LD_LIBRARY_PATH VYN_RESOURCE_PATH VYN_MSGCATALOG_PATH
cp -r "$here/dialogs" "$scratch/"
cmake -S "$scratch/dialogs" -B "$scratch/dialogs/build" >/dev/null
cmake --build "$scratch/dialogs/build" >/dev/null
found=$(sed -n 's/^VynDlgStandard_DIR:[A-Z]*=//p' "$scratch/dialogs/build/CMakeCache.txt")
[ "$found" = "$multiarch/cmake/VynDlgStandard" ] || { echo "CMake found the package in $found"; exit 1; }
"$scratch/dialogs/build/consumer"
# The programs find the libraries where the packages put them, by the system's own
# search (which may name /usr/lib by its link /lib).
loadedFrom() { readlink -f "$(ldd "$1" | awk '$1 == "libVynDlgStandard.so.1" {print $3}')"; }
[ "$(loadedFrom "$scratch/dialogs/build/consumer")" = "$(readlink -f "$multiarch/libVynDlgStandard.so.1")" ] ||
  { echo "consumer: the dialog library loaded from $(loadedFrom "$scratch/dialogs/build/consumer")"; exit 1; }
# (The pkg-config files name their folders from where they lie, for a moved tree.)
[ "$(readlink -f "$(pkg-config --variable=libdir vyndlgstandard)")" = "$(readlink -f "$multiarch")" ] ||
  { echo "pkg-config: libdir $(pkg-config --variable=libdir vyndlgstandard)"; exit 1; }
read -ra flags <<<"$(pkg-config --cflags --libs vyndlgstandard)"
c++ "$scratch/dialogs/consumer.cpp" "${flags[@]}" -o "$scratch/pkgconfig-consumer"
"$scratch/pkgconfig-consumer"
/usr/bin/vyndlg render calendar | grep -q "Previous" || { echo "the installed vyndlg did not draw the calendar"; exit 1; }
if [ -e "$multiarch/libVynGtk.so.1" ]; then
  # The desktop front end is found where the package installed it (no display here).
  error=$(DISPLAY=:99999 /usr/bin/vyndlg --gtk calendar 2>&1 </dev/null || true)
  grep -q "could not open the display" <<<"$error" || { echo "installed vyndlg --gtk said: $error"; exit 1; }
fi
echo "consumers built with CMake and pkg-config against the installed packages, run, and vyndlg run"

apt-get remove --purge -y "${packages[@]}" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
packages=()
for path in /usr/include/VynDlgStandard "$multiarch/cmake/VynDlgStandard" "$multiarch/pkgconfig/vyndlgstandard.pc" \
  "$multiarch/libVynDlgStandard.so.1" /usr/bin/vyndlg; do
  [ ! -e "$path" ] || { echo "$path left after the packages were removed"; exit 1; }
done
echo "removed again"
