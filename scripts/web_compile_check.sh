#!/usr/bin/env bash
# Compiles every portable source (src/game, src/scene, src/records, src/app and src/platform/*.cpp,
# not the Linux or Windows rooms) alone with Debian's em++, as the browser build will, with the
# project's warnings as errors. Fails naming each file that does not compile, with its first error.
#
#   scripts/web_compile_check.sh            every portable source
#   scripts/web_compile_check.sh FILE...    only these (paths from the checkout's top)
#
# Objects and one log per file go to build-web-check/ (or $KELVARA_WEB_CHECK_DIR); the files compile
# side by side, $KELVARA_WEB_CHECK_JOBS at once (nproc by default).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/packages.sh
ensure_packages "${KELVARA_WEB_PACKAGES[@]}"
# emcc's JavaScript tools find Debian's node modules only there when the machine's node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

out=${KELVARA_WEB_CHECK_DIR:-build-web-check}
jobs=${KELVARA_WEB_CHECK_JOBS:-$(nproc)}
mkdir -p "$out"
out=$(readlink -f "$out")

if [ $# -gt 0 ]; then
  files=("$@")
else
  files=(src/game/*.cpp src/scene/*.cpp src/records/*.cpp src/app/*.cpp src/platform/*.cpp)
fi

# The flags of the desktop build (CMakeLists.txt), with every warning an error. The layers' include
# folders of the CMake build are links into src/, so -I src reaches the same headers.
flags=(-std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
       -Wnon-virtual-dtor -Wold-style-cast -Werror=return-type -Werror
       -I src -DKELVARA_INSTALLED_GAME_FOLDER='"."')

compile_one() {
  local file=$1 name
  name=$(echo "$file" | tr / _)
  if em++ "${flags[@]}" -c "$file" -o "$out/$name.o" >"$out/$name.log" 2>&1; then
    rm -f "$out/$name.failed"
  else
    touch "$out/$name.failed"
  fi
}
export -f compile_one
export out
export KELVARA_WEB_FLAGS="${flags[*]@Q}"

rm -f "$out"/*.failed
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -I{} bash -c 'eval "flags=($KELVARA_WEB_FLAGS)"; compile_one "$1"' _ {}

failed=0
for file in "${files[@]}"; do
  name=$(echo "$file" | tr / _)
  if [ -e "$out/$name.failed" ]; then
    echo "FAIL $file: $(grep -m1 -o 'error: .*' "$out/$name.log" | cut -c1-160)"
    failed=$((failed + 1))
  fi
done
echo "em++ $(em++ -dumpversion 2>/dev/null): $((${#files[@]} - failed)) of ${#files[@]} portable sources compile"
if [ $failed -gt 0 ]; then
  echo "the logs are in $out/" >&2
  exit 1
fi
