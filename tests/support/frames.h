#pragma once

// For the tests that draw real frames with the painted pictures.

#include <string>

#include "platform/headless_kit.h"

namespace kelvara::testing {

// The colour of one pixel of the frame last drawn.
Colour pixel(HeadlessKit& kit, int x, int y);

// Whether the build painted the pictures; the render tests skip without them (the sanitizer build
// paints none).
bool pictures_painted();

// Keeps the frame as <folder>/<name>.png when KELVARA_FRAMES names a folder, for a person to look at.
void keep_frame(HeadlessKit& kit, const std::string& name);

}  // namespace kelvara::testing
