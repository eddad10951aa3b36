/*
 * Asks a callable for the colour and alpha of each pixel, row by row, and stores the result in
 * Cairo's premultiplied ARGB form.
 */
#pragma once

// Template part of canvas.h: writes computed pixels straight into an image surface.

#include <algorithm>
#include <cmath>

namespace kelvara::art {

namespace detail {
inline std::uint32_t to_byte(double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}
}  // namespace detail

template <typename Fn>
void fill_pixels(const Surface& surface, Fn fn) {
    // Pending drawing must reach memory before we write there, and Cairo must be told afterwards
    // that the pixels changed.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const Pixel p = fn(x, y);
            const double a = std::clamp(p.alpha, 0.0, 1.0);
            // Colour is multiplied by alpha before rounding: full red at alpha 0.5 is stored as
            // 0x80800000.
            row[x] = (detail::to_byte(a) << 24) | (detail::to_byte(p.colour.r * a) << 16) |
                     (detail::to_byte(p.colour.g * a) << 8) | detail::to_byte(p.colour.b * a);
        }
    }
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace kelvara::art
