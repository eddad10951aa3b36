#pragma once

// The picture manifest as the art tests read it: where each picture is in the painted game folder.

#include <ostream>
#include <string>

#include "game/picture_manifest.h"

namespace kelvara::manifest {

// Test names show the picture's path rather than the bytes of its row.
inline void PrintTo(const Picture& picture, std::ostream* out) { *out << as_path(picture.file); }

}  // namespace kelvara::manifest

namespace kelvara::art_test {

// "res/suishin.png", and its English twin "res/en/suishin.png".
inline std::string painted(const manifest::Picture& picture) { return manifest::as_path(picture.file); }
inline std::string painted_in_english(const manifest::Picture& picture) {
    return manifest::as_path(manifest::in_english(picture.file));
}

}  // namespace kelvara::art_test
