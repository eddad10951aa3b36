/*
 * Paints thirteen upright fish pictures and appends them as PNGs to the caller's list. Twelve come
 * from table rows: paint_fish hands each to paint_fish_picture, which shapes the body, runs the
 * row's markings while drawing is clipped to that body, and runs its extras last with no clip.
 * Marking helpers work in fish coordinates, x from snout to tail and y from back to belly, and
 * look the outline up through top_at and bottom_at. They share one cairo context and count on each
 * fill or stroke leaving the path empty for the next shape. The flathead skips all this and is
 * drawn straight in picture coordinates.
 */
#include "fish_body.h"
#include "painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

// The catch pictures of the fish. Each species is one row of plans (proportions, fins, colours)
// and a small function for what makes it that species: bands, spots, scutes, mottling.
//
// Sizes are fixed by the cooler's placement arithmetic, so they are part of the rows; the mouth
// fraction is where the line holds the fish when it is lifted.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

// from and to are fractions of the body's length and height is a fraction of its depth. lean
// pushes each tip toward the tail by that share of the ray's own height, so at 0.45 a ray 40 units
// high ends 18 units behind its root.
FinPlan spiny(double from, double to, double height, int rays, double lean = 0.45) {
    return {FinKind::spiny, from, to, height, rays, lean};
}
// rays counts only for fins along the back and belly: the pelvic painter draws none and the
// pectoral painter uses a fixed seven. The pectoral painter does not read lean either.
FinPlan soft(double from, double to, double height, int rays = 10, double lean = 0.5) {
    return {FinKind::soft, from, to, height, rays, lean};
}
// The rows are positional, so a fish without a given fin still needs an entry in that slot.
constexpr FinPlan no_fin{};

// Vertical bands across the body between two points along it.
void bands(cairo_t* cr, const FishBody& body, std::initializer_list<double> at, double width, Rgb colour, double alpha) {
    const double L = body.length();
    const double D = body.depth();
    for (double a : at) {
        const double x = a * L;
        // Clear at both ends and strongest in the middle, so a band has no hard edge and width is
        // half its size. With L = 550 and width 0.035, the band centred on 0.27 runs from 129.25
        // to 167.75.
        Pattern p = linear(x - width * L, 0, x + width * L, 0);
        add_stop(p, 0, colour, 0);
        add_stop(p, 0.5, colour, alpha);
        add_stop(p, 1, colour, 0);
        cairo_set_source(cr, p.get());
        // The rectangle covers the full depth of the picture and depends on the body clip to keep
        // it off the fins and the background.
        cairo_rectangle(cr, x - width * L, 0, 2 * width * L, D);
        cairo_fill(cr);
    }
}

// A random point on the body: along it between `from` and `to` of its length, down it between `top`
// and `bottom` of its depth there.
std::pair<double, double> point_on_body(Random& random, const FishBody& body, double from, double to, double top,
                                        double bottom) {
    // x has to be drawn first because the back and belly heights are looked up there. Keeping the
    // two draws in separate statements also fixes their order, which C++ leaves open between
    // arguments of one call; a swap would move the marks of a seeded pattern.
    const double x = random.uniform(from, to) * body.length();
    const double yt = body.top_at(x);
    const double yb = body.bottom_at(x);
    // Fraction 0 is the back edge and 1 the belly edge at this x. With the back at 40 and the
    // belly at 200, a draw of 0.5 gives y = 120.
    return {x, yt + (yb - yt) * random.uniform(top, bottom)};
}

// Soft round blotches scattered over the body.
void blotches(cairo_t* cr, const FishBody& body, std::uint64_t seed, int count, double size, Rgb colour, double alpha,
              double from = 0.05, double to = 0.8, double top = 0.0, double bottom = 0.75) {
    // A fresh generator per call makes the layer depend on its seed alone and not on what was
    // painted before. One blotch takes four draws (x, y, radius, stretch), so adding or removing a
    // draw shifts the blotches that follow.
    Random random(seed);
    const double D = body.depth();
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = point_on_body(random, body, from, to, top, bottom);
        const double r = size * D * random.uniform(0.6, 1.3);
        Pattern p = radial(x, y, 0, x, y, r);
        add_stop(p, 0, colour, alpha);
        add_stop(p, 0.6, colour, alpha * 0.8);
        add_stop(p, 1, colour, 0);
        // cairo ties the source to the coordinates in force when it is set. Setting it before the
        // translate and scale keeps the gradient centred on (x, y) with radius r; the stretch
        // factor is at least 1, so the path still covers that circle.
        cairo_set_source(cr, p.get());
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, random.uniform(1.0, 1.8), 1.0);
        cairo_arc(cr, 0, 0, r, 0, 2 * pi);
        // Restoring brings back the unstretched coordinates but keeps the path, which is not part
        // of cairo's saved state, so the fill below still has its shape.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// Crisp round spots.
void spots(cairo_t* cr, const FishBody& body, std::uint64_t seed, int count, double size, Rgb colour, double alpha,
           double from, double to, double top, double bottom) {
    Random random(seed);
    const double D = body.depth();
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = point_on_body(random, body, from, to, top, bottom);
        const double r = size * D * random.uniform(0.7, 1.2);
        // cairo_arc draws a line from the current point if there is one, so the path must be empty
        // here. The stroke at the end of each pass sees to that for the next spot.
        cairo_arc(cr, x, y, r, 0, 2 * pi);
        set_colour(cr, colour, alpha);
        // The path is kept for the rim, which is stroked in a changed shade of the same colour at
        // a quarter of the radius.
        cairo_fill_preserve(cr);
        set_colour(cr, shade(colour, 1.5), alpha * 0.6);
        cairo_set_line_width(cr, r * 0.25);
        cairo_stroke(cr);
    }
}

// The lateral line, following the back at a fixed fraction of the body's depth.
void lateral_line(cairo_t* cr, const FishBody& body, double fraction, Rgb colour, double alpha, double width) {
    const double L = body.length();
    // Starts three eye radii behind the centre of the eye, so it clears the eye on large and small
    // fish alike. For L = 550, D = 266, eye at 0.1 and eye size 0.095 that is 55 + 75.8 = 130.8.
    const double x0 = body.plan().eye_along * L + body.plan().eye_size * body.depth() * 3;
    // Runs 0.02 of the length past the start of the tail stalk; the body itself reaches 0.03 past
    // it, so the line ends on the body.
    const double x1 = body.plan().peduncle * L + 0.02 * L;
    cairo_new_path(cr);
    for (double x = x0; x <= x1; x += 2) {
        const double y = body.top_at(x) + (body.bottom_at(x) - body.top_at(x)) * fraction;
        cairo_line_to(cr, x, y);
    }
    set_colour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Long stripe from the head to the tail at a fraction of the body's depth.
void stripe(cairo_t* cr, const FishBody& body, double from, double to, double fraction, double half_width, Rgb colour,
            double alpha) {
    const double L = body.length();
    const double D = body.depth();
    cairo_new_path(cr);
    // Out along the upper edge and back along the lower one, which makes a single closed shape to
    // fill. half_width is measured against the full depth D and not the local depth, so the stripe
    // keeps its thickness as the body narrows: 0.045 at D = 95 gives 8.55 units from edge to edge.
    for (double x = from * L; x <= to * L; x += 2) {
        cairo_line_to(cr, x, body.top_at(x) + (body.bottom_at(x) - body.top_at(x)) * fraction - half_width * D);
    }
    for (double x = to * L; x >= from * L; x -= 2) {
        cairo_line_to(cr, x, body.top_at(x) + (body.bottom_at(x) - body.top_at(x)) * fraction + half_width * D);
    }
    cairo_close_path(cr);
    set_colour(cr, colour, alpha);
    cairo_fill(cr);
}

void silver_sheen(cairo_t* cr, const FishBody& body, double alpha) {
    // Thin horizontal scale rows catch the light on silvery fish.
    const double L = body.length();
    // Eight rows, from 0.25 to 0.88 of the local depth; the next step would be 0.97, past the
    // limit. Since each row keeps its fraction, the rows draw together toward the tail as the body
    // thins.
    for (double f = 0.25; f < 0.95; f += 0.09) {
        cairo_new_path(cr);
        for (double x = L * 0.18; x < body.plan().peduncle * L; x += 3) {
            cairo_line_to(cr, x, body.top_at(x) + (body.bottom_at(x) - body.top_at(x)) * f);
        }
        set_colour(cr, hex(0xffffff), alpha);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

// Short spines on the top of the head and the gill cover of the scorpionfish.
void head_spines(cairo_t* cr, const FishBody& body, Rgb colour) {
    const double L = body.length();
    const double D = body.depth();
    const FishPlan& plan = body.plan();
    // Six spines from just before the eye to 0.09 of the length behind it, alternating between
    // 0.035 and 0.045 of the depth in height. The feet sit 3 units inside the back so that no gap
    // shows at the outline.
    for (int i = 0; i < 6; ++i) {
        const double x = (plan.eye_along - 0.02 + i * 0.022) * L;
        const double y = body.top_at(x);
        const double h = D * (0.035 + 0.01 * (i % 2));
        cairo_move_to(cr, x - 3, y + 3);
        // The back can lie close to the picture's edge, so the tip is held at 1 or more to keep it
        // from being cut off.
        cairo_line_to(cr, x + h * 0.6, std::max(1.0, y - h));
        cairo_line_to(cr, x + 3, y + 3);
        cairo_close_path(cr);
    }
    // Spines on the gill cover, pointing back.
    const double gx = (plan.eye_along + 0.1) * L;
    for (int i = 0; i < 3; ++i) {
        const double y = body.top_at(gx) + (body.bottom_at(gx) - body.top_at(gx)) * (0.3 + 0.13 * i);
        cairo_move_to(cr, gx, y - 3);
        cairo_line_to(cr, gx + D * 0.07, y);
        cairo_line_to(cr, gx, y + 3);
        cairo_close_path(cr);
    }
    // All nine triangles, six on the head and three on the gill cover, are in one path by now and
    // are filled and outlined together.
    set_colour(cr, colour);
    cairo_fill_preserve(cr);
    set_colour(cr, shade(colour, 0.4));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Skin flaps over the eye.
    const double ex = plan.eye_along * L;
    // A little more than one eye radius above the centre of the eye, so the flap rises from the
    // eye's upper rim. The eye is already painted when the extras run, so the flap lies over it.
    const double ey = plan.eye_across * D - plan.eye_size * D * 1.1;
    cairo_move_to(cr, ex - 4, ey + 2);
    cairo_curve_to(cr, ex - 2, ey - D * 0.05, ex + 4, ey - D * 0.05, ex + 6, ey + 2);
    set_colour(cr, shade(colour, 0.8));
    cairo_fill(cr);
}

// markings run under the gill line, the body outline, the pectoral fin and the eye, and are cut
// off at the body's edge. extras run after all of those and may reach past the body, as spines and
// tail edges must. Either may be empty, in which case it is skipped.
struct Species {
    FishPlan plan;
    Markings markings;
    Markings extras;
};

// Later layers cover earlier ones here as in the other marking functions: scales lie lowest, bands
// tint them, and the lateral line stays readable on top.
void mebaru_marks(cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.07, 0.12);
    bands(cr, body, {0.27, 0.42, 0.57, 0.7}, 0.035, hex(0x1b1a18), 0.45);
    lateral_line(cr, body, 0.32, hex(0xd8cfae), 0.5, 1.5);
}

// darkness goes to shade as its factor, so it works against its name: the row with the deeper body
// colours passes 0.6 and the other 1.0. The seed gives the two rows different mottling, and the
// lambdas in the table bind both values to fit the Markings signature.
void kasago_marks(std::uint64_t seed, double darkness, cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.06, 0.1);
    blotches(cr, body, seed, 26, 0.09, shade(hex(0x3a120a), darkness), 0.55, 0.05, 0.85, 0.0, 0.8);
    // The pale flecks use another seed because the same one would repeat the dark layer's draws
    // and put the flecks close to the dark blotches. The two rows pass 17 and 23, so the four
    // layers use 17, 24, 23 and 30.
    blotches(cr, body, seed + 7, 22, 0.04, hex(0xf4e0c4), 0.55, 0.1, 0.8, 0.1, 0.85);
    bands(cr, body, {0.32, 0.5, 0.66}, 0.04, shade(hex(0x4a160c), darkness), 0.4);
}

void kurodai_marks(cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.055, 0.1);
    silver_sheen(cr, body, 0.14);
    // Centres lie 0.1 of the length apart and each band is 0.05 wide in all, so bands and gaps are
    // equal.
    bands(cr, body, {0.25, 0.35, 0.45, 0.55, 0.65}, 0.025, hex(0x101214), 0.25);
    lateral_line(cr, body, 0.28, hex(0xe0e4e8), 0.45, 1.5);
}

void kichinu_marks(cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.045, 0.1);
    silver_sheen(cr, body, 0.2);
    // Dark here, unlike the other silvery bream's pale line, because this row's flank colour is
    // light.
    lateral_line(cr, body, 0.28, hex(0x50585f), 0.45, 1.5);
}

void madai_marks(cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.05, 0.08);
    silver_sheen(cr, body, 0.1);
    // The base radius is 0.011 of the depth, about 3 units at D = 276, and varies from 2.1 to 3.6.
    // The centres stop at 0.6 of the local depth, which keeps them off the lower belly.
    spots(cr, body, 61, 70, 0.011, hex(0x2fb8ff), 0.9, 0.12, 0.78, 0.05, 0.6);
    lateral_line(cr, body, 0.25, hex(0xf8c0c8), 0.5, 1.5);
}

// Has to be an extra: the body clip ends 0.03 of the length past the start of the stalk, so a
// marking could not reach the rear edge of the tail.
void madai_tail_edge(cairo_t* cr, const FishBody& body) {
    // The dark rim of the red sea bream's tail.
    const double L = body.length();
    const double D = body.depth();
    const double axis = body.plan().tail_axis * D;
    const double th = body.plan().tail_half * D;
    const double end = L - 1;
    // Repeats the notch that paint_caudal cuts for a forked tail, including the 0.55 and the
    // curve's control points, so a change there must be made here too. For this row the tail
    // starts at 592.5 and ends at 749, which puts the notch 86 units deep. paint_caudal also
    // limits the tail's half height to the picture; this row's 115.9 is under that limit of 131.5,
    // so the two curves meet.
    const double notch = (end - body.plan().peduncle * L) * 0.55;
    cairo_move_to(cr, end, axis - th);
    cairo_curve_to(cr, end - notch * 0.5, axis - th * 0.55, end - notch, axis - th * 0.15, end - notch, axis);
    cairo_curve_to(cr, end - notch, axis + th * 0.15, end - notch * 0.5, axis + th * 0.55, end, axis + th);
    set_colour(cr, hex(0x3a1418), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void maaji_marks(cairo_t* cr, const FishBody& body) {
    const double L = body.length();
    const double D = body.depth();
    paint_scales(cr, body, D * 0.08, 0.06);
    silver_sheen(cr, body, 0.18);
    // The scutes: a line arching down from the shoulder, then a row of hard scales to the tail.
    auto line_y = [&](double x) {
        // t goes from 0 at 0.2 L to 1 at 0.55 L and stays there. The cosine turns it into a smooth
        // drop from 0.22 to 0.48 of the local depth: at 0.375 L, t is 0.5 and the fraction 0.35.
        // Without the clamp the line would climb again behind 0.55 L.
        const double t = std::clamp((x - 0.2 * L) / (0.35 * L), 0.0, 1.0);
        const double f = 0.22 + 0.26 * (0.5 - 0.5 * std::cos(pi * t));
        return body.top_at(x) + (body.bottom_at(x) - body.top_at(x)) * f;
    };
    cairo_new_path(cr);
    for (double x = 0.2 * L; x < 0.84 * L; x += 2) cairo_line_to(cr, x, line_y(x));
    set_colour(cr, hex(0x46523e), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Scutes start at 0.47 L, where the arch has nearly levelled out, and use the same line_y so
    // that they sit on the line. At D = 111 they are 10 units apart and 7 long, so neighbours do
    // not touch.
    for (double x = 0.47 * L; x < 0.84 * L; x += D * 0.09) {
        const double y = line_y(x);
        const double h = D * 0.07;
        // A chevron pointing to the tail: the fourth point lies 0.4 h behind the front corners and
        // hollows out the front side.
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x + h * 0.9, y);
        cairo_line_to(cr, x, y + h);
        cairo_line_to(cr, x + h * 0.4, y);
        cairo_close_path(cr);
        set_colour(cr, hex(0xcfd6c0), 0.9);
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x3d4a36), 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The black spot at the edge of the gill cover.
    const double gx = (body.plan().eye_along + 0.09) * L;
    cairo_arc(cr, gx, body.top_at(gx) + (body.bottom_at(gx) - body.top_at(gx)) * 0.25, D * 0.06, 0, 2 * pi);
    set_colour(cr, hex(0x1a1e1a), 0.85);
    cairo_fill(cr);
}

void mejina_marks(cairo_t* cr, const FishBody& body) {
    const double D = body.depth();
    paint_scales(cr, body, D * 0.055, 0.22);
    // Small dark flecks at half strength; the radius is only about 2.3 units at D = 284, so they
    // roughen the flank without reading as a pattern.
    spots(cr, body, 83, 90, 0.008, hex(0x0b111a), 0.5, 0.2, 0.8, 0.1, 0.9);
    lateral_line(cr, body, 0.25, hex(0x6d87a6), 0.5, 1.5);
}

// The eye stripe is asked to run to 0.86 of the length, but the body ends at 0.78 + 0.03 = 0.81,
// so the clip cuts it there and it meets the tail without a rounded or tapered end. The eye is
// painted later and lies over the stripe.
void nenbutsudai_marks(cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.09, 0.08);
    // Two dark bands: one through the eye to the tail, one along the back.
    stripe(cr, body, 0.0, 0.86, 0.46, 0.045, hex(0x2a1a1e), 0.8);
    stripe(cr, body, 0.22, 0.8, 0.14, 0.035, hex(0x2a1a1e), 0.7);
}

void kisu_marks(cairo_t* cr, const FishBody& body) {
    paint_scales(cr, body, body.depth() * 0.08, 0.07);
    silver_sheen(cr, body, 0.22);
    lateral_line(cr, body, 0.3, hex(0xa08c64), 0.5, 1.2);
}

void fugu_marks(cairo_t* cr, const FishBody& body) {
    const double L = body.length();
    const double D = body.depth();
    // A white belly with a clean edge along the lower flank.
    cairo_new_path(cr);
    // Only the upper edge follows the body; the shape is closed through the picture's lower
    // corners and the clip trims it to the belly.
    for (double x = 0; x <= L; x += 2) {
        cairo_line_to(cr, x, body.top_at(x) + (body.bottom_at(x) - body.top_at(x)) * 0.6);
    }
    cairo_line_to(cr, L, D);
    cairo_line_to(cr, 0, D);
    cairo_close_path(cr);
    set_colour(cr, hex(0xfbfbf6));
    cairo_fill(cr);
    // The white is opaque, so it must go on before the spots. Their centres end at 0.52 of the
    // local depth and so stay above the white edge at 0.6. The two layers have their own seeds, 41
    // and 42, and the pale dots may fall on the dark ones.
    spots(cr, body, 41, 55, 0.035, hex(0x2b2e1a), 0.8, 0.12, 0.8, 0.05, 0.52);
    spots(cr, body, 42, 30, 0.02, hex(0xf4f0d0), 0.8, 0.15, 0.75, 0.05, 0.5);
    // The dark saddle behind the pectoral fin.
    cairo_arc(cr, 0.42 * L, body.top_at(0.42 * L) + (body.bottom_at(0.42 * L) - body.top_at(0.42 * L)) * 0.5, D * 0.11,
              0, 2 * pi);
    set_colour(cr, hex(0x1d1f12), 0.8);
    cairo_fill(cr);
}

void bera_marks(cairo_t* cr, const FishBody& body) {
    const double L = body.length();
    const double D = body.depth();
    paint_scales(cr, body, D * 0.07, 0.1);
    // Orange stripes along a green body, and blue-green lines on the cheek.
    stripe(cr, body, 0.18, 0.8, 0.5, 0.035, hex(0xf07a2a), 0.85);
    stripe(cr, body, 0.25, 0.76, 0.72, 0.03, hex(0xf29a3a), 0.8);
    stripe(cr, body, 0.3, 0.7, 0.28, 0.02, hex(0xe8702a), 0.6);
    for (int i = 0; i < 3; ++i) {
        // The cheek lines hang from the height of the eye so that they move with it. With the eye
        // at 0.42 of a depth of 160 they start at y = 83.2, 96 and 108.8.
        const double y = body.plan().eye_across * D + D * (0.1 + 0.08 * i);
        cairo_move_to(cr, 0.03 * L, y);
        cairo_curve_to(cr, 0.08 * L, y - D * 0.03, 0.13 * L, y + D * 0.02, 0.17 * L, y - D * 0.02);
    }
    set_colour(cr, hex(0x3fc4c0), 0.8);
    cairo_set_line_width(cr, D * 0.025);
    cairo_stroke(cr);
    cairo_arc(cr, 0.24 * L, body.top_at(0.24 * L) + (body.bottom_at(0.24 * L) - body.top_at(0.24 * L)) * 0.4, D * 0.05,
              0, 2 * pi);
    set_colour(cr, hex(0x14261a), 0.8);
    cairo_fill(cr);
}

// The two spine colours match their rows: the row with the deeper body colours gets the deeper
// spines.
void kasago_extras(cairo_t* cr, const FishBody& body) { head_spines(cr, body, hex(0xb8503a)); }
void kasago_dark_extras(cairo_t* cr, const FishBody& body) { head_spines(cr, body, hex(0x7a2e1e)); }

// Rows: file, width, height, mouth; back, belly, deepest, blunt; peduncle, stalk half, tail axis,
// tail, tail half; dorsal, second dorsal, anal, pelvic, pectoral; back, flank, belly, fins, lower
// fins; eye along, across, size, iris.
std::vector<Species> species_table() {
    return {
        {{"mebaru.png", 266, 550, 0.5, 0.17, 0.83, 0.36, 0.4, 0.80, 0.085, 0.5, TailShape::truncate, 0.3,
          spiny(0.2, 0.5, 0.15, 12), soft(0.51, 0.77, 0.13), soft(0.58, 0.76, 0.13), soft(0.28, 0.4, 0.12),
          soft(0.2, 0.42, 0.34), hex(0x34322e), hex(0x6b6450), hex(0xbfb59c), hex(0x4a4639), hex(0x5a5446),
          0.1, 0.38, 0.095, hex(0xd9b25a)},
         mebaru_marks, {}},
        {{"kasago.png", 233, 475, 0.5, 0.2, 0.82, 0.3, 0.6, 0.8, 0.1, 0.5, TailShape::rounded, 0.3,
          spiny(0.2, 0.55, 0.17, 12), soft(0.56, 0.78, 0.14), soft(0.6, 0.77, 0.14), soft(0.28, 0.42, 0.14),
          soft(0.22, 0.5, 0.55), hex(0x6e2a1c), hex(0xa8452c), hex(0xe6b898), hex(0x9b3b26), hex(0xb04a30),
          0.11, 0.33, 0.075, hex(0xd8a040)},
         [](cairo_t* cr, const FishBody& b) { kasago_marks(17, 1.0, cr, b); }, kasago_extras},
        {{"kasagotokudai.png", 217, 550, 0.5, 0.18, 0.84, 0.3, 0.6, 0.8, 0.1, 0.5, TailShape::rounded, 0.32,
          spiny(0.19, 0.55, 0.16, 12), soft(0.56, 0.78, 0.14), soft(0.6, 0.77, 0.14), soft(0.27, 0.41, 0.14),
          soft(0.21, 0.5, 0.55), hex(0x3e1610), hex(0x6e2a1a), hex(0xb88262), hex(0x5a2216), hex(0x6a2a1a),
          0.11, 0.34, 0.07, hex(0xc89038)},
         [](cairo_t* cr, const FishBody& b) { kasago_marks(23, 0.6, cr, b); }, kasago_dark_extras},
        {{"kurodai.png", 259, 750, 0.30, 0.14, 0.86, 0.34, 0.55, 0.78, 0.06, 0.48, TailShape::forked, 0.42,
          spiny(0.27, 0.62, 0.13, 11), soft(0.63, 0.76, 0.1), spiny(0.6, 0.75, 0.13, 5), soft(0.34, 0.44, 0.13),
          soft(0.27, 0.52, 0.3), hex(0x1f2327), hex(0x5b6168), hex(0xc9ced2), hex(0x25282c), hex(0x2c2f33),
          0.09, 0.5, 0.06, hex(0x9aa0a6)},
         kurodai_marks, {}},
        {{"kichinu.png", 390, 750, 0.31, 0.2, 0.78, 0.34, 0.55, 0.78, 0.06, 0.48, TailShape::forked, 0.4,
          spiny(0.27, 0.62, 0.16, 11), soft(0.63, 0.76, 0.12), soft(0.6, 0.75, 0.15, 9), soft(0.33, 0.45, 0.17),
          soft(0.27, 0.52, 0.26), hex(0x636b72), hex(0xb9c0c6), hex(0xeef1f3), hex(0x7d8288), hex(0xf2c62a),
          0.09, 0.49, 0.045, hex(0x9aa0a6)},
         kichinu_marks, {}},
        {{"madai.png", 276, 750, 0.32, 0.14, 0.84, 0.33, 0.6, 0.79, 0.06, 0.48, TailShape::forked, 0.42,
          spiny(0.26, 0.62, 0.13, 12), soft(0.63, 0.76, 0.1), soft(0.6, 0.75, 0.12), soft(0.33, 0.44, 0.12),
          soft(0.27, 0.52, 0.3), hex(0xc83a48), hex(0xee7c88), hex(0xfbe2e5), hex(0xd85a68), hex(0xe98a95),
          0.09, 0.49, 0.058, hex(0xe0a060)},
         madai_marks, madai_tail_edge},
        {{"maaji.png", 111, 475, 0.5, 0.12, 0.86, 0.36, 0.25, 0.82, 0.07, 0.5, TailShape::forked, 0.46,
          spiny(0.3, 0.42, 0.14, 7), soft(0.44, 0.8, 0.1, 18), soft(0.5, 0.8, 0.08, 16), soft(0.3, 0.38, 0.1),
          soft(0.22, 0.44, 0.3), hex(0x4f6c58), hex(0xb3c2b3), hex(0xf0f3ee), hex(0xb8b080), hex(0xc8c090),
          0.09, 0.44, 0.12, hex(0xd0b070)},
         maaji_marks, {}},
        {{"mejina.png", 284, 550, 0.5, 0.13, 0.87, 0.38, 0.7, 0.8, 0.08, 0.5, TailShape::notched, 0.36,
          spiny(0.28, 0.52, 0.11, 10), soft(0.53, 0.77, 0.13), soft(0.58, 0.77, 0.13), soft(0.33, 0.44, 0.12),
          soft(0.25, 0.45, 0.28), hex(0x18243a), hex(0x2f435c), hex(0x5c6c80), hex(0x1e2a38), hex(0x243244),
          0.1, 0.42, 0.065, hex(0x4a86c4)},
         mejina_marks, {}},
        {{"nenbutsudai.png", 95, 275, 0.34, 0.16, 0.84, 0.33, 0.45, 0.78, 0.09, 0.5, TailShape::notched, 0.36,
          spiny(0.25, 0.42, 0.16, 7), soft(0.46, 0.66, 0.16), soft(0.52, 0.68, 0.15), soft(0.3, 0.4, 0.13),
          soft(0.22, 0.4, 0.3), hex(0xd6889a), hex(0xf2bcc4), hex(0xfbe6e9), hex(0xf2b4bc), hex(0xf2b4bc),
          0.1, 0.45, 0.11, hex(0xe0c070)},
         nenbutsudai_marks, {}},
        {{"kisu.png", 110, 475, 0.5, 0.14, 0.86, 0.4, 0.1, 0.82, 0.07, 0.5, TailShape::notched, 0.42,
          spiny(0.28, 0.42, 0.16, 8), soft(0.45, 0.78, 0.1, 16), soft(0.48, 0.8, 0.08, 16), soft(0.3, 0.38, 0.12),
          soft(0.22, 0.36, 0.25), hex(0xc4ae84), hex(0xe8dcc0), hex(0xfaf6ec), hex(0xe8d8b0), hex(0xf0e4c4),
          0.1, 0.42, 0.09, hex(0xb0a080)},
         kisu_marks, {}},
        {{"fugu.png", 110, 300, 0.66, 0.12, 0.95, 0.4, 0.8, 0.78, 0.1, 0.45, TailShape::truncate, 0.32,
          no_fin, soft(0.6, 0.72, 0.12), soft(0.62, 0.74, 0.1), no_fin, soft(0.3, 0.42, 0.32),
          hex(0x4f5c32), hex(0x8f965c), hex(0xf2f0e0), hex(0xd8c870), hex(0xd8c870),
          0.2, 0.33, 0.1, hex(0x6ab0a0)},
         fugu_marks, {}},
        {{"bera.png", 160, 400, 0.5, 0.17, 0.83, 0.4, 0.4, 0.82, 0.09, 0.5, TailShape::truncate, 0.3,
          spiny(0.22, 0.5, 0.12, 9), soft(0.5, 0.79, 0.13), soft(0.52, 0.78, 0.12), soft(0.3, 0.38, 0.1),
          soft(0.22, 0.36, 0.3), hex(0x2f6a34), hex(0x6fa84a), hex(0xf2d69a), hex(0x8aa858), hex(0xe89a4a),
          0.1, 0.42, 0.06, hex(0xd06a30)},
         bera_marks, {}},
    };
}

// The flathead lies flat on the bottom, so we paint it from above: a broad flat head with the eyes
// on top, fins spread either side and a long tapering body.
Surface paint_magochi() {
    // Fixed in pixels, and the shapes below are written for this size. The upright frame is not
    // applied: x runs across the fish, y from snout to tail, and the snout sits at the middle of
    // the top edge.
    constexpr int width = 167;
    constexpr int height = 750;
    Surface surface = new_surface(width, height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const double cx = width / 2.0;
    const Rgb sand = hex(0xb89668);
    const Rgb dark = hex(0x5a4026);
    const Rgb fin = hex(0xc8aa7a);

    // Strokes whatever path is current and clears it, so callers fill with a preserving call
    // first.
    auto outline = [&](double w) {
        set_colour(cr, hex(0x3a2814), 0.9);
        cairo_set_line_width(cr, w);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // x0 and x1 are distances from the midline, and mirror flips their sign, so one set of numbers
    // serves both sides. The largest x1, 82, gives 1.5 and 165.5 in a picture 167 wide, so there
    // is hardly room for a wider fin.
    auto fan = [&](double x0, double y0, double x1, double y1, double spread, bool mirror) {
        const double sx = mirror ? -1 : 1;
        cairo_move_to(cr, cx + sx * x0, y0);
        cairo_curve_to(cr, cx + sx * (x0 + (x1 - x0) * 0.5), y0 - spread * 0.4, cx + sx * x1, y1 - spread, cx + sx * x1,
                       y1);
        cairo_curve_to(cr, cx + sx * x1, y1 + spread * 0.4, cx + sx * (x0 + 6), y0 + spread, cx + sx * x0, y0 + spread * 0.6);
        cairo_close_path(cr);
        Pattern p = linear(cx + sx * x0, 0, cx + sx * x1, 0);
        add_stop(p, 0, fin, 0.95);
        add_stop(p, 1, shade(fin, 1.2), 0.8);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        outline(1.2);
        // The seed differs by side, so left and right are not mirror images in their dots. The
        // generator is remade per call, so the two fins on one side share the same fractions.
        Random random(mirror ? 5 : 6);
        for (int i = 0; i < 8; ++i) {
            const double t = i / 7.0;
            cairo_move_to(cr, cx + sx * x0, y0 + spread * 0.3);
            cairo_line_to(cr, cx + sx * (x1 - 4), y1 - spread * 0.8 + t * spread * 1.1);
            cairo_arc(cr, cx + sx * (x0 + (x1 - x0) * random.uniform(0.4, 0.9)), y0 + t * spread * 0.8, 2, 0, 2 * pi);
        }
        set_colour(cr, dark, 0.45);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    };
    // Pectoral and pelvic fins spread to both sides.
    for (bool mirror : {false, true}) {
        // Roots at 26 and 22 from the midline lie well inside the body, which is painted later and
        // hides them; fins drawn after the body would show their inner ends.
        fan(26, 190, 82, 300, 70, mirror);
        fan(22, 255, 60, 330, 40, mirror);
    }
    // Tail.
    cairo_move_to(cr, cx - 10, 630);
    // The tail begins at y = 630 and the body reaches 640, so the overlap leaves no seam between
    // them.
    cairo_curve_to(cr, cx - 40, 680, cx - 38, 730, cx - 16, 748);
    cairo_curve_to(cr, cx - 5, 750, cx + 5, 750, cx + 16, 748);
    cairo_curve_to(cr, cx + 38, 730, cx + 40, 680, cx + 10, 630);
    cairo_close_path(cr);
    set_colour(cr, fin);
    cairo_fill_preserve(cr);
    outline(1.2);
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, cx, 640);
        cairo_line_to(cr, cx + i * 7, 742);
    }
    set_colour(cr, dark, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Body: a broad flat head narrowing to a long body.
    auto body_path = [&] {
        // Kept as a lambda because the same shape is needed twice: clipping uses up the path, and
        // the outline is stroked after the markings.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 6, 0);
        cairo_curve_to(cr, cx - 40, 4, cx - 56, 60, cx - 54, 150);
        cairo_curve_to(cr, cx - 50, 260, cx - 34, 380, cx - 12, 640);
        cairo_line_to(cr, cx + 12, 640);
        cairo_curve_to(cr, cx + 34, 380, cx + 50, 260, cx + 54, 150);
        cairo_curve_to(cr, cx + 56, 60, cx + 40, 4, cx + 6, 0);
        cairo_close_path(cr);
    };
    body_path();
    {
        Pattern p = linear(cx - 55, 0, cx + 55, 0);
        add_stop(p, 0, shade(sand, 0.75));
        add_stop(p, 0.35, shade(sand, 1.1));
        add_stop(p, 0.65, sand);
        add_stop(p, 1, shade(sand, 0.7));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    {
        // Limits the clip to this block. Were it still in force, the outer half of the final
        // outline would be cut away.
        SaveGuard guard(cr);
        cairo_clip(cr);
        Random random(99);
        for (int i = 0; i < 260; ++i) {
            // Four draws per speckle, each in its own statement or call, so their order is fixed
            // and the pattern repeats from run to run.
            const double y = random.uniform(10, 640);
            const double x = cx + random.uniform(-50, 50);
            cairo_arc(cr, x, y, random.uniform(1.0, 3.0), 0, 2 * pi);
            set_colour(cr, dark, random.uniform(0.3, 0.7));
            cairo_fill(cr);
        }
        // Dark saddles across the back.
        for (double y : {300.0, 380.0, 460.0, 540.0, 610.0}) {
            // Full picture width, trimmed by the clip. Each saddle is 22 high and strongest in its
            // middle, at 311 for the first; the last ends at 632, just short of the body's end.
            cairo_rectangle(cr, 0, y, width, 22);
            Pattern p = linear(0, y, 0, y + 22);
            add_stop(p, 0, dark, 0);
            add_stop(p, 0.5, dark, 0.45);
            add_stop(p, 1, dark, 0);
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
        // Head ridges.
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + s * 8, 30);
            cairo_curve_to(cr, cx + s * 20, 80, cx + s * 28, 130, cx + s * 22, 180);
        }
        set_colour(cr, dark, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Stroked after the saddles and speckles so that they do not run over the edge.
    body_path();
    outline(2.2);
    // First and second dorsal fins along the middle of the back.
    for (auto [y0, y1] : {std::pair{175.0, 265.0}, std::pair{285.0, 520.0}}) {
        rounded_rect(cr, cx - 4, y0, 8, y1 - y0, 4);
        set_colour(cr, shade(dark, 1.2));
        cairo_fill_preserve(cr);
        outline(1);
    }
    // Eyes on top of the head, and the wide mouth at the front.
    for (double s : {-1.0, 1.0}) paint_eye(cr, cx + s * 17, 78, 8, hex(0xc8b070));
    // Drawn last, over the outline, because it lies just behind the snout.
    cairo_move_to(cr, cx - 24, 12);
    cairo_curve_to(cr, cx - 10, 4, cx + 10, 4, cx + 24, 12);
    set_colour(cr, hex(0x3a2814), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return surface;
}

}  // namespace

void paint_fish(PictureList& out) {
    // The temporary vector lives until the loop ends, so the references into it stay valid.
    // Pictures join the list in table order, with the flathead after them.
    for (const Species& species : species_table()) {
        add_png(out, species.plan.file, paint_fish_picture(species.plan, species.markings, species.extras));
    }
    add_png(out, "magochi.png", paint_magochi());
}

}  // namespace kelvara::art
