/*
 * Draws four objects with Cairo curves and gradients and adds them to the picture list as PNGs.
 * Each painter makes its own surface and context, builds the object up from back to front, and
 * returns the surface, so the order of the steps decides what covers what. Speckles, mud and
 * fibres come from a Random that each painter seeds with its own constant. Coordinates are plain
 * pixels, tied to the width and height set at the top of each painter.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// What else comes up from the bottom: a turban shell, a banana peel, a rubber boot and a palm-fibre
// scrubbing brush. Like the fish they are portrait pictures; the line holds them at the middle of
// the top edge.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

// Strokes the current path and uses it up, so a shape that needs both a fill and an edge must be
// filled with cairo_fill_preserve first. The colour, line width and round joins stay set on the
// context afterwards.
void outline(cairo_t* cr, Rgb colour, double width) {
    set_colour(cr, colour, 0.95);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// サザエ: hanging by the opening, the spire points down; two rows of hollow spines stand out.
Surface paint_sazae() {
    constexpr int w = 133;
    constexpr int h = 150;
    Surface surface = new_surface(w, h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const double cx = w / 2.0;
    const Rgb shell = hex(0x5d5a3c);
    const Rgb ridge = hex(0x3a3826);

    // Spines, behind the shell.
    for (int row = 0; row < 2; ++row) {
        const double y0 = 48 + row * 36;
        // The picture is 133 wide, so a reach of 64 from the centre leaves 2.5 pixels free at each
        // side for the edge of the tip.
        const double reach = row == 0 ? 64 : 52;
        for (int i = 0; i < 5; ++i) {
            // Five angles run from 0.15 pi to 0.85 pi. The sine sets how far a spine stands out
            // and the cosine moves its tip up or down. In the upper row i = 2 gives a sine of 1
            // and a tip 64 from the centre, while i = 0 gives about 0.45 and a tip only 29 out,
            // which the shell painted later covers.
            const double a = pi * (0.15 + 0.7 * i / 4.0);
            for (double side : {-1.0, 1.0}) {
                const double bx = cx + side * std::sin(a) * (row == 0 ? 42 : 32);
                const double tx = cx + side * std::sin(a) * reach;
                const double ty = y0 - std::cos(a) * 16 + 6;
                cairo_move_to(cr, bx, y0 - 7);
                cairo_curve_to(cr, tx - side * 6, ty - 12, tx, ty - 10, tx, ty - 3);
                cairo_curve_to(cr, tx - side * 2, ty + 4, bx, y0 + 8, bx, y0 + 6);
                cairo_close_path(cr);
            }
        }
        // The ten spines of a row are one path, so they share a single fill and a single edge.
        set_colour(cr, shade(shell, 0.9));
        cairo_fill_preserve(cr);
        outline(cr, ridge, 1.3);
    }
    // Whorls narrowing to the spire at the bottom.
    cairo_move_to(cr, cx - 46, 30);
    cairo_curve_to(cr, cx - 52, 70, cx - 30, 110, cx - 8, 146);
    cairo_line_to(cr, cx + 8, 146);
    cairo_curve_to(cr, cx + 30, 110, cx + 52, 70, cx + 46, 30);
    cairo_close_path(cr);
    {
        // The lightest stop, 0.4 of the way across, falls at cx - 10, so the shell looks lit from
        // slightly left of the middle.
        Pattern p = linear(cx - 50, 0, cx + 50, 0);
        add_stop(p, 0, shade(shell, 0.7));
        add_stop(p, 0.4, shade(shell, 1.25));
        add_stop(p, 1, shade(shell, 0.6));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    {
        SaveGuard guard(cr);
        cairo_clip_preserve(cr);
        for (int i = 0; i < 8; ++i) {
            // Bands start at y 44 and step down to 138.5. Each ends 18 pixels higher on the right
            // than it began on the left, which gives the whorls their slant.
            const double y = 44 + i * 13.5;
            cairo_move_to(cr, cx - 60, y + 8);
            cairo_curve_to(cr, cx - 20, y - 6, cx + 20, y - 2, cx + 60, y - 10);
        }
        set_colour(cr, ridge, 0.7);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        Random random(5);
        for (int i = 0; i < 60; ++i) {
            cairo_arc(cr, cx + random.uniform(-45, 45), random.uniform(30, 145), random.uniform(1.5, 4), 0, 2 * pi);
            set_colour(cr, random.below(2) ? hex(0x7d6a5a) : hex(0x48523a), 0.5);
            cairo_fill(cr);
        }
    }
    outline(cr, ridge, 1.8);
    // The opening on top, closed by the chalky lid.
    cairo_save(cr);
    cairo_translate(cr, cx, 22);
    // The squash applies only while the arc is added. The path is not part of what save and
    // restore keep, so the ellipse survives the restore, and the edge is then stroked with an even
    // pen instead of a flattened one.
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 42, 0, 2 * pi);
    cairo_restore(cr);
    {
        Pattern p = radial(cx - 10, 16, 4, cx, 22, 44);
        add_stop(p, 0, hex(0xfdf8ec));
        add_stop(p, 0.7, hex(0xe8d8b4));
        add_stop(p, 1, hex(0xb89a6a));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    outline(cr, ridge, 1.6);
    cairo_save(cr);
    cairo_translate(cr, cx + 2, 22);
    cairo_scale(cr, 1.0, 0.5);
    cairo_arc(cr, 0, 0, 26, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, hex(0x8a7a5a));
    cairo_fill_preserve(cr);
    outline(cr, hex(0x4a3e28), 1.2);
    // Rings of radius 6, 12, 18 and 24 stay inside the lid's inner oval of 26. Each leaves a gap
    // on its right side, where the arc stops short of a full turn.
    for (double r = 6; r < 26; r += 6) {
        cairo_save(cr);
        cairo_translate(cr, cx + 2, 22);
        cairo_scale(cr, 1.0, 0.5);
        cairo_arc(cr, 0, 0, r, pi * 0.2, pi * 1.8);
        cairo_restore(cr);
        outline(cr, hex(0x6a5a3e), 1.0);
    }
    return surface;
}

// バナナの皮: held at the stem, the peel hangs in four limp flaps.
Surface paint_banana() {
    constexpr int w = 170;
    constexpr int h = 400;
    Surface surface = new_surface(w, h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const double cx = w / 2.0;
    struct Flap {
        double end_x, end_y, bend;
        bool inside;  // shows its pale inside
    };
    // Order matters twice: later flaps cover earlier ones, so the two pale ones hang behind, and
    // the spots further down count on the two outer-skin flaps being entries 2 and 3.
    const Flap flaps[] = {
        {cx - 70, 300, -30, true}, {cx + 72, 320, 30, true}, {cx - 22, 395, -10, false}, {cx + 26, 385, 14, false}};
    for (const Flap& f : flaps) {
        cairo_move_to(cr, cx - 14, 50);
        cairo_curve_to(cr, cx - 24 + f.bend, 150, f.end_x - 26, f.end_y - 120, f.end_x - 8, f.end_y);
        cairo_curve_to(cr, f.end_x, f.end_y + 4, f.end_x + 10, f.end_y - 2, f.end_x + 12, f.end_y - 10);
        cairo_curve_to(cr, f.end_x + 20, f.end_y - 120, cx + 20 + f.bend, 150, cx + 14, 50);
        cairo_close_path(cr);
        // The gradient spans only 40 pixels round the flap's tip. Beyond that Cairo carries on the
        // end colours, so the neck of a flap that swings far sideways is one flat tone.
        Pattern p = linear(f.end_x - 20, 0, f.end_x + 20, 0);
        if (f.inside) {
            add_stop(p, 0, hex(0xe9dca0));
            add_stop(p, 1, hex(0xf6efc8));
        } else {
            add_stop(p, 0, hex(0xc9a21e));
            add_stop(p, 0.5, hex(0xf4d23a));
            add_stop(p, 1, hex(0xb8901a));
        }
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        outline(cr, hex(0x5e4a12), 2);
    }
    // Brown ripe spots and bruises on the outside.
    Random random(31);
    for (int i = 0; i < 40; ++i) {
        // Spots follow the straight line from the neck to the tip, with a little sideways scatter.
        // For the flap ending at (63, 395), t = 0.5 gives x 74 give or take 6, and y 222.5.
        // Starting at 0.2 keeps them below the stem.
        const double t = random.uniform(0.2, 0.95);
        const Flap& f = flaps[2 + random.below(2)];
        const double x = cx + (f.end_x - cx) * t + random.uniform(-6, 6);
        const double y = 50 + (f.end_y - 50) * t;
        cairo_arc(cr, x, y, random.uniform(1.5, 4), 0, 2 * pi);
        set_colour(cr, hex(0x5a3a12), 0.7);
        cairo_fill(cr);
    }
    // The stem.
    rounded_rect(cr, cx - 12, 0, 24, 60, 8);
    {
        // The stem ends at y 60 and the flaps begin at y 50; painting it last lets it overlap
        // their tops without a gap.
        Pattern p = linear(cx - 12, 0, cx + 12, 0);
        add_stop(p, 0, hex(0x6a5a1a));
        add_stop(p, 0.5, hex(0xa8922e));
        add_stop(p, 1, hex(0x5a4a14));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    outline(cr, hex(0x3a2e0a), 2);
    rounded_rect(cr, cx - 10, 0, 20, 10, 4);
    set_colour(cr, hex(0x3a2e0a));
    cairo_fill(cr);
    return surface;
}

// 長靴: a rubber boot hanging by its top, the foot at the bottom with the toe to the left.
Surface paint_boot() {
    // Much wider than the boot, whose right edge is near 170, so that the middle of the top edge,
    // x 110, is also the middle of the opening from 62 to 158.
    constexpr int w = 220;
    constexpr int h = 400;
    Surface surface = new_surface(w, h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const Rgb rubber = hex(0x2c4a34);
    // Runs from the top left across the opening, down the heel, along the sole to the toe and back
    // up the front. It begins with a new path, so it can be called again without joining
    // leftovers.
    auto boot_path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 62, 4);
        cairo_line_to(cr, 158, 4);
        cairo_curve_to(cr, 162, 120, 166, 250, 168, 330);
        cairo_curve_to(cr, 170, 370, 166, 392, 150, 394);
        cairo_line_to(cr, 30, 394);
        cairo_curve_to(cr, 8, 394, 4, 372, 8, 352);
        cairo_curve_to(cr, 14, 320, 50, 306, 70, 296);
        cairo_curve_to(cr, 66, 200, 62, 100, 62, 4);
        cairo_close_path(cr);
    };
    boot_path();
    {
        Pattern p = linear(40, 0, 170, 0);
        add_stop(p, 0, shade(rubber, 0.7));
        add_stop(p, 0.35, shade(rubber, 1.35));
        add_stop(p, 0.6, rubber);
        add_stop(p, 1, shade(rubber, 0.55));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    {
        SaveGuard guard(cr);
        // The clip lets the sole and band be plain rectangles across the whole picture, cut to the
        // boot's shape.
        cairo_clip(cr);
        // Sole and a light band round the top.
        cairo_rectangle(cr, 0, 372, w, 30);
        set_colour(cr, hex(0xc2a27a));
        cairo_fill(cr);
        for (double x = 10; x < 170; x += 12) {
            cairo_rectangle(cr, x, 376, 6, 20);
        }
        set_colour(cr, hex(0x8a6a46));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 4, w, 24);
        set_colour(cr, hex(0xb8c4b0));
        cairo_fill(cr);
        // Creases at the ankle and a smear of mud.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 70, 250 + i * 14);
            cairo_curve_to(cr, 100, 244 + i * 14, 130, 256 + i * 14, 166, 248 + i * 14);
        }
        set_colour(cr, shade(rubber, 0.45), 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Random random(3);
        // Each blot is filled on its own, so where translucent blots overlap the mud grows darker.
        for (int i = 0; i < 30; ++i) {
            cairo_arc(cr, random.uniform(20, 160), random.uniform(280, 370), random.uniform(3, 10), 0, 2 * pi);
            set_colour(cr, hex(0x5e4a32), 0.35);
            cairo_fill(cr);
        }
    }
    // Clipping used up the first path, and restoring the state does not bring a path back, so it
    // is built again for the edge.
    boot_path();
    outline(cr, hex(0x101a12), 3);
    // The opening, seen a little from above.
    cairo_save(cr);
    cairo_translate(cr, 110, 8);
    // Flattens the circle to about 5.5 pixels above and below its centre.
    cairo_scale(cr, 1.0, 0.12);
    cairo_arc(cr, 0, 0, 46, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, hex(0x0e1410));
    cairo_fill(cr);
    return surface;
}

// タワシ: a palm-fibre brush on a wire loop.
Surface paint_tawashi() {
    constexpr int w = 170;
    constexpr int h = 300;
    Surface surface = new_surface(w, h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const double cx = w / 2.0;
    // Wire loop from the middle of the top edge.
    cairo_save(cr);
    // The loop spans y 4 to 64. Its lowest part goes under the body, which starts at y 60, so the
    // two look joined.
    cairo_translate(cr, cx, 34);
    cairo_scale(cr, 0.7, 1.0);
    cairo_arc(cr, 0, 0, 30, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, hex(0x8a8f96));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Body: an oval of fibres.
    cairo_save(cr);
    cairo_translate(cr, cx, 178);
    // Half the width is 0.68 * 118, about 80, which the fibre placement below repeats as a plain
    // 80; change them together.
    cairo_scale(cr, 0.68, 1.0);
    cairo_arc(cr, 0, 0, 118, 0, 2 * pi);
    cairo_restore(cr);
    {
        Pattern p = radial(cx - 20, 150, 10, cx, 178, 120);
        add_stop(p, 0, hex(0xb0844e));
        add_stop(p, 1, hex(0x5e3e1e));
        cairo_set_source(cr, p.get());
    }
    cairo_fill(cr);
    // Stiff fibres, many short strokes, some sticking out past the edge.
    Random random(77);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 1400; ++i) {
        const double a = random.uniform(0, 2 * pi);
        // The square root spreads the fibres evenly over the oval; without it they would crowd the
        // centre. A draw of 0.25 gives 0.53. The factor 1.06 puts roots with a draw above about
        // 0.89 outside the edge.
        const double r = std::sqrt(random.uniform(0, 1.0)) * 1.06;
        const double x = cx + std::cos(a) * 80 * r;
        const double y = 178 + std::sin(a) * 118 * r;
        // A skipped fibre draws no further random numbers, so changing these limits alters the
        // fibres that follow as well.
        if (y < 64 || y > 298 || x < 2 || x > w - 2) continue;
        const double len = random.uniform(6, 14);
        // Within half a radian of straight outward, so the brush bristles away from its centre.
        const double dir = a + random.uniform(-0.5, 0.5);
        cairo_move_to(cr, x, y);
        // The sideways part is halved, which makes strokes steeper, and the end is held between y
        // 60 and 299 to stay off the loop's upper part and inside the picture.
        cairo_line_to(cr, x + std::cos(dir) * len * 0.5, std::clamp(y + std::sin(dir) * len, 60.0, 299.0));
        const double tone = random.uniform(0.55, 1.25);
        set_colour(cr, shade(hex(0x8a6234), tone), 0.85);
        cairo_set_line_width(cr, random.uniform(0.8, 1.6));
        // Stroked one at a time because each fibre has its own tone and width.
        cairo_stroke(cr);
    }
    // The twisted wire core that holds the fibres.
    cairo_move_to(cr, cx, 60);
    cairo_line_to(cr, cx, 290);
    // Mostly transparent, so the fibres still show through the core.
    set_colour(cr, hex(0x3a2814), 0.35);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return surface;
}

}  // namespace

// Names are given without a folder, as add_png puts res/ in front.
void paint_junk(PictureList& out) {
    add_png(out, "sazae.png", paint_sazae());
    add_png(out, "banana.png", paint_banana());
    add_png(out, "nagagutsu.png", paint_boot());
    add_png(out, "tawashi.png", paint_tawashi());
}

}  // namespace kelvara::art
