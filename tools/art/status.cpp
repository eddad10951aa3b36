#include "painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/picture_manifest.h"

// The status display of the fishing screen: the two depth panels with the digit strip, the hit,
// landing-chance and fish-came-off pictures, the bait lamp and the two help pictures.
//
// Places on the screen (top-left corners) decide the sizes: the depth panels at (15, 20) and
// (15, 65) hold the digits at x 100, 120 and 155; the hit pictures at (30, 120) stay clear of the
// fight seconds at row 220 and of the lamp at (35, 110); the help pictures at (225, 35) stay right
// of the depth readouts. Pictures the game draws without transparency are painted fully opaque.
//
// The words are set per language from the table at the end; every language gets the same picture
// sizes and the same places for its words, only the type is chosen to fit them.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

// Digit strip: a row of cells on black, which the game keys out, cut as the game cuts it.
constexpr manifest::Cells digit_cells = manifest::digit_strip.cells;
constexpr int digit_w = digit_cells.width;
constexpr int digit_h = digit_cells.height;
static_assert(digit_cells.count == 12 && digit_cells.down == 1,
              "0 to 9, the blank sign and the minus, in a row");

Surface paint_digits() {
    Surface surface = new_surface(digit_w * digit_cells.across, digit_h);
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
constexpr double label_x = 43;
constexpr double label_room = 2 * (window_from - label_x - 3);  // clear of the window and the border

Surface paint_depth_panel(const Words& label, Rgb accent) {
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
    const TextStyle label_style{.face = label.face, .size = label.size, .weight = 700, .fill = hex(0xffffff),
                                .outline = 1.5, .outline_colour = hex(0x0a1220), .align = 0.5};
    require_room(cr, label.text, label_style, label_room);
    draw_text(cr, label_x, label.y, label.text, label_style);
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

// The two lines of the landing chance, centred in the plate that spans x 6..184.
Surface paint_landing_chance(const std::array<Words, 2>& lines) {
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
    for (const Words& line : lines) {
        const TextStyle style{.face = line.face, .size = line.size, .weight = 700, .fill = hex(0xfff6a0),
                              .outline = 2.2, .outline_colour = hex(0x0a3020), .align = 0.5};
        require_room(cr, line.text, style, 178 - 2 * 6);
        draw_text(cr, 95, line.y, line.text, style);
    }
    return surface;
}

// The fish came off: the words sag and fade while a small fish swims away. Their top is given from
// the line they sag along; they keep a margin of the width for the tilt of the last cell.
Surface paint_unhooked(int cell, const Words& words) {
    Surface surface = new_surface(hit_w, hit_h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const double fade = 1.0 - 0.16 * cell;
    {
        SaveGuard guard(cr);
        cairo_translate(cr, 95, 44 + cell * 3.0);
        cairo_rotate(cr, 0.03 * cell);
        cairo_push_group(cr);
        const TextStyle style{.face = words.face, .size = words.size, .weight = 700, .fill = hex(0x9ac8ff),
                              .outline = 2.5, .outline_colour = hex(0x142a4a), .align = 0.5};
        require_room(cr, words.text, style, hit_w - 14);
        draw_text(cr, 0, words.y, words.text, style);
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

// Bait lamp at (35, 110), drawn opaque: a plate with a round lamp and the word "bait", centred at
// x 40 and kept clear of the lamp's rim at x 20.
constexpr int lamp_w = 62;
constexpr int lamp_h = 22;

Surface paint_lamp(Rgb glass, bool lit, const Words& label) {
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
    const TextStyle style{.face = label.face, .size = label.size, .weight = 700, .fill = hex(0xf0f4f8),
                          .align = 0.5};
    require_room(cr, label.text, style, 2 * (40 - 21));
    draw_text(cr, 40, label.y, label.text, style);
    return surface;
}

// Help pictures: a title and three lines in which key names show as key caps. A line is written
// as text with its key names in [brackets].
struct HelpCard {
    Words title;                            // at x 12
    std::string_view face;                  // of the lines and their key caps
    double size;                            // em size of the lines
    std::array<std::string_view, 3> lines;  // top at y 36, 62 and 88
};

struct HelpSegment {
    std::string_view text;
    bool key;
};

std::vector<HelpSegment> help_segments(std::string_view line) {
    std::vector<HelpSegment> segments;
    while (!line.empty()) {
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                throw std::runtime_error("no ] in help line " + std::string(line));
            }
            segments.push_back({line.substr(1, close - 1), true});
            line.remove_prefix(close + 1);
        } else {
            const std::size_t open = std::min(line.find('['), line.size());
            segments.push_back({line.substr(0, open), false});
            line.remove_prefix(open);
        }
    }
    return segments;
}

struct HelpType {
    TextStyle text, key;
};

HelpType help_type(std::string_view face, double size) {
    return {{.face = face, .size = size, .fill = hex(0xf4f6f8)},
            {.face = face, .size = size * 0.92, .weight = 700, .fill = hex(0x1a2230)}};
}

// How far a segment moves the pen: a key cap is 5 pixels of padding each side and a gap of 4, a
// text its width and a gap of 2.
double segment_advance(cairo_t* cr, const HelpSegment& segment, const HelpType& type) {
    if (segment.key) return measure_text(cr, segment.text, type.key).width + 14;
    return measure_text(cr, segment.text, type.text).width + 2;
}

void paint_help_line(cairo_t* cr, double x, double y, const std::vector<HelpSegment>& segments, double size,
                     const HelpType& type) {
    for (const HelpSegment& segment : segments) {
        if (segment.key) {
            const double cap_w = segment_advance(cr, segment, type) - 4;
            rounded_rect(cr, x, y - 1, cap_w, size + 6, 4);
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
            draw_text(cr, x + 5, y + 1, segment.text, type.key);
        } else {
            draw_text(cr, x, y, segment.text, type.text);
        }
        x += segment_advance(cr, segment, type);
    }
}

Surface paint_help(const HelpCard& card, Rgb title_colour, int width, int height) {
    constexpr double title_x = 12;
    constexpr double line_x = 14;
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
    const TextStyle title{.face = card.title.face, .size = card.title.size, .weight = 700,
                          .fill = title_colour};
    require_room(cr, card.title.text, title, width - 2 * title_x);
    draw_text(cr, title_x, card.title.y, card.title.text, title);
    const HelpType type = help_type(card.face, card.size);
    double y = 36;
    for (std::string_view line : card.lines) {
        const std::vector<HelpSegment> segments = help_segments(line);
        double advance = 0;
        for (const HelpSegment& segment : segments) advance += segment_advance(cr, segment, type);
        // A line may run as close to the right border as the title sits to the left one.
        require_room(line, advance, width - line_x - title_x);
        paint_help_line(cr, line_x, y, segments, card.size, type);
        y += 26;
    }
    return surface;
}

// The words of the status pictures in each language, and how they are set. English is set in
// DejaVu Sans, in its condensed cut where the English words need more room than the Japanese.
struct StatusWords {
    Words depth, sinker;           // depth panel labels, centred at x 43
    Words bait;                    // the lamp's label, centred at x 40
    std::array<Words, 2> landing;  // the landing chance, two lines centred at x 95
    Words got_away;                // top relative to the line the words sag along
    HelpCard landing_help, snag_help;
};

constexpr std::array<StatusWords, language_count> status_words = {{
    // Japanese, the game's own.
    {.depth = {"水深", gothic, 21, 8},
     .sinker = {"オモリ", gothic, 21, 8},
     .bait = {"エサ", gothic, 15, 2},
     .landing = {{{"取り込み", gothic, 27, 28}, {"チャンス！", gothic, 27, 58}}},
     .got_away = {"バレた…", gothic, 38, -20},
     .landing_help = {{"取り込みのしかた", gothic, 19, 7},
                      gothic,
                      15,
                      {"[左Ctrl]を押したままリールを巻くと魚が抜き上がる",
                       "そのまま[ホイール]を前に回して竿を立てれば取り込み",
                       "[左Ctrl]を離すと魚は水面に戻ります"}},
     .snag_help = {{"根掛かり！", gothic, 19, 7},
                   gothic,
                   15,
                   {"[ホイール]を前に回して竿をあおると外れることも",
                    "[左Ctrl]を押しながら竿をあおると糸を切る",
                    "(ハリ・オモリ・エサはなくなります)"}}},
    // English.
    {.depth = {"Depth", sans_condensed, 21, 8},
     .sinker = {"Sinker", sans_condensed, 21, 8},
     .bait = {"Bait", sans, 15, 3},
     .landing = {{{"Landing", sans, 27, 28}, {"chance!", sans, 27, 58}}},
     .got_away = {"It got away…", sans_condensed, 26, -22},
     .landing_help = {{"How to land the fish", sans, 19, 7},
                      sans_condensed,
                      15,
                      {"Hold [Left Ctrl] and reel in to lift the fish out",
                       "Then roll [Wheel] forward to raise the rod and land it",
                       "Release [Left Ctrl] and the fish drops back in"}},
     .snag_help = {{"Snagged on the bottom!", sans, 19, 7},
                   sans_condensed,
                   15,
                   {"Roll [Wheel] forward to jerk the rod: it may come free",
                    "Hold [Left Ctrl] while jerking the rod to cut the line",
                    "(You lose the hook, sinker and bait)"}}},
}};
static_assert(status_words.size() == all_languages.size());

}  // namespace

void paint_status(PictureList& out, Language language) {
    const StatusWords& words = status_words[index_of(language)];
    add_png(out, language, "suishin.png", paint_depth_panel(words.depth, hex(0x6ab0e8)));
    add_png(out, language, "omoriichi.png", paint_depth_panel(words.sinker, hex(0xe8b06a)));
    if (language == Language::japanese) {
        // Digits and "HIT!" read the same in every language: one picture each, in res/.
        out.push_back(Picture{manifest::as_path(manifest::digit_strip.file), FileKind::bmp, paint_digits()});
        add_png(out, "Hit.png", paint_hit());
    }
    add_png(out, language, "LandingChance.png", paint_landing_chance(words.landing));
    for (int cell = 0; cell < 5; ++cell) {
        add_png(out, language, "SorryUnhooking!" + std::to_string(cell) + ".png",
                paint_unhooked(cell, words.got_away));
    }
    add_png(out, language, "off.png", paint_lamp(hex(0x4a525c), false, words.bait));
    add_png(out, language, "blue_on.png", paint_lamp(hex(0x2a8aff), true, words.bait));
    add_png(out, language, "red_on.png", paint_lamp(hex(0xff3a2a), true, words.bait));
    add_png(out, language, "landing_method.png", paint_help(words.landing_help, hex(0x8af0b8), 400, 116));
    add_png(out, language, "linebreak_method.png", paint_help(words.snag_help, hex(0xffb070), 400, 116));
}

}  // namespace kelvara::art
