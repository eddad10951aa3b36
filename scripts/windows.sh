#!/usr/bin/env bash
# The Windows game, cross-compiled with MinGW-w64 into build-windows/ (its game folder is
# build-windows/game/), tested under Wine, and packaged into build-windows/dist/.
#
#   scripts/windows.sh              build, test and package
#   scripts/windows.sh --no-tests   build and package only
#
# The pictures, sounds and catalogues are those of the Linux build in build/, made here first when
# they are missing or out of date: both builds ship the same ones.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/packages.sh
source scripts/linux_game_files.sh
ensure_packages "${KELVARA_PLAY_PACKAGES[@]}" "${KELVARA_WINDOWS_PACKAGES[@]}"
jobs=$(nproc)
run_tests=1
[ "${1:-}" = --no-tests ] && run_tests=0

make_linux_game_files "$jobs"

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DKELVARA_TESTS=$([ $run_tests = 1 ] && echo ON || echo OFF) -DKELVARA_ASSETS_DIR="$PWD/build/game"
cmake --build build-windows -j"$jobs"
# The portable zip and the installer, in build-windows/dist/ (the tests install the installer).
cmake --build build-windows --target packages

if [ $run_tests = 1 ]; then
  # One Wine session for every test: its own prefix, display, window manager and Japanese locale.
  source tests/windows/wine_session.sh
  wine_session_start
  trap wine_session_end EXIT
  ctest --test-dir build-windows --output-on-failure -j"$jobs"
  wine_session_end
  trap - EXIT
fi
