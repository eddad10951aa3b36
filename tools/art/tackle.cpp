#include "painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

// The rig at the end of the line: hooks, split shot and baits. The game draws all three with their
// top-left corner five pixels left of the line's end, so every picture here hangs from (5, 0): the
// split shot sits just under that point, the hook hangs below it on a short leader, and the bait
// hangs where the hook bends. They are drawn to the scene's scale, 3.5 pixels to the centimetre.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double line_x = 5.5;    // centre of the pixel column the line runs down
constexpr double hook_eye_y = 16; // where the leader meets the hook

void outline(cairo_t* cr, Rgb colour, double width) {
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// チヌ鈎 1 to 5: a short shank, a round bend and an inturned point with a barb.
Surface paint_hook(int size) {
    const double shank = 7.0 + 2.2 * size;
    const double bend = 2.6 + 0.7 * size;
    const int width = static_cast<int>(std::ceil(line_x + 2 * bend + 5));
    const int height = static_cast<int>(std::ceil(hook_eye_y + shank + 2 * bend + 4));
    Surface surface = new_surface(width, height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    // Leader.
    cairo_move_to(cr, line_x, 0);
    cairo_line_to(cr, line_x, hook_eye_y);
    set_colour(cr, hex(0xe4e4e4), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Hook wire: shank down, round bend, point back up.
    const double bottom = hook_eye_y + shank;
    cairo_move_to(cr, line_x, hook_eye_y);
    cairo_line_to(cr, line_x, bottom);
    cairo_arc_negative(cr, line_x + bend, bottom, bend, pi, 0);
    cairo_line_to(cr, line_x + 2 * bend - 0.6, bottom - shank * 0.45);
    const Rgb wire = hex(0x7a4a1c);
    set_colour(cr, shade(wire, 0.5));
    cairo_set_line_width(cr, 1.2 + 0.2 * size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_colour(cr, hex(0xc89a4a));
    cairo_set_line_width(cr, 0.5 + 0.1 * size);
    cairo_stroke(cr);
    // Barb.
    const double px = line_x + 2 * bend - 0.6;
    const double py = bottom - shank * 0.45;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px - 1.6, py + 2.4 + 0.2 * size);
    outline(cr, shade(wire, 0.6), 1.0);
    // The flattened end of the shank that the leader is tied to.
    cairo_rectangle(cr, line_x - 1.2, hook_eye_y - 0.5, 2.4, 2.5);
    set_colour(cr, shade(wire, 0.7));
    cairo_fill(cr);
    return surface;
}

// ガン玉 B to 6B: a round split shot pinched on the line, bigger with each number.
Surface paint_sinker(int number) {
    const double r = 2.5 + 0.5 * number;
    const int width = static_cast<int>(std::ceil(line_x + r + 2));
    const int height = static_cast<int>(std::ceil(3 + 2 * r + 2));
    Surface surface = new_surface(width, height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_move_to(cr, line_x, 0);
    cairo_line_to(cr, line_x, height);
    set_colour(cr, hex(0xe4e4e4), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    const double cy = 3 + r;
    cairo_arc(cr, line_x, cy, r, 0, 2 * pi);
    Pattern p = radial(line_x - r * 0.4, cy - r * 0.4, r * 0.1, line_x, cy, r);
    add_stop(p, 0, hex(0xd8dde2));
    add_stop(p, 0.5, hex(0x8a9096));
    add_stop(p, 1, hex(0x3c4046));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    outline(cr, hex(0x26292d), 0.8);
    // The slit the line runs through.
    cairo_move_to(cr, line_x - r * 0.8, cy);
    cairo_line_to(cr, line_x + r * 0.8, cy);
    outline(cr, hex(0x2a2d31), 0.7);
    return surface;
}

// Baits hang from the hook's bend; each painter gets a frame whose origin is that point.
constexpr double bait_top = 22;
constexpr int bait_width = 44;
constexpr int bait_height = 80;

using BaitPainter = void (*)(cairo_t*);

void worm(cairo_t* cr, Rgb body, Rgb belly, double length, double thickness, bool legs, std::uint64_t seed) {
    Random random(seed);
    std::vector<std::pair<double, double>> spine;
    for (double t = 0; t <= 1.0001; t += 0.02) {
        const double y = t * length;
        const double x = std::sin(t * pi * 2.2 + 0.3) * 7 * t + 3;
        spine.emplace_back(x, y);
    }
    // Little legs along both sides.
    if (legs) {
        for (std::size_t i = 1; i < spine.size(); ++i) {
            const auto [x, y] = spine[i];
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + side * (thickness * 0.5 + 2), y + random.uniform(-1.0, 1.0));
            }
        }
        set_colour(cr, shade(body, 0.8), 0.8);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, spine[0].first, spine[0].second);
    for (const auto& [x, y] : spine) cairo_line_to(cr, x, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, shade(body, 0.45));
    cairo_set_line_width(cr, thickness + 1.4);
    cairo_stroke_preserve(cr);
    set_colour(cr, body);
    cairo_set_line_width(cr, thickness);
    cairo_stroke_preserve(cr);
    set_colour(cr, belly, 0.8);
    cairo_set_line_width(cr, thickness * 0.35);
    cairo_stroke(cr);
    // Segments.
    for (std::size_t i = 2; i < spine.size(); i += 2) {
        const auto [x, y] = spine[i];
        cairo_move_to(cr, x - thickness * 0.5, y);
        cairo_line_to(cr, x + thickness * 0.5, y);
    }
    set_colour(cr, shade(body, 0.55), 0.7);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void paint_aoisome(cairo_t* cr) { worm(cr, hex(0x7c5a3a), hex(0x5fa06a), 52, 4.0, true, 1); }
void paint_bioesa(cairo_t* cr) { worm(cr, hex(0xd8566a), hex(0xf4a0b0), 44, 4.4, false, 2); }

void crustacean(cairo_t* cr, Rgb body, double length, double width, bool translucent) {
    // A curled shrimp body hanging head down, tail up at the hook.
    const double alpha = translucent ? 0.75 : 1.0;
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        const double y = 2 + t * length * 0.75;
        const double x = 6 + std::sin(t * 1.4) * 6;
        const double r = width * (0.35 + 0.15 * t);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.7);
        cairo_arc(cr, 0, 0, r, 0, 2 * pi);
        cairo_restore(cr);
        set_colour(cr, shade(body, 0.95 + 0.05 * i), alpha);
        cairo_fill_preserve(cr);
        set_colour(cr, shade(body, 0.5), 0.8);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    // Head with eyes, feelers and legs.
    const double hy = 2 + length * 0.75;
    cairo_save(cr);
    cairo_translate(cr, 9, hy + 4);
    cairo_scale(cr, 0.8, 1.2);
    cairo_arc(cr, 0, 0, width * 0.55, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, body, alpha);
    cairo_fill_preserve(cr);
    set_colour(cr, shade(body, 0.5), 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_arc(cr, 12, hy + 8, 1.5, 0, 2 * pi);
    set_colour(cr, hex(0x111111));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 9, hy + 8);
        cairo_curve_to(cr, 14 + i * 4, hy + 16, 8 + i * 6, hy + 24, 16 + i * 7, hy + 30 + i * 4);
    }
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 4 + i * 2, hy - 6 + i * 3);
        cairo_line_to(cr, -1 + i * 2, hy - 2 + i * 3);
    }
    set_colour(cr, shade(body, 0.6), 0.8);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void paint_sujiebi(cairo_t* cr) {
    crustacean(cr, hex(0xc8d4d0), 34, 8, true);
    // The dark stripes of the grass shrimp.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 2, 4 + i * 5);
        cairo_line_to(cr, 12, 5 + i * 5);
    }
    set_colour(cr, hex(0x3a4a50), 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void paint_okiami(cairo_t* cr) { crustacean(cr, hex(0xf0907a), 20, 6, true); }

void paint_kani(cairo_t* cr) {
    const double cx = 12;
    const double cy = 14;
    // Legs and claws first, then the shell.
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx + side * 4, cy + i * 3 - 2);
            cairo_line_to(cr, cx + side * 11, cy + i * 4 - 5);
            cairo_line_to(cr, cx + side * 13, cy + i * 4 + 1);
        }
    }
    set_colour(cr, hex(0x3e4a2a));
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * 8, cy - 9, 3.2, 0, 2 * pi);
        set_colour(cr, hex(0x8a4a2a));
        cairo_fill_preserve(cr);
        outline(cr, hex(0x2a1a0a), 0.7);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.8);
    cairo_arc(cr, 0, 0, 8, 0, 2 * pi);
    cairo_restore(cr);
    Pattern p = radial(cx - 2, cy - 3, 1, cx, cy, 9);
    add_stop(p, 0, hex(0x8a8a4a));
    add_stop(p, 1, hex(0x3e4a2a));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    outline(cr, hex(0x1e240e), 0.9);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * 3, cy - 6, 1.2, 0, 2 * pi);
        set_colour(cr, hex(0x101010));
        cairo_fill(cr);
    }
}

void paint_kibinago(cairo_t* cr) {
    // A small silver fish hooked through the head, hanging tail down.
    cairo_move_to(cr, 6, 0);
    cairo_curve_to(cr, 11, 4, 11, 30, 7, 48);
    cairo_line_to(cr, 12, 56);
    cairo_line_to(cr, 6, 52);
    cairo_line_to(cr, 0, 56);
    cairo_line_to(cr, 5, 48);
    cairo_curve_to(cr, 1, 30, 1, 4, 6, 0);
    cairo_close_path(cr);
    Pattern p = linear(1, 0, 11, 0);
    add_stop(p, 0, hex(0xe8eef2));
    add_stop(p, 0.5, hex(0xb8c6d0));
    add_stop(p, 1, hex(0x5a7080));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    outline(cr, hex(0x2a3a48), 0.8);
    // The blue-silver band along the side.
    cairo_move_to(cr, 7, 6);
    cairo_curve_to(cr, 8, 20, 8, 34, 6.5, 46);
    set_colour(cr, hex(0x3a8ad0), 0.85);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, 6.5, 5, 1.6, 0, 2 * pi);
    set_colour(cr, hex(0x101418));
    cairo_fill(cr);
}

void paint_karasugai(cairo_t* cr) {
    // Mussel flesh on the hook, with half of its blue-black shell.
    cairo_save(cr);
    cairo_translate(cr, 12, 16);
    cairo_rotate(cr, 0.3);
    cairo_scale(cr, 0.55, 1.0);
    cairo_arc(cr, 0, 0, 16, 0, 2 * pi);
    cairo_restore(cr);
    Pattern p = linear(2, 0, 22, 0);
    add_stop(p, 0, hex(0x2a3446));
    add_stop(p, 0.5, hex(0x4a5a78));
    add_stop(p, 1, hex(0x1a2030));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    outline(cr, hex(0x101420), 1.0);
    cairo_save(cr);
    cairo_translate(cr, 11, 17);
    cairo_rotate(cr, 0.3);
    cairo_scale(cr, 0.4, 0.8);
    cairo_arc(cr, 0, 0, 14, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, hex(0xf0a050));
    cairo_fill_preserve(cr);
    outline(cr, hex(0x9a5a20), 0.8);
}

void paint_funamushi(cairo_t* cr) {
    // A sea slater: a flat oval of plates, legs along the sides, long feelers.
    const double cx = 10;
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 7; ++i) {
            cairo_move_to(cr, cx + side * 4, 6 + i * 3.2);
            cairo_line_to(cr, cx + side * 10, 4 + i * 3.4);
        }
        cairo_move_to(cr, cx + side * 2, 28);
        cairo_curve_to(cr, cx + side * 6, 36, cx + side * 10, 40, cx + side * 14, 44);
    }
    set_colour(cr, hex(0x4a4440));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double y = 4 + i * 3.2;
        const double half = 6.5 - std::abs(i - 3.5) * 0.8;
        rounded_rect(cr, cx - half, y, 2 * half, 3.6, 1.5);
        set_colour(cr, shade(hex(0x6a625a), 0.9 + 0.04 * (i % 2)));
        cairo_fill_preserve(cr);
        outline(cr, hex(0x2a2622), 0.6);
    }
    // Tail spikes at the top, where it is hooked.
    cairo_move_to(cr, cx - 2, 4);
    cairo_line_to(cr, cx - 5, 0);
    cairo_move_to(cr, cx + 2, 4);
    cairo_line_to(cr, cx + 5, 0);
    outline(cr, hex(0x3a3430), 0.8);
}

void paint_dango(cairo_t* cr) {
    // A ball of paste: bran and sand kneaded round the hook.
    cairo_arc(cr, 9, 12, 10, 0, 2 * pi);
    Pattern p = radial(6, 8, 1, 9, 12, 11);
    add_stop(p, 0, hex(0xcaa878));
    add_stop(p, 1, hex(0x7a5a34));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    outline(cr, hex(0x4a3418), 0.8);
    Random random(13);
    for (int i = 0; i < 30; ++i) {
        const double a = random.uniform(0, 2 * pi);
        const double r = std::sqrt(random.uniform(0, 1)) * 8;
        cairo_arc(cr, 9 + std::cos(a) * r, 12 + std::sin(a) * r, 0.6, 0, 2 * pi);
        set_colour(cr, random.below(2) ? hex(0xf0e0c0) : hex(0x4a3418), 0.8);
        cairo_fill(cr);
    }
}

void soft_lure(cairo_t* cr, Rgb colour) {
    // A grub: a ribbed body and a curly tail, bright and see-through, with glitter.
    for (int i = 0; i < 9; ++i) {
        const double y = 2 + i * 3.2;
        cairo_save(cr);
        cairo_translate(cr, 6, y);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, 4.4 - i * 0.1, 0, 2 * pi);
        cairo_restore(cr);
        set_colour(cr, colour, 0.85);
        cairo_fill_preserve(cr);
        set_colour(cr, shade(colour, 0.55), 0.9);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 6, 42, 22, 40, 20, 30);
    cairo_curve_to(cr, 18, 22, 8, 30, 16, 42);
    set_colour(cr, shade(colour, 0.55));
    cairo_set_line_width(cr, 5.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_colour(cr, colour, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Random random(8);
    for (int i = 0; i < 12; ++i) {
        cairo_arc(cr, random.uniform(3, 9), random.uniform(2, 28), 0.5, 0, 2 * pi);
        set_colour(cr, hex(0xffffff), 0.9);
        cairo_fill(cr);
    }
}

void paint_softlure_green(cairo_t* cr) { soft_lure(cr, hex(0x7cff3a)); }
void paint_softlure_orange(cairo_t* cr) { soft_lure(cr, hex(0xff8a1a)); }

struct Bait {
    const char* file;
    BaitPainter paint;
};
constexpr std::array<Bait, 11> baits{{
    {"aoisome.png", paint_aoisome},
    {"kani.png", paint_kani},
    {"sujiebi.png", paint_sujiebi},
    {"okiami.png", paint_okiami},
    {"kibinago.png", paint_kibinago},
    {"karasugai.png", paint_karasugai},
    {"funamushi.png", paint_funamushi},
    {"dango.png", paint_dango},
    {"bioesa.png", paint_bioesa},
    {"softlure_green.png", paint_softlure_green},
    {"softlure_orange.png", paint_softlure_orange},
}};

Surface paint_bait(const Bait& bait) {
    Surface surface = new_surface(bait_width, bait_height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_translate(cr, 2, bait_top);
    bait.paint(cr);
    return surface;
}

constexpr std::array<const char*, 6> sinker_files{"B.png", "2B.png", "3B.png", "4B.png", "5B.png", "6B.png"};

}  // namespace

void paint_tackle(PictureList& out) {
    for (int size = 1; size <= 5; ++size) {
        add_png(out, "chinu" + std::to_string(size) + ".png", paint_hook(size));
    }
    for (std::size_t i = 0; i < sinker_files.size(); ++i) {
        add_png(out, sinker_files[i], paint_sinker(static_cast<int>(i)));
    }
    for (const Bait& bait : baits) add_png(out, bait.file, paint_bait(bait));
}

}  // namespace kelvara::art
