// The screen scaled into the window on our side looks as Cairo's bilinear filter showed it, and the
// bars are black.

#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/letterbox.h"
#include "platform/linux/cairo_ptr.h"
#include "platform/scaler_pixels.h"
#include "support/cairo_letterbox.h"

namespace kelvara {
namespace {

using testing::channel_difference;
using testing::edge_colour;
using testing::inside;
using testing::Pixels;
using testing::scaled_window;
using testing::Size;
using testing::test_screen;

SurfacePtr surface_of(Pixels& pixels) {
    return SurfacePtr(cairo_image_surface_create_for_data(pixels.bytes(), CAIRO_FORMAT_RGB24, pixels.width,
                                                          pixels.height, pixels.stride()));
}

Pixels cairo_window(Pixels& screen, int width, int height) {
    Pixels window(width, height, 0);
    SurfacePtr back_buffer = surface_of(screen), surface = surface_of(window);
    ContextPtr cr(cairo_create(surface.get()));
    paint_letterboxed(cr.get(), back_buffer.get(), width, height);
    cairo_surface_flush(surface.get());
    return window;
}

// The window on a 768-row desktop and its neighbours, the screen's own size (also with a half-pixel
// bar), wider and taller windows, twice the size (also off the whole-pixel grid), 4K with and
// without letterboxing, and windows too small to show much.
const Size sizes[] = {{734, 688},   {742, 712},   {800, 750}, {801, 750},   {800, 950},   {1000, 600},
                      {1600, 1500}, {1601, 1500}, {333, 900}, {3840, 2100}, {3840, 2160}, {1, 1},
                      {2, 3},       {7, 900},     {1200, 9},  {61, 47}};

TEST(FrameScaler, LooksAsCairoShowedItWithBlackBars) {
    Pixels screen = test_screen();
    for (const auto [width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << " × " << height);
        FrameScaler scaler;
        scaler.resize(width, height);
        ASSERT_EQ(scaler.width(), width);
        ASSERT_EQ(scaler.height(), height);
        const Pixels ours = scaled_window(scaler, screen);
        const Pixels theirs = cairo_window(screen, width, height);

        // The picture where Letterbox puts it, to the nearest whole pixel.
        const Letterbox box = Letterbox::fit(width, height);
        const PixelRect p = scaler.picture();
        EXPECT_NEAR(p.x, box.offset_x, 0.5);
        EXPECT_NEAR(p.y, box.offset_y, 0.5);
        EXPECT_NEAR(p.x + p.width, box.offset_x + screen_width * box.scale, 0.5);
        EXPECT_NEAR(p.y + p.height, box.offset_y + screen_height * box.scale, 0.5);

        // Cairo fades the screen's edge into the black over half a screen pixel, the scaler does not:
        // a seam that wide (and the pixel the picture's edge cuts) is left out of the comparison.
        const int seam = static_cast<int>(std::ceil(box.scale / 2)) + 1;
        const PixelRect compared{p.x + seam, p.y + seam, p.width - 2 * seam, p.height - 2 * seam};
        int most = 0, bars_not_black = 0, never_drawn_left = 0, seam_dimmed = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = ours.at(x, y);
                if (pixel >> 24 != 0xFF) ++never_drawn_left;
                if (!inside(p, x, y)) {
                    if (pixel != 0xFF000000) ++bars_not_black;
                } else if (inside(compared, x, y)) {
                    most = std::max(most, channel_difference(pixel, theirs.at(x, y)));
                }
                // The outermost ring of the picture shows the screen's edge as it is, where it
                // shows any of it (at scale ½ or more the edge is what those pixels sample).
                const bool ring = inside(p, x, y) &&
                                  (x == p.x || y == p.y || x == p.x + p.width - 1 || y == p.y + p.height - 1);
                if (ring && box.scale >= 0.5 && channel_difference(pixel, edge_colour) > 1) ++seam_dimmed;
            }
        EXPECT_LE(most, 3) << "largest difference from Cairo, in levels";
        EXPECT_EQ(bars_not_black, 0);
        EXPECT_EQ(never_drawn_left, 0);
        EXPECT_EQ(seam_dimmed, 0);
    }
}

}  // namespace
}  // namespace kelvara
