/*
 * Walks the area two frames share, counting pixels beyond close_levels and keeping the largest
 * channel difference with its position, which describe() then puts into words.
 */
#include "support/frame_comparison.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace kelvara::testing {

std::string FrameDifference::describe() const {
    std::ostringstream out;
    out << further << " of " << pixels << " pixels more than " << close_levels
        << " levels from Cairo's, the worst " << worst << " levels at (" << x << ", " << y << ")";
    return out.str();
}

FrameDifference compare_frames(const PixelPicture& painted, cairo_surface_t* reference) {
    // Cairo may hold drawing back, so it is flushed before its memory is read.
    cairo_surface_flush(reference);
    FrameDifference d;
    const int w = std::min(painted.width, cairo_image_surface_get_width(reference));
    const int h = std::min(painted.height, cairo_image_surface_get_height(reference));
    const unsigned char* data = cairo_image_surface_get_data(reference);
    const int stride = cairo_image_surface_get_stride(reference);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* a = painted.row(y);
        const auto* b =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // The mask drops the top byte, which carries no colour in RGB24.
            if (((a[x] ^ b[x]) & 0xffffff) == 0) continue;
            int worst = 0;
            for (const int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>(a[x] >> shift & 0xff) -
                                                 static_cast<int>(b[x] >> shift & 0xff)));
            // Adds 1 or 0: 0x102030 against 0x102530 differs by 5 in green and counts, while a
            // difference of exactly 3 does not.
            d.further += worst > close_levels;
            // Strictly greater, so among equals the first in row order is kept.
            if (worst > d.worst) d.worst = worst, d.x = x, d.y = y;
        }
    }
    d.pixels = static_cast<long>(w) * h;
    return d;
}

}  // namespace kelvara::testing
