#include "painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

// Pictures of the catch screen and the cooler view: the concrete of the harbour wall the catch lies
// on, the open cooler (its inner box, where catches are laid, is 560 x 243 at (120, 60)), the two
// headers and the key hints. The concrete and the key hints are drawn without transparency, so
// they are opaque through and through. The headers and key hints have words, set per language
// from the table at the end in pictures of the same sizes.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

}  // namespace

Surface paint_concrete() {
    Surface surface = new_surface(800, 750);
    fill_pixels(surface, [](int x, int y) {
        const double fx = x;
        const double fy = y;
        // Aggregate: fine grain over broad blotches, with darker damp patches.
        const double grain = value_noise(fx * 0.9, fy * 0.9, 71);
        const double broad = fractal_noise(fx / 90.0, fy / 90.0, 72, 4);
        const double damp = fractal_noise(fx / 220.0, fy / 220.0, 73, 3);
        double tone = 0.56 + (broad - 0.5) * 0.22 + (grain - 0.5) * 0.12;
        tone -= std::max(0.0, damp - 0.58) * 0.6;
        // Expansion joints every 250 pixels, a little worn.
        const double joint_x = std::abs(std::fmod(fx + 70, 250.0) - 125.0);
        const double joint_y = std::abs(std::fmod(fy + 40, 250.0) - 125.0);
        if (joint_x > 123.0 || joint_y > 123.0) tone *= 0.62;
        Rgb c = mix(hex(0x8e8a80), hex(0xcfcbc0), std::clamp((tone - 0.3) * 1.6, 0.0, 1.0));
        // Pebbles showing through.
        const double pebble = value_noise(fx * 0.25, fy * 0.25, 74);
        if (pebble > 0.82) c = mix(c, hex(0x6a6660), (pebble - 0.82) * 3.0);
        return Pixel{c, 1.0};
    });
    // A few hairline cracks.
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    Random random(75);
    for (int i = 0; i < 7; ++i) {
        double x = random.uniform(0, 800);
        double y = random.uniform(0, 750);
        cairo_move_to(cr, x, y);
        double a = random.uniform(0, 2 * pi);
        for (int k = 0; k < 24; ++k) {
            a += random.uniform(-0.6, 0.6);
            x += std::cos(a) * 6;
            y += std::sin(a) * 6;
            cairo_line_to(cr, x, y);
        }
        set_colour(cr, hex(0x4e4a44), 0.55);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    return surface;
}

namespace {

// The open cooler seen from above: thick insulated walls, a blue rim, handles, and ice melting on
// the floor of the inner box.
constexpr double box_x = 120;
constexpr double box_y = 60;
constexpr double box_w = 560;
constexpr double box_h = 243;

Surface paint_cooler() {
    Surface surface = new_surface(800, 750);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    // Shadow on the concrete.
    rounded_rect(cr, 84, 30, 648, 326, 26);
    set_colour(cr, hex(0x000000), 0.3);
    cairo_fill(cr);
    // Handles on both ends.
    for (double x : {52.0, 712.0}) {
        rounded_rect(cr, x, 140, 36, 84, 10);
        set_colour(cr, hex(0x2a62b8));
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x143260));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        rounded_rect(cr, x + 10, 156, 16, 52, 6);
        set_colour(cr, hex(0x000000), 0.35);
        cairo_fill(cr);
    }
    // Outer shell.
    rounded_rect(cr, 78, 18, 644, 322, 24);
    {
        Pattern p = linear(0, 18, 0, 340);
        add_stop(p, 0, hex(0x3a7ad8));
        add_stop(p, 1, hex(0x1e4e9a));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x10264c));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // White insulated walls.
    rounded_rect(cr, 92, 32, 616, 294, 18);
    {
        Pattern p = linear(0, 32, 0, 326);
        add_stop(p, 0, hex(0xf6f8fa));
        add_stop(p, 1, hex(0xd4dce4));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x8a9aac));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Inner walls slope down to the floor.
    const double fx0 = box_x;
    const double fy0 = box_y;
    const double fx1 = box_x + box_w;
    const double fy1 = box_y + box_h;
    const double walls[][8] = {
        {100, 40, 700, 40, fx1, fy0, fx0, fy0},      // far wall
        {700, 40, 700, 318, fx1, fy1, fx1, fy0},     // right wall
        {100, 318, 700, 318, fx1, fy1, fx0, fy1},    // near wall
        {100, 40, 100, 318, fx0, fy1, fx0, fy0},     // left wall
    };
    const double tones[] = {0.78, 0.86, 0.95, 0.86};
    for (int i = 0; i < 4; ++i) {
        const auto& w = walls[i];
        cairo_move_to(cr, w[0], w[1]);
        cairo_line_to(cr, w[2], w[3]);
        cairo_line_to(cr, w[4], w[5]);
        cairo_line_to(cr, w[6], w[7]);
        cairo_close_path(cr);
        set_colour(cr, shade(hex(0xe4ecf2), tones[i]));
        cairo_fill(cr);
    }
    // Floor: cold pale blue with melt water and a few ice cubes.
    cairo_rectangle(cr, fx0, fy0, box_w, box_h);
    {
        Pattern p = linear(fx0, fy0, fx1, fy1);
        add_stop(p, 0, hex(0xcfe6f2));
        add_stop(p, 1, hex(0xa8cde2));
        cairo_set_source(cr, p.get());
    }
    cairo_fill(cr);
    Random random(9);
    for (int i = 0; i < 28; ++i) {
        const double x = fx0 + random.uniform(10, box_w - 30);
        const double y = fy0 + random.uniform(10, box_h - 30);
        const double s = random.uniform(10, 20);
        SaveGuard guard(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.uniform(0, pi));
        rounded_rect(cr, -s / 2, -s / 2, s, s, 3);
        set_colour(cr, hex(0xffffff), 0.55);
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x8ab4cc), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, fx0 + random.uniform(30, box_w - 30), fy0 + random.uniform(20, box_h - 20));
        cairo_scale(cr, 3.0, 1.0);
        cairo_arc(cr, 0, 0, random.uniform(6, 14), 0, 2 * pi);
        cairo_restore(cr);
        set_colour(cr, hex(0xffffff), 0.18);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, fx0, fy0, box_w, box_h);
    set_colour(cr, hex(0x7a9ab0), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Drain plug in the near wall and the maker's plate on the front.
    cairo_arc(cr, 640, 312, 6, 0, 2 * pi);
    set_colour(cr, hex(0xd83a2a));
    cairo_fill(cr);
    rounded_rect(cr, 330, 326, 140, 12, 4);
    set_colour(cr, hex(0xf4f6f8));
    cairo_fill(cr);
    draw_text(cr, 400, 326, "KELVARA  COOL 35L",
              {.face = "IPAGothic", .size = 10, .weight = 700, .fill = hex(0x1e4e9a), .align = 0.5});
    return surface;
}

// The header over the catch, its words centred at x 375: over a fish in gold among sparkles, over
// junk in grey, ending left of the drop of sweat at x 676.
constexpr double heading_x = 375;

Surface paint_congratulation(bool junk, const Words& heading) {
    Surface surface = new_surface(750, 130);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    if (!junk) {
        // Gold lettering in a brush-like face, with sparkles.
        Random random(17);
        for (int i = 0; i < 22; ++i) {
            const double x = random.uniform(20, 730);
            const double y = random.uniform(10, 120);
            const double r = random.uniform(3, 9);
            cairo_move_to(cr, x - r, y);
            cairo_line_to(cr, x, y - r * 0.25);
            cairo_line_to(cr, x + r, y);
            cairo_line_to(cr, x, y + r * 0.25);
            cairo_close_path(cr);
            cairo_move_to(cr, x, y - r);
            cairo_line_to(cr, x + r * 0.25, y);
            cairo_line_to(cr, x, y + r);
            cairo_line_to(cr, x - r * 0.25, y);
            cairo_close_path(cr);
            set_colour(cr, hex(0xfff4b0), 0.9);
            cairo_fill(cr);
        }
        const TextStyle style{.face = heading.face, .size = heading.size, .weight = 700,
                              .fill = hex(0xffd23a), .outline = 4, .outline_colour = hex(0x6a2a08), .align = 0.5};
        require_room(cr, heading.text, style, 2 * (heading_x - 20));
        draw_text(cr, heading_x, heading.y, heading.text, style);
    } else {
        const TextStyle style{.face = heading.face, .size = heading.size, .weight = 700,
                              .fill = hex(0xb8c8d8), .outline = 3.5, .outline_colour = hex(0x2a3a4a), .align = 0.5};
        require_room(cr, heading.text, style, 2 * (668 - heading_x));
        draw_text(cr, heading_x, heading.y, heading.text, style);
        // A drop of sweat.
        cairo_move_to(cr, 690, 30);
        cairo_curve_to(cr, 700, 50, 710, 62, 700, 72);
        cairo_curve_to(cr, 690, 80, 676, 70, 682, 56);
        cairo_close_path(cr);
        set_colour(cr, hex(0x8ad0ff), 0.9);
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x2a5a8a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return surface;
}

}  // namespace

// Key hints at (625, 580) and (625, 650) of the catch screen and the cooler view.
Surface paint_key_hint(const KeyHint& hint) {
    constexpr int w = 168;
    constexpr int h = 58;
    Surface surface = new_surface(w, h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_rectangle(cr, 0, 0, w, h);
    {
        Pattern p = linear(0, 0, 0, h);
        add_stop(p, 0, hex(0x2a3a50));
        add_stop(p, 1, hex(0x141e2c));
        cairo_set_source(cr, p.get());
    }
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    set_colour(cr, hex(0x8aa8c8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const TextStyle key_style{.face = hint.key.face, .size = hint.key.size, .weight = 700,
                              .fill = hex(0x1a2230), .align = 0.5};
    const TextStyle action_style{.face = hint.action.face, .size = hint.action.size, .weight = 700,
                                 .fill = hex(0xf4f6f8), .align = 0.5};
    require_room(cr, hint.key.text, key_style, w - 2 * 14);
    require_room(cr, hint.action.text, action_style, w - 2 * 8);
    const TextSize size = measure_text(cr, hint.key.text, key_style);
    rounded_rect(cr, w / 2.0 - size.width / 2 - 8, 5, size.width + 16, 22, 4);
    {
        Pattern p = linear(0, 5, 0, 27);
        add_stop(p, 0, hex(0xffffff));
        add_stop(p, 1, hex(0xc8d0da));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x5a6a7e));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    draw_text(cr, w / 2.0, hint.key.y, hint.key.text, key_style);
    draw_text(cr, w / 2.0, hint.action.y, hint.action.text, action_style);
    return surface;
}

namespace {

// The words of the catch screen and the cooler view in each language, and how they are set.
struct RecordWords {
    Words caught, junk;       // the headers over a fish and over junk
    KeyHint restart, result;  // fish on; look in the cooler
};

constexpr std::array<RecordWords, language_count> record_words = {{
    // Japanese, the game's own.
    {.caught = {"釣れました！", mincho, 84, 4},
     .junk = {"残念…ゴミでした", mincho, 70, 14},
     .restart = {{"Space", gothic, 15, 7}, {"釣りを続ける", gothic, 16, 32}},
     .result = {{"左Shift", gothic, 15, 7}, {"クーラーを見る", gothic, 16, 32}}},
    // English.
    {.caught = {"You caught one!", serif, 84, 9},
     .junk = {"Too bad… it’s junk", serif, 66, 14},
     .restart = {{"Space", sans, 15, 7}, {"Keep fishing", sans_condensed, 16, 32}},
     .result = {{"Left Shift", sans, 15, 7}, {"Look in the cooler", sans_condensed, 16, 32}}},
}};
static_assert(record_words.size() == all_languages.size());

}  // namespace

void paint_records(PictureList& out, Language language) {
    const RecordWords& words = record_words[index_of(language)];
    if (language == Language::japanese) {
        // The concrete and the cooler have no words: one picture each, in res/.
        add_png(out, "concrete_back.png", paint_concrete());
        add_png(out, "cooler.png", paint_cooler());
    }
    add_png(out, language, "Congratulation.png", paint_congratulation(false, words.caught));
    add_png(out, language, "Congratulation2.png", paint_congratulation(true, words.junk));
    add_png(out, language, "restart_method.png", paint_key_hint(words.restart));
    add_png(out, language, "result_method.png", paint_key_hint(words.result));
}

}  // namespace kelvara::art
