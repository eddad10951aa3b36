/*
 * Blackens the whole window, then fills one shifted and scaled rectangle with the back buffer, so
 * the bars are simply what stays uncovered.
 */
#include "support/cairo_letterbox.h"

#include "platform/letterbox.h"

namespace kelvara {

void paint_letterboxed(cairo_t* cr, cairo_surface_t* back_buffer, int width, int height) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    const Letterbox box = Letterbox::fit(width, height);
    cairo_translate(cr, box.offset_x, box.offset_y);
    cairo_scale(cr, box.scale, box.scale);
    cairo_set_source_surface(cr, back_buffer, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             box.scale == 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    // Measured in back-buffer pixels, since the matrix set above scales it.
    cairo_rectangle(cr, 0, 0, screen_width, screen_height);
    cairo_fill(cr);
}

}  // namespace kelvara
