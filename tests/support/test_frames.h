#pragma once

// Frames with something in every part of them, for the tests of what shows the game's frames in the
// window (the shown frame, the frame scaler). Each machine draws them with what it has: Cairo on Linux
// (linux/test_frames.cpp), plain loops on Windows and in the browser (plain_test_frames.cpp). The
// tests compare what is shown with other pictures of the same frames, never with a pixel's value.

#include <cstdint>

#include "platform/pixel_picture.h"

namespace kelvara::testing {

// --- for the shown frame, a screen of 800 × 750 ---

// A sky from light to dark blue, crossed by thin yellow lines every 37 pixels.
PixelPicture sky_frame();
// A square of `size` of a shade between green (0) and red (1), as a moving grip changes a part of
// the frame.
void paint_square(PixelPicture& frame, int x, int y, int size, double shade);
// A dark line six pixels wide from (420, 80) to (end_x, 420), as a rod turning a little between
// frames.
void paint_rod(PixelPicture& frame, double end_x);

// --- for the frame scaler, pixels of exactly the screen's size ---

// Gradients, hard edges, one-pixel lines and an antialiased slanted line: what bilinear filtering
// gets wrong shows in one of them.
void paint_busy_screen(std::uint32_t* screen);
// Paints rows first..last (columns left..right) of the screen anew with a band of `shade`, nothing
// else.
void repaint_band(std::uint32_t* screen, int first, int last, int left, int right, double shade);

}  // namespace kelvara::testing
