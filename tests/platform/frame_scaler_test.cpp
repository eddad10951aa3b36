// The screen scaled into the window on our side: it looks as Cairo's bilinear filter showed it, the
// bars are black, an update of a few rows gives the picture a whole frame gives, and the rectangle it
// hands back holds every pixel that changed.

#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/linux/cairo_ptr.h"
#include "platform/letterbox.h"
#include "support/cairo_letterbox.h"

namespace kelvara {
namespace {

// A picture in a buffer of exactly its size (no padding after the last row), so that the sanitizers
// catch a read or write past either end.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> data;

    Pixels(int w, int h, std::uint32_t fill)
        : width(w), height(h), data(static_cast<std::size_t>(w) * h, fill) {}
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(data.data()); }
    int stride() const { return width * 4; }
    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
    SurfacePtr surface() {
        return SurfacePtr(
            cairo_image_surface_create_for_data(bytes(), CAIRO_FORMAT_RGB24, width, height, stride()));
    }
};

constexpr std::uint32_t edge_colour = 0xFF2080C0;  // the screen's outermost two pixels all round
constexpr std::uint32_t never_drawn = 0x12345678;  // what the window holds before the scaler draws

// Gradients, hard edges, one-pixel lines and a one-pixel checkerboard: what bilinear filtering gets
// wrong shows in one of them.
Pixels test_screen() {
    Pixels screen(screen_width, screen_height, 0);
    SurfacePtr surface = screen.surface();
    ContextPtr cr(cairo_create(surface.get()));
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, screen_width, screen_height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.1, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, 0.9, 0.9, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.4, 0.0, 0.1);
    cairo_set_source(cr.get(), sky);
    cairo_paint(cr.get());
    cairo_pattern_destroy(sky);

    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    for (int x = 20; x < screen_width; x += 13) cairo_rectangle(cr.get(), x, 0, 1, screen_height);
    for (int y = 15; y < screen_height; y += 17) cairo_rectangle(cr.get(), 0, y, screen_width, 1);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_rectangle(cr.get(), 300.0, 200.0, 150.0, 90.0);  // a hard-edged block
    cairo_fill(cr.get());
    cairo_set_line_width(cr.get(), 1.0);
    cairo_set_source_rgb(cr.get(), 1, 0.2, 0.2);
    cairo_move_to(cr.get(), 40, 700);
    cairo_line_to(cr.get(), 760, 420);  // an antialiased slanted line
    cairo_stroke(cr.get());
    for (int y = 500; y < 560; ++y)
        for (int x = 500; x < 560; ++x)
            screen.data[static_cast<std::size_t>(y) * screen_width + x] =
                (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
    cairo_surface_flush(surface.get());

    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (std::min({x, y, screen_width - 1 - x, screen_height - 1 - y}) < 2)
                screen.data[static_cast<std::size_t>(y) * screen_width + x] = edge_colour;
    return screen;
}

Pixels cairo_window(Pixels& screen, int width, int height) {
    Pixels window(width, height, 0);
    SurfacePtr back_buffer = screen.surface(), surface = window.surface();
    ContextPtr cr(cairo_create(surface.get()));
    paint_letterboxed(cr.get(), back_buffer.get(), width, height);
    cairo_surface_flush(surface.get());
    return window;
}

// The whole window as the scaler draws it, into `window` (of the scaler's size).
void draw_whole(FrameScaler& scaler, Pixels& screen, Pixels& window) {
    std::fill(window.data.begin(), window.data.end(), never_drawn);
    scaler.clear(window.bytes(), window.stride());
    scaler.scale(screen.bytes(), screen.stride(), window.bytes(), window.stride(), 0, screen_height - 1);
}

Pixels scaled_window(FrameScaler& scaler, Pixels& screen) {
    Pixels window(scaler.width(), scaler.height(), never_drawn);
    draw_whole(scaler, screen, window);
    return window;
}

int channel_difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most,
                        std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return most;
}

bool inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

bool contains(const PixelRect& outer, const PixelRect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
}

struct Size {
    int width, height;
};
// The window on a 768-row desktop and its neighbours, the screen's own size (also with a half-pixel
// bar), wider and taller windows, twice the size (also off the whole-pixel grid), 4K with and
// without letterboxing, and windows too small to show much.
const Size sizes[] = {{734, 688},   {742, 712},   {800, 750}, {801, 750},   {800, 950},   {1000, 600},
                      {1600, 1500}, {1601, 1500}, {333, 900}, {3840, 2100}, {3840, 2160}, {1, 1},
                      {2, 3},       {7, 900},     {1200, 9},  {61, 47}};

TEST(FrameScaler, LooksAsCairoShowedItWithBlackBars) {
    Pixels screen = test_screen();
    for (const auto [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " × " << height);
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

TEST(FrameScaler, ScaleOneIsACopy) {
    Pixels screen = test_screen();
    for (const auto [width, height] : {Size{800, 750}, Size{1000, 750}, Size{800, 1001}}) {
        FrameScaler scaler;
        scaler.resize(width, height);
        const Pixels window = scaled_window(scaler, screen);
        const PixelRect p = scaler.picture();
        ASSERT_EQ(p.width, screen_width);
        ASSERT_EQ(p.height, screen_height);
        int differing = 0;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x)
                differing += window.at(p.x + x, p.y + y) != screen.at(x, y);
        EXPECT_EQ(differing, 0) << width << " × " << height;
    }
}

// Paints rows first..last (columns left..right) of the screen anew, nothing else.
void repaint(Pixels& screen, int first, int last, int left, int right, double shade) {
    SurfacePtr surface = screen.surface();
    ContextPtr cr(cairo_create(surface.get()));
    cairo_rectangle(cr.get(), left, first, right - left + 1, last - first + 1);
    cairo_clip(cr.get());
    cairo_pattern_t* band = cairo_pattern_create_linear(left, 0, right + 1, 0);
    cairo_pattern_add_color_stop_rgb(band, 0, shade, 1 - shade, 0.3);
    cairo_pattern_add_color_stop_rgb(band, 1, 1 - shade, 0.2, shade);
    cairo_set_source(cr.get(), band);
    cairo_paint(cr.get());
    cairo_pattern_destroy(band);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    for (int x = left; x <= right; x += 3) cairo_rectangle(cr.get(), x, first, 1, last - first + 1);
    cairo_fill(cr.get());
    cairo_surface_flush(surface.get());
}

TEST(FrameScaler, AnUpdateOfSomeRowsGivesTheWholeFramesPictureAndSaysWhereItChanged) {
    struct Update {
        int first_row, last_row, first_col, last_col;
    };
    const Update updates[] = {
        {0, 0, 0, 799},       {749, 749, 0, 799},   {100, 130, 0, 799},   {0, 749, 0, 799},
        {300, 320, 0, 0},     {300, 320, 799, 799}, {10, 600, 390, 420},  {-5, 3, -10, 5},
        {745, 900, 700, 900}, {0, 749, 0, 0},       {500, 500, 640, 640},
    };
    const Size windows[] = {{734, 688},   {800, 750}, {1000, 600},  {1600, 1500},
                            {1601, 1500}, {333, 900}, {3840, 2160}, {61, 47}};
    for (const auto [width, height] : windows) {
        Pixels screen = test_screen();
        FrameScaler scaler;
        scaler.resize(width, height);
        Pixels window = scaled_window(scaler, screen);
        Pixels before = window, whole = window;  // kept from update to update: big windows are slow to make
        FrameScaler fresh;
        fresh.resize(width, height);
        double shade = 0;
        for (const Update& u : updates) {
            SCOPED_TRACE(testing::Message()
                         << width << " × " << height << ", rows " << u.first_row << ".." << u.last_row
                         << ", columns " << u.first_col << ".." << u.last_col);
            const int first = std::max(u.first_row, 0), last = std::min(u.last_row, screen_height - 1);
            const int left = std::max(u.first_col, 0), right = std::min(u.last_col, screen_width - 1);
            shade = std::fmod(shade + 0.37, 1.0);
            repaint(screen, first, last, left, right, shade);
            before.data = window.data;
            const PixelRect changed =
                scaler.scale(screen.bytes(), screen.stride(), window.bytes(), window.stride(), u.first_row,
                             u.last_row, u.first_col, u.last_col);

            draw_whole(fresh, screen, whole);
            ASSERT_EQ(window.data, whole.data) << "the update differs from a whole frame";

            const PixelRect p = scaler.picture();
            EXPECT_TRUE(changed.empty() || contains(p, changed)) << "the rectangle reaches past the picture";
            int outside = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (before.at(x, y) != window.at(x, y) && !inside(changed, x, y)) ++outside;
            EXPECT_EQ(outside, 0) << "changed pixels outside the rectangle handed back";
        }
    }
}

TEST(FrameScaler, AResizeLaysOutAnew) {
    Pixels screen = test_screen();
    FrameScaler scaler;
    for (const auto [width, height] :
         {Size{1600, 1500}, Size{734, 688}, Size{0, 0}, Size{3840, 2160}, Size{5, 5}}) {
        scaler.resize(width, height);
        if (width == 0) continue;
        FrameScaler fresh;
        fresh.resize(width, height);
        EXPECT_EQ(scaled_window(scaler, screen).data, scaled_window(fresh, screen).data)
            << width << " × " << height;
    }
}

TEST(FrameScaler, NothingToDrawDrawsNothing) {
    Pixels screen = test_screen();
    std::vector<std::uint32_t> untouched(16, never_drawn);
    auto* dst = reinterpret_cast<std::uint8_t*>(untouched.data());
    for (const auto [width, height] : {Size{0, 0}, Size{0, 500}, Size{500, 0}, Size{-3, 10}}) {
        FrameScaler scaler;
        scaler.resize(width, height);
        EXPECT_EQ(scaler.width(), std::max(width, 0));
        EXPECT_EQ(scaler.height(), std::max(height, 0));
        EXPECT_TRUE(scaler.picture().empty());
        scaler.clear(dst, 16);
        EXPECT_TRUE(scaler.scale(screen.bytes(), screen.stride(), dst, 16, 0, screen_height - 1).empty());
    }
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(16, never_drawn));

    // Rows or columns wholly off the screen, or none at all, change nothing either.
    FrameScaler scaler;
    scaler.resize(4, 4);
    struct Band {
        int first_row, last_row, first_col, last_col;
    };
    for (const Band b : {Band{750, 800, 0, 799}, Band{-9, -1, 0, 799}, Band{10, 9, 0, 799},
                         Band{0, 749, 800, 900}, Band{0, 749, 5, 4}}) {
        EXPECT_TRUE(scaler
                        .scale(screen.bytes(), screen.stride(), dst, 16, b.first_row, b.last_row, b.first_col,
                               b.last_col)
                        .empty());
    }
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(16, never_drawn));
}

}  // namespace
}  // namespace kelvara
