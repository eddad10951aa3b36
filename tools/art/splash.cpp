#include "painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

// Twelve splash cells, drawn where the line meets the water: the point (76, 85) of each cell sits on
// the line's end. Cells 0 to 7 are one big splash (a crown of water, spray, then rings spreading),
// cells 8 to 11 a smaller second one; the leaping fish uses 0 to 4.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;
constexpr int cell_width = 152;
constexpr int cell_height = 170;
constexpr double cx = 76;
constexpr double cy = 85;

struct SplashCell {
    double crown;       // height of the column of water
    double crown_width; // its half width at the water
    double ring;        // outer ring's half width
    double ring2;       // inner ring's half width, 0 for none
    double ring_alpha;
    int drops;          // spray drops in the air
    double drop_height; // how high they fly
    double foam;        // half width of the foam patch
};

constexpr std::array<SplashCell, 12> cells{{
    {22, 10, 16, 0, 0.9, 10, 30, 14},
    {40, 14, 24, 0, 0.9, 18, 48, 20},
    {58, 18, 32, 14, 0.85, 26, 70, 26},
    {38, 20, 42, 22, 0.8, 22, 58, 28},
    {16, 16, 52, 30, 0.7, 14, 36, 24},
    {0, 0, 60, 38, 0.55, 8, 18, 18},
    {0, 0, 66, 46, 0.4, 0, 0, 12},
    {0, 0, 72, 54, 0.28, 0, 0, 0},
    {20, 8, 18, 0, 0.85, 8, 26, 12},
    {30, 12, 28, 12, 0.8, 12, 36, 18},
    {12, 12, 40, 22, 0.6, 6, 20, 16},
    {0, 0, 54, 34, 0.35, 0, 0, 0},
}};

void ring(cairo_t* cr, double half_width, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.28);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, half_width, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, hex(0x2a4a5a), alpha * 0.35);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    set_colour(cr, hex(0xf4fbff), alpha);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

Surface paint_cell(const SplashCell& cell, std::uint64_t seed) {
    Surface surface = new_surface(cell_width, cell_height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    if (cell.foam > 0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 0.3);
        cairo_arc(cr, 0, 0, cell.foam, 0, 2 * pi);
        cairo_restore(cr);
        Pattern p = radial(cx, cy, 0, cx, cy, cell.foam);
        add_stop(p, 0, hex(0xffffff), 0.85);
        add_stop(p, 1, hex(0xdff0f8), 0.3);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    if (cell.ring2 > 0) ring(cr, cell.ring2, cell.ring_alpha);
    ring(cr, cell.ring, cell.ring_alpha);
    if (cell.crown > 0) {
        // The crown: a column of white water with ragged tips.
        const double top = cy - cell.crown;
        const double w = cell.crown_width;
        cairo_move_to(cr, cx - w, cy);
        cairo_curve_to(cr, cx - w * 0.7, cy - cell.crown * 0.4, cx - w * 1.2, top + 8, cx - w * 0.9, top);
        cairo_line_to(cr, cx - w * 0.45, top + 10);
        cairo_line_to(cr, cx - w * 0.1, top - 6);
        cairo_line_to(cr, cx + w * 0.3, top + 8);
        cairo_line_to(cr, cx + w * 0.85, top - 2);
        cairo_curve_to(cr, cx + w * 1.2, top + 8, cx + w * 0.7, cy - cell.crown * 0.4, cx + w, cy);
        cairo_close_path(cr);
        Pattern p = linear(0, top, 0, cy);
        add_stop(p, 0, hex(0xffffff), 0.95);
        add_stop(p, 1, hex(0xcfe6f2), 0.8);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x5f8aa0), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Spray drops thrown out on arcs.
    Random random(seed);
    for (int i = 0; i < cell.drops; ++i) {
        const double side = random.below(2) ? 1.0 : -1.0;
        const double t = random.uniform(0.2, 1.0);
        const double x = cx + side * (8 + t * 56) * random.uniform(0.6, 1.0);
        const double y = cy - cell.drop_height * std::sin(pi * (0.25 + 0.6 * t)) * random.uniform(0.6, 1.0) - 2;
        const double r = random.uniform(1.2, 3.2);
        cairo_arc(cr, x, y, r, 0, 2 * pi);
        set_colour(cr, hex(0x4f7a90), 0.5);
        cairo_fill(cr);
        cairo_arc(cr, x - 0.3, y - 0.3, r * 0.75, 0, 2 * pi);
        set_colour(cr, hex(0xffffff), 0.95);
        cairo_fill(cr);
    }
    return surface;
}

}  // namespace

void paint_splashes(PictureList& out) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        add_png(out, "wave" + std::to_string(i) + ".png", paint_cell(cells[i], 100 + i));
    }
}

}  // namespace kelvara::art
