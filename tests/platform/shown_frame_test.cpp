// The window's picture kept at the window's size: a frame like the last one is not handed on, a
// changed one only as the rectangle that changed, and a picture updated piece by piece is the
// picture a whole new frame gives.

#include "platform/shown_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/letterbox.h"
#include "platform/linux/cairo_ptr.h"

namespace kelvara {
namespace {

// An 800 × 750 frame with something in every part of it, so that a scaled picture shows any fault.
SurfacePtr test_frame() {
    SurfacePtr frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, screen_width, screen_height));
    ContextPtr cr(cairo_create(frame.get()));
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, screen_height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.2, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.0, 0.1, 0.3);
    cairo_set_source(cr.get(), sky);
    cairo_paint(cr.get());
    cairo_pattern_destroy(sky);
    cairo_set_source_rgb(cr.get(), 0.9, 0.8, 0.1);
    for (int x = 0; x < screen_width; x += 37) {
        cairo_rectangle(cr.get(), x, 0, 1, screen_height);
        cairo_fill(cr.get());
    }
    cairo_surface_flush(frame.get());
    return frame;
}

// Paints a small square of colour into the frame, as a moving grip changes a part of it.
void paint_square(cairo_surface_t* frame, int x, int y, int size, double shade) {
    ContextPtr cr(cairo_create(frame));
    cairo_set_source_rgb(cr.get(), shade, 1 - shade, 0.5);
    cairo_rectangle(cr.get(), x, y, size, size);
    cairo_fill(cr.get());
    cairo_surface_flush(frame);
}

std::vector<std::uint32_t> pixels_of(const PixelPicture& picture) { return picture.pixels; }

// Hands a frame to the window's picture as the window kit hands it the back buffer.
PixelRect update(ShownFrame& shown, cairo_surface_t* frame) {
    cairo_surface_flush(frame);
    return shown.update(cairo_image_surface_get_data(frame), cairo_image_surface_get_stride(frame));
}

TEST(ShownFrame, OnlyWhatChangedIsHandedOnAndMatchesAWholeNewFrame) {
    const std::pair<int, int> sizes[] = {{800, 750}, {734, 688}, {1000, 600}, {1600, 1500}, {333, 900}};
    for (const auto& [width, height] : sizes) {
        SurfacePtr frame = test_frame();
        ShownFrame shown;
        shown.resize(width, height);
        ASSERT_FALSE(shown.picture().empty());
        const PixelRect first = update(shown, frame.get());
        const Letterbox box = Letterbox::fit(width, height);
        EXPECT_LE(first.x, static_cast<int>(box.offset_x)) << width;
        EXPECT_GE(first.x + first.width, static_cast<int>(box.offset_x + screen_width * box.scale)) << width;
        EXPECT_TRUE(update(shown, frame.get()).empty()) << "the same frame again is not handed on";

        std::mt19937 random(static_cast<unsigned>(width));
        for (int step = 0; step < 12; ++step) {
            const auto before = pixels_of(shown.picture());
            const int x = static_cast<int>(random() % (screen_width - 40)), y = static_cast<int>(random() % (screen_height - 40));
            paint_square(frame.get(), x, y, 1 + static_cast<int>(random() % 40), (step % 5) / 4.0);
            const PixelRect changed = update(shown, frame.get());
            const auto after = pixels_of(shown.picture());
            // Every pixel that changed lies inside the rectangle handed on.
            for (int py = 0; py < height; ++py)
                for (int px = 0; px < width; ++px) {
                    const std::size_t i = static_cast<std::size_t>(py) * width + px;
                    if (before[i] == after[i]) continue;
                    ASSERT_TRUE(px >= changed.x && px < changed.x + changed.width && py >= changed.y &&
                                py < changed.y + changed.height)
                        << width << "×" << height << " step " << step << ": pixel " << px << "," << py;
                }
            // A small change is handed on as a small part of the window.
            EXPECT_LT(changed.width, width) << width << "×" << height << " step " << step;
            EXPECT_LT(changed.height, height) << width << "×" << height << " step " << step;
        }
        ShownFrame fresh;
        fresh.resize(width, height);
        update(fresh, frame.get());
        EXPECT_EQ(pixels_of(shown.picture()), pixels_of(fresh.picture())) << width << "×" << height;
    }
}

TEST(ShownFrame, ToldWhereTheFrameChangedItLooksOnlyThereAndMissesNothing) {
    SurfacePtr frame = test_frame();
    ShownFrame told, fresh;
    told.resize(734, 688);
    update(told, frame.get());
    std::mt19937 random(3);
    for (int step = 0; step < 12; ++step) {
        const int x = static_cast<int>(random() % (screen_width - 40)), y = static_cast<int>(random() % (screen_height - 40));
        const int side = 1 + static_cast<int>(random() % 40);
        paint_square(frame.get(), x, y, side, (step % 5) / 4.0);
        cairo_surface_flush(frame.get());
        // Told exactly the square, or a band around it: the picture is the one a whole new frame gives.
        const PixelRect where = step % 2 ? PixelRect{x, y, side, side} : PixelRect{0, y - 3, screen_width, side + 9};
        told.update(cairo_image_surface_get_data(frame.get()), cairo_image_surface_get_stride(frame.get()), where);
    }
    fresh.resize(734, 688);
    update(fresh, frame.get());
    EXPECT_EQ(pixels_of(told.picture()), pixels_of(fresh.picture()));
    // Told nothing changed, it hands nothing on.
    EXPECT_TRUE(told.update(cairo_image_surface_get_data(frame.get()), cairo_image_surface_get_stride(frame.get()),
                            PixelRect{})
                    .empty());
}

TEST(ShownFrame, ANewSizeOrNoSize) {
    SurfacePtr frame = test_frame();
    ShownFrame shown;
    EXPECT_TRUE(update(shown, frame.get()).empty()) << "no window yet";
    shown.resize(734, 688);
    update(shown, frame.get());
    shown.resize(734, 688);
    EXPECT_TRUE(update(shown, frame.get()).empty()) << "the same size keeps the picture";
    shown.resize(1468, 1376);
    const PixelRect whole = update(shown, frame.get());
    EXPECT_EQ(whole.height, 1376);
    EXPECT_EQ(shown.picture().width, 1468);
    shown.resize(0, 500);
    EXPECT_TRUE(shown.picture().empty());
    EXPECT_TRUE(update(shown, frame.get()).empty());
}

}  // namespace
}  // namespace kelvara
