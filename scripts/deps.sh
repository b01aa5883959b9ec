#!/usr/bin/env bash
# Installs the build and test tools the project needs when they are missing.
# --check only says what is missing and how to install it, and fails if anything is.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/unicode/uchar.h ] || need+=(libicu-dev)
[ -f /usr/include/ncursesw/curses.h ] || need+=(libncurses-dev)
command -v tmux >/dev/null || need+=(tmux) # the gallery's tests run it in a terminal
command -v gcore >/dev/null || need+=(gdb) # and take core dumps of it
command -v doxygen >/dev/null || need+=(doxygen) # the API reference
command -v pkg-config >/dev/null || need+=(pkgconf) # the package test's pkg-config consumers
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev) # the Debian packages' dependencies
command -v dot >/dev/null || need+=(graphviz)
# The desktop front end, and what its tests need: an X server, real input, icons, a font.
[ -f /usr/include/gtk-4.0/gtk/gtk.h ] || need+=(libgtk-4-dev)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xauth >/dev/null || need+=(xauth)
command -v xdotool >/dev/null || need+=(xdotool)
# A private session bus with its accessibility bus, read with gdbus as a screen reader reads it.
command -v dbus-daemon >/dev/null || need+=(dbus-daemon)
[ -x /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
command -v gdbus >/dev/null || need+=(libglib2.0-bin)
[ -d /usr/share/icons/Adwaita ] || need+=(adwaita-icon-theme)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need+=(fonts-dejavu-core)
# The second compiler, with the fuzzing engine and sanitizer runtimes of fuzz/.
command -v clang++ >/dev/null || need+=(clang)
compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null || need+=(libclang-rt-14-dev)
if [ "${1:-}" = "--check" ] && [ ${#need[@]} -gt 0 ]; then
  echo "missing: ${need[*]}; install them with ./scripts/deps.sh" >&2
  exit 1
fi
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${need[@]}"
fi
