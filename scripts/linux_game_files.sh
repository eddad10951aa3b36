# The Linux build's pictures, sounds and catalogues, which the Windows and browser builds take as
# they are: made in build/ when they are missing or out of date.
# shellcheck shell=bash

# make_linux_game_files <jobs>
make_linux_game_files() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=OFF
  fi
  cmake --build build -j"$1" --target pictures sounds catalogues
  # The page's tests have the game draw with programs of a build with tests: its texts (drawn_texts,
  # for the font test) and the frames of the page's states (page_frame, for the harbour test).
  if grep -q '^KELVARA_TESTS:BOOL=ON' build/CMakeCache.txt; then
    cmake --build build -j"$1" --target drawn_texts page_frame
  fi
}
