# Debian packages the game needs, shared by play.sh and test.sh.
# shellcheck shell=bash

# The sanitizer and libFuzzer run-times of clang are packaged per clang release (libclang-rt-14-dev on
# bookworm, libclang-rt-19-dev on trixie): the one for the clang that is installed, or else for the
# clang the release would install. With neither known (no package lists yet), the release's default.
kelvara_clang_runtime() {
  local release
  release=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -1) || true
  [ -n "$release" ] ||
    release=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -1) || true
  if [ -n "$release" ]; then echo "libclang-rt-$release-dev"; else echo libclang-rt-dev; fi
}

# ccache: every build compiles through it when it is there (cmake/compiler_cache.cmake), so a second
# build folder, a fresh clone or the Debian package's build takes what was compiled before.
KELVARA_PLAY_PACKAGES=(g++ cmake make pkg-config gettext libgtk-3-dev libsdl2-dev fonts-ipafont-mincho fonts-ipafont-gothic
                       fonts-dejavu-core fonts-dejavu-extra ccache)
KELVARA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
                       xvfb xauth xdotool imagemagick x11-utils clang "$(kelvara_clang_runtime)"
                       pulseaudio pulseaudio-utils sox openbox
                       tesseract-ocr tesseract-ocr-eng libxdamage-dev libxtst-dev libxfixes-dev debhelper lintian build-essential)

# The Windows build: the cross compiler, Wine to run its tests, what makes its packages, and what its
# desktop tests read the screen and unpack the zip with.
KELVARA_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine nsis zip unzip locales xvfb xauth openbox xdotool
                          x11-utils imagemagick pulseaudio pulseaudio-utils sox libgtest-dev
                          tesseract-ocr tesseract-ocr-eng tesseract-ocr-jpn)

# The browser build: Debian's emscripten (em++ with its frozen, prebuilt library cache), binaryen's
# wasm-opt for the link, and acorn for emcc's JavaScript optimiser (where the machine's node is not
# Debian's, emcc's tools find acorn only with NODE_PATH=/usr/share/nodejs); fonttools and brotli to
# cut the web fonts; and headless Chromium with its WebDriver and selenium for the page's tests.
KELVARA_WEB_PACKAGES=(emscripten binaryen node-acorn python3-fonttools python3-brotli fonts-ipafont-mincho
                      fonts-ipafont-gothic chromium chromium-driver python3-selenium)

# Installs whichever of the given packages are missing, through sudo when not root.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
