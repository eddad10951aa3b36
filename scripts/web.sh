#!/usr/bin/env bash
# The browser build with Debian's emscripten, in build-web/: so far the portable libraries and their
# unit tests, built as WebAssembly and run under node (ctest label unit).
#
#   scripts/web.sh              build and run the tests
#   scripts/web.sh --no-tests   build only
#
# The pictures, sounds and catalogues the tests read are those of the Linux build in build/, made here
# first when they are missing or out of date.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/packages.sh
source scripts/linux_game_files.sh
ensure_packages "${KELVARA_PLAY_PACKAGES[@]}" "${KELVARA_WEB_PACKAGES[@]}"
# emcc's JavaScript tools find Debian's node modules only there when the machine's node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
run_tests=1
[ "${1:-}" = --no-tests ] && run_tests=0

make_linux_game_files "$jobs"

cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
      -DCMAKE_BUILD_TYPE=Release -DKELVARA_TESTS=$([ $run_tests = 1 ] && echo ON || echo OFF) \
      -DKELVARA_ASSETS_DIR="$PWD/build/game"
cmake --build build-web -j"$jobs"

if [ $run_tests = 1 ]; then
  ctest --test-dir build-web -L unit --output-on-failure -j"$jobs"
fi
