# The Linux build's pictures, sounds and catalogues, which the Windows and browser builds take as
# they are: made in build/ when they are missing or out of date.
# shellcheck shell=bash

# make_linux_game_files <jobs>
make_linux_game_files() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=OFF
  fi
  cmake --build build -j"$1" --target pictures sounds catalogues
  # The page's font test has the game draw its texts with drawn_texts, which a build with tests has.
  if grep -q '^KELVARA_TESTS:BOOL=ON' build/CMakeCache.txt; then cmake --build build -j"$1" --target drawn_texts; fi
}
