/*
 * Draws made-up frames, and changes to them, with Cairo straight into the pixels of a picture or a
 * raw screen buffer, so nothing has to be copied back. Each drawing function wraps that memory in
 * a short-lived surface and context, draws, and flushes before it returns. sky_frame and
 * paint_busy_screen cover a whole frame; the others draw over part of one that already exists.
 */
#include "support/test_frames.h"

#include "platform/linux/cairo_ptr.h"
#include "platform/screen.h"

namespace kelvara::testing {

namespace {

// Cairo drawing straight into the picture's own memory.
SurfacePtr surface_over(std::uint32_t* pixels, int width, int height) {
    // The surface only borrows the pixels, so they must outlive it and stay where they are. Rows
    // are packed without padding, four bytes a pixel.
    return SurfacePtr(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                          CAIRO_FORMAT_RGB24, width, height, width * 4));
}

SurfacePtr surface_over(PixelPicture& frame) {
    return surface_over(frame.pixels.data(), frame.width, frame.height);
}

}  // namespace

PixelPicture sky_frame() {
    PixelPicture picture(screen_width, screen_height, true);
    SurfacePtr frame = surface_over(picture);
    ContextPtr cr(cairo_create(frame.get()));
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, screen_height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.2, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.0, 0.1, 0.3);
    cairo_set_source(cr.get(), sky);
    cairo_paint(cr.get());
    // The context keeps its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(sky);
    cairo_set_source_rgb(cr.get(), 0.9, 0.8, 0.1);
    // Columns at 0, 37, 74 and so on, each exactly one pixel wide on whole coordinates, so their
    // edges are not blended with the sky.
    for (int x = 0; x < screen_width; x += 37) {
        cairo_rectangle(cr.get(), x, 0, 1, screen_height);
        cairo_fill(cr.get());
    }
    cairo_surface_flush(frame.get());
    return picture;
}

// A shade from 0 to 1 picks the colour: 0.25 gives red 0.25, green 0.75 and blue 0.5.
void paint_square(PixelPicture& picture, int x, int y, int size, double shade) {
    SurfacePtr frame = surface_over(picture);
    ContextPtr cr(cairo_create(frame.get()));
    cairo_set_source_rgb(cr.get(), shade, 1 - shade, 0.5);
    cairo_rectangle(cr.get(), x, y, size, size);
    cairo_fill(cr.get());
    cairo_surface_flush(frame.get());
}

// The upper end stays at (420, 80) and only the lower end moves, so calls with different end_x
// draw the line at different slants.
void paint_rod(PixelPicture& picture, double end_x) {
    SurfacePtr frame = surface_over(picture);
    ContextPtr cr(cairo_create(frame.get()));
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.2);
    cairo_set_line_width(cr.get(), 6);
    cairo_move_to(cr.get(), 420, 80);
    cairo_line_to(cr.get(), end_x, 420);
    cairo_stroke(cr.get());
    cairo_surface_flush(frame.get());
}

// The buffer must hold screen_width * screen_height pixels; all of them are overwritten.
void paint_busy_screen(std::uint32_t* screen) {
    SurfacePtr surface = surface_over(screen, screen_width, screen_height);
    ContextPtr cr(cairo_create(surface.get()));
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, screen_width, screen_height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.1, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, 0.9, 0.9, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.4, 0.0, 0.1);
    cairo_set_source(cr.get(), sky);
    cairo_paint(cr.get());
    cairo_pattern_destroy(sky);

    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    // Both sets of lines gather in one path and are filled once. Cairo's default winding rule
    // keeps their crossings white, where an even-odd fill would leave holes.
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
    cairo_surface_flush(surface.get());
}

// All four bounds are inclusive, hence the + 1 in the sizes: first 10 and last 19 cover ten rows.
void repaint_band(std::uint32_t* screen, int first, int last, int left, int right, double shade) {
    SurfacePtr surface = surface_over(screen, screen_width, screen_height);
    ContextPtr cr(cairo_create(surface.get()));
    cairo_rectangle(cr.get(), left, first, right - left + 1, last - first + 1);
    // Without the clip, the paint below would cover the whole screen instead of the band.
    cairo_clip(cr.get());
    cairo_pattern_t* band = cairo_pattern_create_linear(left, 0, right + 1, 0);
    cairo_pattern_add_color_stop_rgb(band, 0, shade, 1 - shade, 0.3);
    cairo_pattern_add_color_stop_rgb(band, 1, 1 - shade, 0.2, shade);
    cairo_set_source(cr.get(), band);
    cairo_paint(cr.get());
    cairo_pattern_destroy(band);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    // White columns every third pixel from the left edge, leaving two pixels of gradient between
    // them.
    for (int x = left; x <= right; x += 3) cairo_rectangle(cr.get(), x, first, 1, last - first + 1);
    cairo_fill(cr.get());
    cairo_surface_flush(surface.get());
}

}  // namespace kelvara::testing
