#include "painter.h"

#include <array>
#include <cmath>
#include <numbers>

#include "game/picture_manifest.h"

// The window icon and its desktop sizes: a red sea bream leaping on the line over a blue sea.
// Painted afresh at every size, so the small ones stay crisp instead of being shrunk.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

Surface paint_icon(int size) {
    Surface surface = new_surface(size, size);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_scale(cr, size / 256.0, size / 256.0);

    rounded_rect(cr, 8, 8, 240, 240, 44);
    {
        Pattern p = linear(0, 8, 0, 248);
        add_stop(p, 0, hex(0x7cc4f0));
        add_stop(p, 0.55, hex(0x2a78c0));
        add_stop(p, 1, hex(0x0e3a70));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x0a2448));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    {
        SaveGuard guard(cr);
        rounded_rect(cr, 8, 8, 240, 240, 44);
        cairo_clip(cr);
        // Waves along the bottom.
        for (int i = 0; i < 2; ++i) {
            const double y = 178 + i * 26;
            cairo_move_to(cr, 0, y);
            for (double x = 0; x <= 256; x += 8) cairo_line_to(cr, x, y + std::sin(x / 20.0 + i) * 6);
            cairo_line_to(cr, 256, 256);
            cairo_line_to(cr, 0, 256);
            cairo_close_path(cr);
            set_colour(cr, i == 0 ? hex(0x1c5a9a) : hex(0x0c3464), 0.95);
            cairo_fill(cr);
        }
        // The line from the top, bent by the fish.
        cairo_move_to(cr, 200, 0);
        cairo_curve_to(cr, 190, 40, 170, 60, 150, 74);
        set_colour(cr, hex(0xf4f4f4));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The fish, arched in its leap.
    {
        SaveGuard guard(cr);
        cairo_translate(cr, 124, 124);
        cairo_rotate(cr, -0.55);
        // Tail.
        cairo_move_to(cr, 58, 0);
        cairo_line_to(cr, 96, -30);
        cairo_curve_to(cr, 88, -8, 88, 8, 96, 30);
        cairo_close_path(cr);
        set_colour(cr, hex(0xd84a5a));
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x5a1018));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // Body.
        cairo_move_to(cr, -74, 4);
        cairo_curve_to(cr, -60, -50, 30, -52, 64, 0);
        cairo_curve_to(cr, 30, 44, -50, 44, -74, 4);
        cairo_close_path(cr);
        Pattern p = linear(0, -46, 0, 40);
        add_stop(p, 0, hex(0xc8303e));
        add_stop(p, 0.55, hex(0xf08a94));
        add_stop(p, 1, hex(0xfce8ea));
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x5a1018));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // Blue spots and the eye.
        for (auto [x, y] : std::array<std::pair<double, double>, 6>{{{-20, -22}, {0, -28}, {18, -18}, {-4, -10}, {30, -8}, {-34, -12}}}) {
            cairo_arc(cr, x, y, 3.2, 0, 2 * pi);
            set_colour(cr, hex(0x3ab8ff));
            cairo_fill(cr);
        }
        cairo_arc(cr, -50, -6, 9, 0, 2 * pi);
        set_colour(cr, hex(0xffffff));
        cairo_fill(cr);
        cairo_arc(cr, -49, -6, 5, 0, 2 * pi);
        set_colour(cr, hex(0x101010));
        cairo_fill(cr);
    }
    return surface;
}

}  // namespace

// The window icon and the desktop's sizes, each square, as the manifest lists them.
void paint_icons(PictureList& out) {
    for (const manifest::Picture& icon : manifest::icon_pictures)
        out.push_back(Picture{manifest::as_path(icon.file), FileKind::png, paint_icon(icon.width)});
}

}  // namespace kelvara::art
