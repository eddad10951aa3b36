#pragma once

// For the tests that draw real frames with the painted pictures.

#include <string>
#include <string_view>

#include "platform/headless_kit.h"

namespace kelvara::testing {

// The colour of one pixel of the frame last drawn.
Colour pixel(HeadlessKit& kit, int x, int y);

// Whether the painted pictures are in the game folder the tests draw with (KELVARA_GAME_DIR: this
// build's own, or for the sanitizer build, which paints none, the main build's).
bool pictures_painted();
// Whether this build paints the pictures itself, so that missing ones are a fault, not a reason to skip.
bool pictures_required();

// Keeps the frame as <folder>/<name>.png when KELVARA_FRAMES names a folder, for a person to look at.
void keep_frame(HeadlessKit& kit, const std::string& name);

// Shows the painted game folder's sub-folder `name` ("res", "background") inside `folder` too, for a
// test whose game folder is its own, so that its records are never the build's: a link where the
// machine lets anyone make one, a copy where it does not (Windows gives links to administrators).
// False when it could be neither.
bool share_from_game_folder(std::string_view name, const std::string& folder);

}  // namespace kelvara::testing

// At the start of a render test (or in its SetUp): without the painted pictures a build that paints
// them fails, and the sanitizer build skips, reported as a skip.
#define KELVARA_NEED_PICTURES()                                                                  \
    do {                                                                                         \
        if (!::kelvara::testing::pictures_painted()) {                                           \
            if (::kelvara::testing::pictures_required())                                         \
                FAIL() << "the painted pictures are missing from " << KELVARA_GAME_DIR;          \
            GTEST_SKIP() << "the pictures have not been painted in " << KELVARA_GAME_DIR;        \
        }                                                                                        \
    } while (false)
