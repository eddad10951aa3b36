#pragma once

// The painted pictures held against the picture manifest, which the game loads from: a picture the
// manifest lacks would never be opened, one of another size would be placed wrongly, and one the
// manifest lists but nobody painted would be missing from the game.

#include <string>
#include <vector>

namespace kelvara::art {

struct PaintedSize {
    std::string path;  // relative to the game folder, with '/': "res/rod0.png"
    int width, height;
};

// An empty string when the painted pictures are exactly the manifest's, each at its size, with
// every picture with words painted again in English; else one line for each thing wrong. The
// fishing spots of background/ are not the manifest's and pass unchecked.
std::string check_against_manifest(const std::vector<PaintedSize>& painted);

}  // namespace kelvara::art
