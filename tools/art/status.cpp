#include "painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

// The status display of the fishing screen: the two depth panels with the digit strip, the hit,
// landing-chance and fish-came-off pictures, the bait lamp and the two help pictures.
//
// Places on the screen (top-left corners) decide the sizes: the depth panels at (15, 20) and
// (15, 65) hold the digits at x 100, 120 and 155; the hit pictures at (30, 120) stay clear of the
// fight seconds at row 220 and of the lamp at (35, 110); the help pictures at (225, 35) stay right
// of the depth readouts. Pictures the game draws without transparency are painted fully opaque.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

// Digit strip: twelve cells of 20 x 40 on black, which the game keys out.
constexpr int digit_w = 20;
constexpr int digit_h = 40;

Surface paint_digits() {
    Surface surface = new_surface(digit_w * 12, digit_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    set_colour(cr, hex(0x000000));
    cairo_paint(cr);
    const TextStyle style{.face = "IPAGothic", .size = 34, .weight = 700, .fill = hex(0xffe88a),
                          .outline = 1.2, .outline_colour = hex(0xb0501a), .align = 0.5};
    for (int d = 0; d < 10; ++d) {
        const std::string text(1, static_cast<char>('0' + d));
        draw_text(cr, d * digit_w + digit_w / 2.0, 1, text, style);
    }
    // Cell 10 stays blank: a depth that is not negative needs no sign. Cell 11 is the minus.
    rounded_rect(cr, 11 * digit_w + 3, 18, 14, 5, 1.5);
    set_colour(cr, hex(0xb0501a));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xffe88a));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return surface;
}

// A depth panel: label, the black window the digits are drawn into, the decimal point and "m".
constexpr int panel_w = 198;
constexpr int panel_h = 40;
constexpr double window_from = 84;  // screen x 99 less the panel's x 15
constexpr double window_to = 162;

Surface paint_depth_panel(const char* label, Rgb accent) {
    Surface surface = new_surface(panel_w, panel_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    rounded_rect(cr, 0.5, 0.5, panel_w - 1, panel_h - 1, 7);
    {
        Pattern p = linear(0, 0, 0, panel_h);
        add_stop(p, 0, hex(0x2a3a52));
        add_stop(p, 1, hex(0x101a2a));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, accent);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, window_from, 0, window_to - window_from, panel_h);
    set_colour(cr, hex(0x000000));
    cairo_fill(cr);
    draw_text(cr, 43, 8, label,
              {.face = "IPAGothic", .size = 21, .weight = 700, .fill = hex(0xffffff), .outline = 1.5,
               .outline_colour = hex(0x0a1220), .align = 0.5});
    // Decimal point between the units (x 105..125) and the tenths (x 140..160).
    cairo_arc(cr, 132.5, 33, 2.6, 0, 2 * pi);
    set_colour(cr, hex(0xffe88a));
    cairo_fill(cr);
    draw_text(cr, 180, 12, "m", {.face = "IPAGothic", .size = 22, .weight = 700, .fill = hex(0xffffff), .align = 0.5});
    return surface;
}

// Hit-style pictures: 190 x 96, drawn at (30, 120), the content kept below the lamp's corner.
constexpr int hit_w = 190;
constexpr int hit_h = 96;

void burst(cairo_t* cr, double cx, double cy, double r_in, double r_out, int points, Rgb fill, Rgb edge) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = pi * i / points - pi / 2;
        const double r = (i % 2 == 0) ? r_out : r_in;
        cairo_line_to(cr, cx + std::cos(a) * r * 1.45, cy + std::sin(a) * r * 0.62);
    }
    cairo_close_path(cr);
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    set_colour(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

Surface paint_hit() {
    Surface surface = new_surface(hit_w, hit_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    burst(cr, 100, 58, 26, 44, 12, hex(0xffe23a), hex(0xc84a10));
    draw_text(cr, 102, 28, "HIT!",
              {.face = "IPAGothic", .size = 50, .weight = 800, .fill = hex(0xe8201a), .outline = 3,
               .outline_colour = hex(0xffffff), .align = 0.5});
    return surface;
}

Surface paint_landing_chance() {
    Surface surface = new_surface(hit_w, hit_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    rounded_rect(cr, 6, 24, 178, 68, 14);
    {
        Pattern p = linear(0, 24, 0, 92);
        add_stop(p, 0, hex(0x1a8a5a), 0.85);
        add_stop(p, 1, hex(0x0a4a3a), 0.85);
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xb8ffd8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const TextStyle style{.face = "IPAGothic", .size = 27, .weight = 700, .fill = hex(0xfff6a0), .outline = 2.2,
                          .outline_colour = hex(0x0a3020), .align = 0.5};
    draw_text(cr, 95, 28, "取り込み", style);
    draw_text(cr, 95, 58, "チャンス！", style);
    return surface;
}

// The fish came off: the words sag and fade while a small fish swims away.
Surface paint_unhooked(int cell) {
    Surface surface = new_surface(hit_w, hit_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const double fade = 1.0 - 0.16 * cell;
    {
        SaveGuard guard(cr);
        cairo_translate(cr, 95, 44 + cell * 3.0);
        cairo_rotate(cr, 0.03 * cell);
        cairo_push_group(cr);
        draw_text(cr, 0, -20, "バレた…",
                  {.face = "IPAGothic", .size = 38, .weight = 700, .fill = hex(0x9ac8ff), .outline = 2.5,
                   .outline_colour = hex(0x142a4a), .align = 0.5});
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
    }
    // The little fish, a flick of its tail further away each cell.
    const double fx = 30 + cell * 30.0;
    const double fy = 84 - cell * 1.5;
    cairo_move_to(cr, fx + 14, fy);
    cairo_curve_to(cr, fx + 8, fy - 7, fx - 6, fy - 6, fx - 10, fy);
    cairo_curve_to(cr, fx - 6, fy + 6, fx + 8, fy + 7, fx + 14, fy);
    cairo_move_to(cr, fx - 9, fy);
    cairo_line_to(cr, fx - 17, fy - 6 + (cell % 2) * 3);
    cairo_line_to(cr, fx - 17, fy + 6 + (cell % 2) * 3);
    cairo_close_path(cr);
    set_colour(cr, hex(0x9ac8ff), 0.9);
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x142a4a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, fx + 8, fy - 1.5, 1.4, 0, 2 * pi);
    set_colour(cr, hex(0x142a4a));
    cairo_fill(cr);
    return surface;
}

// Bait lamp at (35, 110), drawn opaque: a plate with a round lamp and the word "エサ".
constexpr int lamp_w = 62;
constexpr int lamp_h = 22;

Surface paint_lamp(Rgb glass, bool lit) {
    Surface surface = new_surface(lamp_w, lamp_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_rectangle(cr, 0, 0, lamp_w, lamp_h);
    set_colour(cr, hex(0x1c2430));
    cairo_fill(cr);
    cairo_rectangle(cr, 0.5, 0.5, lamp_w - 1, lamp_h - 1);
    set_colour(cr, hex(0x6a7a8e));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, 12, 11, 7.5, 0, 2 * pi);
    {
        Pattern p = radial(10, 9, 1, 12, 11, 8);
        add_stop(p, 0, lit ? shade(glass, 1.7) : shade(glass, 1.2));
        add_stop(p, 1, lit ? glass : shade(glass, 0.6));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x0a0e14));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    draw_text(cr, 40, 2, "エサ", {.face = "IPAGothic", .size = 15, .weight = 700, .fill = hex(0xf0f4f8), .align = 0.5});
    return surface;
}

// Help pictures: a title and lines in which key names show as key caps.
struct HelpSegment {
    const char* text;
    bool key;
};
struct HelpLine {
    std::initializer_list<HelpSegment> segments;
};

void paint_help_line(cairo_t* cr, double x, double y, const HelpLine& line, double size) {
    const TextStyle text{.face = "IPAGothic", .size = size, .fill = hex(0xf4f6f8)};
    const TextStyle key{.face = "IPAGothic", .size = size * 0.92, .weight = 700, .fill = hex(0x1a2230)};
    for (const HelpSegment& segment : line.segments) {
        if (segment.key) {
            const TextSize s = measure_text(cr, segment.text, key);
            rounded_rect(cr, x, y - 1, s.width + 10, size + 6, 4);
            {
                Pattern p = linear(0, y, 0, y + size + 6);
                add_stop(p, 0, hex(0xffffff));
                add_stop(p, 1, hex(0xc8d0da));
                cairo_set_source(cr, p.get());
            }
            cairo_fill_preserve(cr);
            set_colour(cr, hex(0x5a6a7e));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            draw_text(cr, x + 5, y + 1, segment.text, key);
            x += s.width + 14;
        } else {
            x += draw_text(cr, x, y, segment.text, text).width + 2;
        }
    }
}

Surface paint_help(const char* title, Rgb title_colour, std::initializer_list<HelpLine> lines, int width, int height) {
    Surface surface = new_surface(width, height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_rectangle(cr, 0, 0, width, height);
    {
        Pattern p = linear(0, 0, 0, height);
        add_stop(p, 0, hex(0x243244));
        add_stop(p, 1, hex(0x121c28));
        cairo_set_source(cr, p.get());
    }
    cairo_fill(cr);
    cairo_rectangle(cr, 1.5, 1.5, width - 3, height - 3);
    set_colour(cr, title_colour);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    draw_text(cr, 12, 7, title,
              {.face = "IPAGothic", .size = 19, .weight = 700, .fill = title_colour});
    double y = 36;
    for (const HelpLine& line : lines) {
        paint_help_line(cr, 14, y, line, 15);
        y += 26;
    }
    return surface;
}

}  // namespace

void paint_status(PictureList& out) {
    add_png(out, "suishin.png", paint_depth_panel("水深", hex(0x6ab0e8)));
    add_png(out, "omoriichi.png", paint_depth_panel("オモリ", hex(0xe8b06a)));
    out.push_back(Picture{"res/number.bmp", FileKind::bmp, paint_digits()});
    add_png(out, "Hit.png", paint_hit());
    add_png(out, "LandingChance.png", paint_landing_chance());
    for (int cell = 0; cell < 5; ++cell) {
        add_png(out, "SorryUnhooking!" + std::to_string(cell) + ".png", paint_unhooked(cell));
    }
    add_png(out, "off.png", paint_lamp(hex(0x4a525c), false));
    add_png(out, "blue_on.png", paint_lamp(hex(0x2a8aff), true));
    add_png(out, "red_on.png", paint_lamp(hex(0xff3a2a), true));
    add_png(out, "landing_method.png",
            paint_help("取り込みのしかた", hex(0x8af0b8),
                       {{{{"左Ctrl", true}, {"を押したままリールを巻くと魚が抜き上がる", false}}},
                        {{{"そのまま", false}, {"ホイール", true}, {"を前に回して竿を立てれば取り込み", false}}},
                        {{{"左Ctrl", true}, {"を離すと魚は水面に戻ります", false}}}},
                       400, 116));
    add_png(out, "linebreak_method.png",
            paint_help("根掛かり！", hex(0xffb070),
                       {{{{"ホイール", true}, {"を前に回して竿をあおると外れることも", false}}},
                        {{{"左Ctrl", true}, {"を押しながら竿をあおると糸を切る", false}}},
                        {{{"(ハリ・オモリ・エサはなくなります)", false}}}},
                       400, 116));
}

}  // namespace kelvara::art
