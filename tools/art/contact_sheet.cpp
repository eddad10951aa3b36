/*
 * Builds one tall image in two parts: rows of mock game frames, then a grid of thumbnails. Every
 * compose function looks pictures up by path and lays them on a new 800 by 750 surface through
 * place, later calls covering earlier ones. A picture that is not in the list is left out of its
 * frame without an error. write_contact_sheet shrinks the finished frames onto the sheet, one row
 * per language, then walks the whole list for the grid and writes the PNG. The picture list is
 * only read, and the frames share no other state.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

// One page with every picture, labelled with its file name and size, so a person can judge the set
// at a glance. At the top, frames put together the way the game draws them, to see that the pieces
// fit: the rod on the scene with the reel, hand, line and status display, a night frame with a fish
// hanging from a bent rod, the catch screen, the cooler view and the fish book open at a page; one
// row of them per language, each with that language's pictures with words.

namespace kelvara::art {

namespace {

// The grid is 10 cells of 200 wide, so 2000 pixels between the margins. Each cell is 220 high: 180
// for the thumbnail and 40 for its two lines of text.
constexpr int columns = 10;
constexpr int cell_w = 200;
constexpr int cell_h = 220;
constexpr int thumb = 180;
constexpr int margin = 20;
constexpr double composed_scale = 0.48;

// Linear search that returns the first picture with exactly this path, or null. The pointer refers
// to the surface inside the list, so it holds only while the list is left unchanged. Callers pass
// null on to place, which skips it, or test it first when they need the picture's size.
const Surface* find(const PictureList& pictures, const std::string& path) {
    for (const Picture& p : pictures) {
        if (p.path == path) return &p.surface;
    }
    return nullptr;
}

// A picture with words, in the language of the frame.
const Surface* find(const PictureList& pictures, Language language, const std::string& name) {
    // The folder already ends in a slash, so English "suishin.png" becomes "res/en/suishin.png"
    // and the Japanese one "res/suishin.png".
    return find(pictures, picture_folder(language) + name);
}

// A backdrop of 10 pixel squares that lets transparent parts of a thumbnail show. The clip trims
// squares that would stick out when w or h is not a multiple of 10.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    SaveGuard guard(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j) {
        for (int i = 0; i * 10 < w; ++i) {
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            set_colour(cr, (i + j) % 2 ? hex(0x9aa4ae) : hex(0x7f8a96));
            cairo_fill(cr);
        }
    }
}

// Draws a picture the way the game's kit does: picture point (cx, cy) on (x, y), turned about it.
void place(cairo_t* cr, const Surface* picture, double x, double y, double cx, double cy, double scale, double angle) {
    if (picture == nullptr) return;
    SaveGuard guard(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // The offset is applied inside the scaled and turned frame, so cx and cy are in the picture's
    // own pixels whatever the scale. Translating first, then rotating, then scaling is what keeps
    // that point fixed on (x, y).
    cairo_set_source_surface(cr, picture->get(), -cx, -cy);
    cairo_paint(cr);
}

// How far the rod's tip lies to the left of, and above, the pivot at picture point (502, 273) that
// the compose functions pass to place.
struct TipOffset {
    int run, rise;
};
// Indexed by the number in the rod picture's name, 0 to 15, with no range check. Entry 0 puts the
// tip of rod0.png at picture point (502 - 375, 273 - 270) = (127, 3). A repainted rod needs its
// entry changed too, or the line will start away from the tip.
constexpr TipOffset tips[] = {{375, 270}, {390, 256}, {402, 238}, {412, 221}, {419, 201}, {424, 180},
                              {426, 161}, {425, 140}, {421, 119}, {414, 100}, {403, 82},  {392, 66},
                              {379, 51},  {366, 36},  {350, 24},  {332, 13}};

// Tip of a rod picture on the screen, as the game works it out for the line.
std::pair<int, int> rod_tip(int picture, int rod_x, int rod_y, double rod_angle) {
    // Held as doubles so that rise / run below is not an integer division, which would give 0 for
    // 270 / 375.
    const double run = tips[picture].run;
    const double rise = tips[picture].rise;
    const double r = std::sqrt(run * run + rise * rise);
    const double phi = std::atan(rise / run);
    // The rod turns by a quarter of its angle. The callers pass the same angle / 4 to place for
    // the rod, reel and hand, so the computed tip and the drawn one agree.
    const double theta = rod_angle / 4;
    // Each offset is cut to a whole number before it is subtracted. For picture 0 at (860, 330)
    // and angle -0.6, theta is -0.15 and the offsets are about 411.1 and 210.9, so the tip is
    // (449, 120).
    return {rod_x - static_cast<int>(r * std::cos(phi + theta)), rod_y - static_cast<int>(r * std::sin(phi + theta))};
}

void line(cairo_t* cr, int x1, int y1, int x2, int y2) {
    // Cairo centres a stroke on its path. The half pixel makes a vertical line one pixel wide fill
    // a single column instead of smearing over two.
    cairo_move_to(cr, x1 + 0.5, y1);
    cairo_line_to(cr, x2 + 0.5, y2);
    cairo_set_source_rgb(cr, 228 / 255.0, 228 / 255.0, 228 / 255.0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void digits(cairo_t* cr, const PictureList& pictures, double x, double y, int cell) {
    const Surface* strip = find(pictures, "res/number.bmp");
    if (strip == nullptr) return;
    SaveGuard guard(cr);
    cairo_rectangle(cr, x, y, 20, 40);
    cairo_clip(cr);
    // Slides the strip left so that the wanted cell lies under the 20 by 40 clip: cell 10 starts
    // 200 pixels into the strip. Without the clip the neighbouring cells would show as well.
    cairo_set_source_surface(cr, strip->get(), x - cell * 20, y);
    cairo_paint(cr);
}

Surface compose_day(const PictureList& pictures, Language language) {
    Surface frame = new_surface(800, 750);
    Context context = new_context(frame);
    cairo_t* cr = context.get();
    place(cr, find(pictures, "background/sea.jpg"), 0, 0, 0, 0, 1, 0);
    const int rod_x = 860;
    const int rod_y = 330;
    const double angle = -0.6;
    // The tip is worked out first because the line and the things in the water take their x from
    // it.
    const auto [tx, ty] = rod_tip(0, rod_x, rod_y, angle);
    place(cr, find(pictures, "res/chinu3.png"), tx - 5, 560, 0, 0, 1, 0);
    place(cr, find(pictures, "res/5B.png"), tx - 5, 560, 0, 0, 1, 0);
    place(cr, find(pictures, "res/aoisome.png"), tx - 5, 560, 0, 0, 1, 0);
    place(cr, find(pictures, "res/rod0.png"), rod_x, rod_y, 502, 273, 1, angle / 4);
    line(cr, tx, ty, tx, 560);
    // Painted after the line, so the reel and the hand cover it where they overlap.
    place(cr, find(pictures, "res/reel1.png"), rod_x, rod_y, 502, 273, 1, angle / 4);
    place(cr, find(pictures, "res/lefthand1.png"), rod_x, rod_y, 502, 273, 1, angle / 4);
    place(cr, find(pictures, language, "suishin.png"), 15, 20, 0, 0, 1, 0);
    place(cr, find(pictures, language, "omoriichi.png"), 15, 65, 0, 0, 1, 0);
    digits(cr, pictures, 100, 20, 10);
    digits(cr, pictures, 120, 20, 4);
    digits(cr, pictures, 155, 20, 0);
    digits(cr, pictures, 100, 65, 11);
    digits(cr, pictures, 120, 65, 0);
    digits(cr, pictures, 155, 65, 8);
    place(cr, find(pictures, language, "blue_on.png"), 35, 110, 0, 0, 1, 0);
    return frame;
}

Surface compose_night(const PictureList& pictures, Language language) {
    Surface frame = new_surface(800, 750);
    Context context = new_context(frame);
    cairo_t* cr = context.get();
    place(cr, find(pictures, "background/fishing_port.bmp"), 0, 0, 0, 0, 1, 0);
    // The translucent night overlay goes on before the rod, line and fish, so it darkens only the
    // scene behind them.
    place(cr, find(pictures, "res/midnight_lighton.png"), 0, 0, 0, 0, 1, 0);
    const int rod_x = 830;
    const int rod_y = 300;
    const double angle = 1.0;
    // Must match the number in rod10.png below, since it picks the tip offset. Here the tip comes
    // out at (460, 121).
    const int picture = 10;
    const auto [tx, ty] = rod_tip(picture, rod_x, rod_y, angle);
    const int fish_y = 560;
    place(cr, find(pictures, "res/rod10.png"), rod_x, rod_y, 502, 273, 1, angle / 4);
    line(cr, tx, ty, tx, fish_y);
    place(cr, find(pictures, "res/reel2.png"), rod_x, rod_y, 502, 273, 1, angle / 4);
    place(cr, find(pictures, "res/lefthand2.png"), rod_x, rod_y, 502, 273, 1, angle / 4);
    // A 30 cm red sea bream hanging by its mouth.
    const double length = 30 * 350 / 100;
    // The fish hangs from a point 88 pixels along its top edge, and turning about that point keeps
    // it on the end of the line. 30 cm gives a length of 105 pixels, and 105 / 750 is a scale of
    // 0.14.
    place(cr, find(pictures, "res/madai.png"), tx, fish_y, static_cast<int>(276 * 0.32), 0, length / 750.0, 0.3);
    place(cr, find(pictures, "res/wave3.png"), tx - 76, 700 - 85, 0, 0, 1, 0);
    place(cr, find(pictures, language, "LandingChance.png"), 30, 120, 0, 0, 1, 0);
    place(cr, find(pictures, language, "landing_method.png"), 225, 35, 0, 0, 1, 0);
    place(cr, find(pictures, language, "suishin.png"), 15, 20, 0, 0, 1, 0);
    place(cr, find(pictures, language, "omoriichi.png"), 15, 65, 0, 0, 1, 0);
    return frame;
}

Surface compose_catch(const PictureList& pictures, Language language) {
    Surface frame = new_surface(800, 750);
    Context context = new_context(frame);
    cairo_t* cr = context.get();
    // The backdrop picture starts 150 pixels down, so this black is what lies behind the top of
    // the frame.
    set_colour(cr, hex(0x000000));
    cairo_paint(cr);
    place(cr, find(pictures, "res/concrete_back.png"), 0, 150, 0, 0, 1, 0);
    const Surface* fish = find(pictures, "res/kurodai.png");
    if (fish != nullptr) {
        // 38 cm comes to 570 pixels. The picture stands upright, so its height is the fish's
        // length; the scale divides by it, and the quarter turn to the left lays the fish along
        // the screen.
        const double len = 38 * 750 / 50;
        place(cr, fish, 400, 341, surface_width(*fish) / 2.0, surface_height(*fish) / 2.0, len / surface_height(*fish),
              -std::numbers::pi / 2);
    }
    place(cr, find(pictures, language, "Congratulation.png"), 25, 10, 0, 0, 1, 0);
    place(cr, find(pictures, language, "restart_method.png"), 625, 580, 0, 0, 1, 0);
    place(cr, find(pictures, language, "result_method.png"), 625, 650, 0, 0, 1, 0);
    // The game prints the catch's name and length itself; the Japanese frame shows them.
    if (language == Language::japanese) {
        draw_text(cr, 100, 580, "クロダイ", {.face = "IPAMincho", .size = 32, .weight = 700});
        draw_text(cr, 330, 580, "38 cm", {.face = "IPAGothic", .size = 32, .weight = 600});
    }
    return frame;
}

Surface compose_cooler(const PictureList& pictures, Language language) {
    Surface frame = new_surface(800, 750);
    Context context = new_context(frame);
    cairo_t* cr = context.get();
    place(cr, find(pictures, "res/concrete_back.png"), 0, 0, 0, 0, 1, 0);
    place(cr, find(pictures, "res/cooler.png"), 0, 0, 0, 0, 1, 0);
    struct Laid {
        const char* path;
        int size_cm, x, y;
        double angle;
    };
    // The angles are a quarter turn and three quarter turns about the picture's top left corner.
    // After 1.5708 the fish stretches left and down from its point; after 4.7124 it stretches
    // right and up.
    const Laid laid[] = {{"res/mebaru.png", 22, 300, 0, 1.5708},   {"res/maaji.png", 20, 530, 20, 1.5708},
                         {"res/kasago.png", 18, 560, 80, 1.5708},  {"res/fugu.png", 15, 560, 185, 1.5708},
                         {"res/kurodai.png", 40, 5, 240, 4.7124}};
    for (const Laid& l : laid) {
        const Surface* fish = find(pictures, l.path);
        if (fish == nullptr) continue;
        // 55 cm would span 560 pixels, so the 22 cm fish is 224 long. Placed at x = 420, it
        // reaches left to 196.
        const double len = 560.0 * l.size_cm / 55;
        place(cr, fish, 120 + l.x, 60 + l.y, 0, 0, len / surface_height(*fish), l.angle);
    }
    place(cr, find(pictures, language, "book_method.png"), 625, 580, 0, 0, 1, 0);
    place(cr, find(pictures, language, "restart_method.png"), 625, 650, 0, 0, 1, 0);
    return frame;
}

// The fish book open at two pages, each fish lying in the box the game fits it to: a catch caught on
// the left and one not yet caught on the right, its silhouette; below the book, the arrows and the
// way back where the game puts them.
Surface compose_book(const PictureList& pictures, Language language) {
    Surface frame = new_surface(800, 750);
    Context context = new_context(frame);
    cairo_t* cr = context.get();
    place(cr, find(pictures, "res/book.png"), 0, 0, 0, 0, 1, 0);
    struct Page {
        const char* path;
        double centre_x;
    };
    for (const Page& page : {Page{"res/kurodai.png", 218}, Page{"res/book_shadow_madai.png", 582}}) {
        const Surface* fish = find(pictures, page.path);
        if (fish == nullptr) continue;
        const double w = surface_width(*fish);
        const double h = surface_height(*fish);
        // After the quarter turn the picture's height runs across the page, so 300 limits h and
        // 210 limits w. Taking the smaller ratio keeps the proportions: a picture of 250 by 750
        // gets min(0.4, 0.84) = 0.4.
        place(cr, fish, page.centre_x, 250, w / 2, h / 2, std::min(300 / h, 210 / w), -std::numbers::pi / 2);
    }
    if (language == Language::japanese) {
        const TextStyle name{
            .face = "IPAMincho", .size = 30, .weight = 700, .fill = hex(0x2a2a30), .align = 0.5};
        draw_text(cr, 218, 90, "クロダイ", name);
        draw_text(cr, 582, 90, "？？？", name);
    }
    place(cr, find(pictures, "res/book_prev.png"), 40, 690, 0, 0, 1, 0);
    place(cr, find(pictures, "res/book_next.png"), 696, 690, 0, 0, 1, 0);
    place(cr, find(pictures, language, "book_back_method.png"), 316, 686, 0, 0, 1, 0);
    return frame;
}

}  // namespace

bool write_contact_sheet(const PictureList& pictures, const std::string& path) {
    // Rounds up, so a part-filled last row is counted: 21 pictures need 3 rows, 20 need 2, and an
    // empty list needs none.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int composed_w = static_cast<int>(800 * composed_scale);
    const int composed_h = static_cast<int>(750 * composed_scale);
    // A frame is 384 by 360 on the sheet, and the extra 40 pixels hold its label and a gap before
    // the next row.
    const int composed_row = composed_h + 40;
    // The grid starts below the title band and one frame row per language, at 60 + 2 * 400 = 860
    // for two languages.
    const int top = 60 + static_cast<int>(all_languages.size()) * composed_row;
    const int sheet_w = margin * 2 + columns * cell_w;
    const int sheet_h = top + rows * cell_h + margin;
    Surface sheet = new_surface(sheet_w, sheet_h);
    Context context = new_context(sheet);
    cairo_t* cr = context.get();
    set_colour(cr, hex(0x2b3440));
    cairo_paint(cr);
    draw_text(cr, margin, 14, "Kelvara — every picture the game loads",
              {.face = "IPAGothic", .size = 28, .weight = 700, .fill = hex(0xf0f4f8)});

    const char* composed_labels[] = {"day frame: sea.jpg, rod0 at -0.6", "night, lamp: rod10 at +1.0, madai 30 cm",
                                     "catch screen", "cooler view", "fish book"};
    // Looked up by index_of, so the order must follow the languages' order. The assertion below
    // catches a wrong count but not a wrong order.
    const char* language_names[] = {"", " (English)"};
    static_assert(std::size(language_names) == all_languages.size());
    for (Language language : all_languages) {
        const Surface composed[] = {compose_day(pictures, language), compose_night(pictures, language),
                                    compose_catch(pictures, language), compose_cooler(pictures, language),
                                    compose_book(pictures, language)};
        static_assert(std::size(composed) == std::size(composed_labels));
        const double y = 60 + static_cast<double>(index_of(language)) * composed_row;
        for (std::size_t i = 0; i < std::size(composed); ++i) {
            // Five frames of 384 with four gaps of 20 come to 2000 pixels, exactly the width of
            // the grid. A sixth would run off the sheet unless composed_scale or the columns
            // change.
            const double x = margin + static_cast<double>(i) * (composed_w + 20);
            place(cr, &composed[i], x, y, 0, 0, composed_scale, 0);
            const std::string label = std::string(composed_labels[i]) + language_names[index_of(language)];
            draw_text(cr, x, y + composed_h + 6, label, {.face = "IPAGothic", .size = 16, .fill = hex(0xd8e0e8)});
        }
    }

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const double x = margin + col * cell_w;
        const double y = top + row * cell_h;
        const double w = surface_width(picture.surface);
        const double h = surface_height(picture.surface);
        // Small pictures are blown up by whole steps so their pixels can be seen.
        double scale = std::min(thumb / w, thumb / h);
        const bool enlarge = scale > 1;
        // Capped at 8 times: a 20 by 20 picture could grow 9 times but is drawn at 160 pixels. A
        // 100 by 50 one could grow 1.8 times and stays at its own size. Larger pictures keep their
        // fractional scale and shrink to fit.
        if (enlarge) scale = std::min(8.0, std::floor(scale));
        const double tw = w * scale;
        const double th = h * scale;
        const double ox = x + (cell_w - tw) / 2;
        const double oy = y + (thumb - th) / 2;
        checkerboard(cr, x + 10, y, thumb, thumb);
        {
            SaveGuard guard(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture.surface.get(), 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after the
            // source and before the paint. Nearest keeps enlarged pixels sharp, while the good
            // filter smooths shrunken pictures.
            cairo_pattern_set_filter(cairo_get_source(cr), enlarge ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        }
        std::string label = picture.path;
        if (label.rfind("res/", 0) == 0) label.erase(0, 4);
        // 14 is the length of the prefix, and the text up to the next slash becomes the label: a
        // path going on with "48x48/" is shown as "icon 48x48".
        if (label.rfind("icons/hicolor/", 0) == 0) label = "icon " + label.substr(14, label.find('/', 14) - 14);
        draw_text(cr, x + cell_w / 2.0, y + thumb + 2, label,
                  {.face = "IPAGothic", .size = 13, .fill = hex(0xf0f4f8), .align = 0.5});
        draw_text(cr, x + cell_w / 2.0, y + thumb + 18,
                  std::to_string(static_cast<int>(w)) + " × " + std::to_string(static_cast<int>(h)),
                  {.face = "IPAGothic", .size = 11, .fill = hex(0xa8b4c0), .align = 0.5});
    }
    // False when the PNG could not be written; main reports that and counts it as a failure.
    return write_png(sheet, path);
}

}  // namespace kelvara::art
