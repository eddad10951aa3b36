// The test frames drawn with plain loops, for the machines without Cairo (Windows, the browser): the
// same kinds of content as on Linux (gradients, hard edges, one-pixel lines, a slanted antialiased
// line), not the same pixels.

#include "support/test_frames.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace kelvara::testing {

namespace {

struct Shade {
    double r, g, b;
};

Shade mix(const Shade& a, const Shade& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Packs an opaque 0xAARRGGBB pixel. Clamping comes before rounding, so a channel outside 0 to 1
// cannot spill into its neighbour's bits; 0.5 becomes lround(127.5) = 128.
std::uint32_t pixel_of(const Shade& s) {
    const auto level = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return 0xff000000u | level(s.r) << 16 | level(s.g) << 8 | level(s.b);
}

// Drops the alpha byte. An opaque pixel survives the trip back through pixel_of, since n / 255.0 *
// 255 rounds to n.
Shade shade_of(std::uint32_t pixel) {
    return {(pixel >> 16 & 0xff) / 255.0, (pixel >> 8 & 0xff) / 255.0, (pixel & 0xff) / 255.0};
}

// How far the pixel's middle is from the segment (x0, y0)–(x1, y1).
double distance_to(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    // t is where the pixel's middle projects onto the segment, clamped so that past an end the
    // distance is to that end. The squared length is the divisor, so the two ends must differ.
    const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// A line `width` wide laid over the pixels, each covered as far as its middle lies within half a pixel
// of the line's edge.
void lay_line(std::uint32_t* pixels, int width, int height, double x0, double y0, double x1, double y1,
              double line_width, const Shade& colour) {
    // Cover ends line_width / 2 + 0.5 from the segment, so a margin of line_width takes in every
    // touched pixel for lines at least one pixel wide.
    const int left = std::max(0, static_cast<int>(std::min(x0, x1) - line_width));
    const int right = std::min(width - 1, static_cast<int>(std::max(x0, x1) + line_width));
    const int top = std::max(0, static_cast<int>(std::min(y0, y1) - line_width));
    const int bottom = std::min(height - 1, static_cast<int>(std::max(y0, y1) + line_width));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double d = distance_to(x + 0.5, y + 0.5, x0, y0, x1, y1);
            // For a width of 6: full cover up to 2.5 from the segment, half at 3, none from 3.5.
            const double cover = std::clamp(line_width / 2 + 0.5 - d, 0.0, 1.0);
            if (cover == 0) continue;
            std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
            p = pixel_of(mix(shade_of(p), colour, cover));
        }
}

// Clips to the frame. Rows outside it leave the loop empty, but the columns need x <= width and x
// + w >= 0, or std::fill would get an end before its start.
void fill(std::uint32_t* pixels, int width, int height, int x, int y, int w, int h, std::uint32_t colour) {
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
        std::fill(pixels + static_cast<std::size_t>(row) * width + std::max(x, 0),
                  pixels + static_cast<std::size_t>(row) * width + std::min(x + w, width), colour);
}

}  // namespace

PixelPicture sky_frame() {
    PixelPicture frame(screen_width, screen_height, true);
    for (int y = 0; y < screen_height; ++y) {
        const std::uint32_t sky = pixel_of(mix({0.2, 0.5, 0.9}, {0.0, 0.1, 0.3}, (y + 0.5) / screen_height));
        std::fill(frame.row(y), frame.row(y) + screen_width, sky);
        // Set after the row's fill, which would wipe them out.
        for (int x = 0; x < screen_width; x += 37) frame.row(y)[x] = pixel_of({0.9, 0.8, 0.1});
    }
    return frame;
}

void paint_square(PixelPicture& frame, int x, int y, int size, double shade) {
    fill(frame.pixels.data(), frame.width, frame.height, x, y, size, size, pixel_of({shade, 1 - shade, 0.5}));
}

// Blends over what the frame already holds, so a second rod in the same place makes the soft edges
// heavier.
void paint_rod(PixelPicture& frame, double end_x) {
    lay_line(frame.pixels.data(), frame.width, frame.height, 420, 80, end_x, 420, 6, {0.1, 0.1, 0.2});
}

void paint_busy_screen(std::uint32_t* screen) {
    // A gradient along the diagonal through three colours.
    const double length = double(screen_width) * screen_width + double(screen_height) * screen_height;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            // The pixel's middle projected onto the diagonal, from near 0 at the top left to near
            // 1 at the bottom right. At 800 × 750 the top right corner comes to 640000 / 1202500,
            // about 0.53.
            const double t = ((x + 0.5) * screen_width + (y + 0.5) * screen_height) / length;
            const Shade s = t < 0.5 ? mix({0.1, 0.3, 0.9}, {0.9, 0.9, 0.2}, t * 2)
                                    : mix({0.9, 0.9, 0.2}, {0.4, 0.0, 0.1}, t * 2 - 1);
            screen[static_cast<std::size_t>(y) * screen_width + x] = pixel_of(s);
        }
    for (int x = 20; x < screen_width; x += 13)
        fill(screen, screen_width, screen_height, x, 0, 1, screen_height, ~0u);
    for (int y = 15; y < screen_height; y += 17)
        fill(screen, screen_width, screen_height, 0, y, screen_width, 1, ~0u);
    // Comes after the grid so that it hides the white lines under it.
    fill(screen, screen_width, screen_height, 300, 200, 150, 90, 0xff000000);  // a hard-edged block
    lay_line(screen, screen_width, screen_height, 40, 700, 760, 420, 1, {1, 0.2, 0.2});
}

// Both ends of each range are included and nothing is clipped, so the caller must keep the band
// inside the screen.
void repaint_band(std::uint32_t* screen, int first, int last, int left, int right, double shade) {
    for (int y = first; y <= last; ++y)
        for (int x = left; x <= right; ++x) {
            // The + 1 counts the last column too: columns 10 to 19 give t from 0.05 to 0.95.
            const double t = (x - left + 0.5) / (right - left + 1);
            const std::uint32_t band = pixel_of(mix({shade, 1 - shade, 0.3}, {1 - shade, 0.2, shade}, t));
            // White columns are counted from the band's left edge, not the screen's, so they move
            // with the band.
            screen[static_cast<std::size_t>(y) * screen_width + x] = (x - left) % 3 == 0 ? ~0u : band;
        }
}

}  // namespace kelvara::testing
