#pragma once

// How far the painter's frame lies from Cairo's drawing of the same frame, and how far it may.

#include <cairo.h>

#include <string>

#include "platform/pixel_picture.h"

namespace kelvara::testing {

// Most pixels of a frame are within close_levels of Cairo's in every colour channel (at least
// close_per_mille thousandths of them), and none is further than worst_levels. The painter and
// Cairo place every sample on the same 1/128 pixel grid, but reach it through matrices rounded to
// 16.16 fixed point in different orders, so a sample of a turned picture can fall one step to either
// side: one step moves a channel by at most (its neighbour's difference)/128, a level or two where
// the picture changes quickly. The measured worst over the render tests and the soak is listed in
// the README beside these limits.
constexpr int close_levels = 3;
constexpr long close_per_mille = 999;
constexpr int worst_levels = 16;

struct FrameDifference {
    long pixels = 0;     // pixels compared
    long further = 0;    // pixels more than close_levels from Cairo's in some channel
    int worst = 0;       // the largest difference of a channel
    int x = -1, y = -1;  // where it is

    bool within_tolerance() const {
        return further * 1000 <= pixels * (1000 - close_per_mille) && worst <= worst_levels;
    }
    std::string describe() const;
};

// The colour channels of two frames of the same size (alpha is not compared: a back buffer is opaque).
FrameDifference compare_frames(const PixelPicture& painted, cairo_surface_t* reference);

}  // namespace kelvara::testing
