#!/usr/bin/env bash
# Installs the build and test tools the project needs when they are missing.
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
command -v dot >/dev/null || need+=(graphviz)
# The second compiler, with the fuzzing engine and sanitizer runtimes of fuzz/.
command -v clang++ >/dev/null || need+=(clang)
compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${need[@]}"
fi
