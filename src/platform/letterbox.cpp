#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

Letterbox Letterbox::fit(int window_width, int window_height) {
    Letterbox box;
    if (window_width <= 0 || window_height <= 0) return box;
    box.scale = std::min(static_cast<double>(window_width) / screen_width,
                         static_cast<double>(window_height) / screen_height);
    box.offset_x = (window_width - screen_width * box.scale) / 2.0;
    box.offset_y = (window_height - screen_height * box.scale) / 2.0;
    return box;
}

void Letterbox::to_screen(double window_x, double window_y, int& x, int& y) const {
    x = static_cast<int>(std::floor((window_x - offset_x) / scale));
    y = static_cast<int>(std::floor((window_y - offset_y) / scale));
}

void paint_letterboxed(cairo_t* cr, cairo_surface_t* back_buffer, int width, int height) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    const Letterbox box = Letterbox::fit(width, height);
    cairo_translate(cr, box.offset_x, box.offset_y);
    cairo_scale(cr, box.scale, box.scale);
    cairo_set_source_surface(cr, back_buffer, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             box.scale == 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr, 0, 0, screen_width, screen_height);
    cairo_fill(cr);
}

double start_scale_for_desktop(int desktop_height) {
    const int e = desktop_height - 80;
    // A height the kit does not know (0), or one with no room even for the frame, scales nothing.
    if (e <= 0) return 1.0;
    return e < screen_height ? static_cast<double>(e) / screen_height : 1.0;
}

}  // namespace kelvara
