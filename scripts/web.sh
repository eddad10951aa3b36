#!/usr/bin/env bash
# The browser build with Debian's emscripten, in build-web/:
#   build-web/node/   the portable libraries' unit tests as WebAssembly, run under node
#   build-web/page/   the game's page: build-web/page/site/ is the folder of static files a web host
#                     serves, and build-web/dist/kelvara-<version>-web.zip the same as one zip
# then the page's tests in headless Chromium.
#
#   scripts/web.sh              build everything and run the tests
#   scripts/web.sh --no-tests   build the page and its zip only
#   scripts/web.sh --serve      build the page and serve it on 127.0.0.1:8080 to play
#
# The pictures, sounds and catalogues are those of the Linux build in build/, made here first when
# they are missing or out of date.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/packages.sh
source scripts/linux_game_files.sh
ensure_packages "${KELVARA_PLAY_PACKAGES[@]}" "${KELVARA_WEB_PACKAGES[@]}"
# emcc's JavaScript tools find Debian's node modules only there when the machine's node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
mode=${1:-test}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# The page's tests compare with the Linux build's own drawing and texts: its test programs too.
if [ "$mode" = test ] && [ ! -f build/CMakeCache.txt ]; then
  ensure_packages libgtest-dev libgmock-dev
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=ON
fi
make_linux_game_files "$jobs"

cmake -S . -B build-web/page -DCMAKE_TOOLCHAIN_FILE=$toolchain -DCMAKE_BUILD_TYPE=Release \
      -DKELVARA_WEB_PAGE=ON -DKELVARA_TESTS=$([ "$mode" = test ] && echo ON || echo OFF) \
      -DKELVARA_ASSETS_DIR="$PWD/build/game" -DKELVARA_WEB_DIST_DIR="$PWD/build-web/dist"
cmake --build build-web/page -j"$jobs"
cmake --build build-web/page --target web_zip

case "$mode" in
  --serve)
    echo "Kelvara is served at http://127.0.0.1:8080/ (Ctrl+C stops it)"
    exec /usr/bin/python3 tools/web/serve.py build-web/page/site 8080 ;;
  --no-tests)
    exit 0 ;;
esac

cmake -S . -B build-web/node -DCMAKE_TOOLCHAIN_FILE=$toolchain -DCMAKE_BUILD_TYPE=Release -DKELVARA_TESTS=ON \
      -DKELVARA_ASSETS_DIR="$PWD/build/game"
cmake --build build-web/node -j"$jobs"
ctest --test-dir build-web/node -L unit --output-on-failure -j"$jobs"
ctest --test-dir build-web/page --output-on-failure -j"$jobs"
