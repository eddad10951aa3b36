#include "painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/picture_manifest.h"

// The fish book: a field guide lying open on the harbour concrete, the key hints that open and
// close it, the page-turning arrows, and the silhouettes of the catches not yet caught.
//
// The game sets each page's text and pictures on the plain paper, x 52..384 and 416..748 of the
// book, y 42..640, so the paper there is light and even; the spine is at x 400, and the rows from
// 660 down are bare concrete, where the game draws its navigation. The book is opaque through and
// through, like the concrete it lies on.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

constexpr int book_w = 800;
constexpr int book_h = 750;
constexpr double spine_x = 400;
constexpr double navigation_y = 660;  // the concrete's own from here down

// The cover board, and the paper block on it: the top page of each side and the page edges below.
constexpr double cover_x0 = 22, cover_x1 = 778;
constexpr double cover_y0 = 14, cover_y1 = 652;
constexpr double paper_x0 = 38, paper_x1 = 762;  // the top pages' outer edges
constexpr double page_top_outer = 26, page_top_spine = 32;
constexpr double page_bottom_outer = 644, page_bottom_spine = 641;
constexpr int page_edges = 5;  // the pages showing below the top one, each a step further out
constexpr double edge_step = 1.2;

const Rgb paper = hex(0xf4ecd9);
const Rgb cloth = hex(0x2d4b41);  // the cover: a deep sea-green buckram

// How far the pages bow down to the spine: 0 at the outer edge, 1 at the spine.
double toward_spine(double x) {
    return std::clamp(1.0 - std::abs(x - spine_x) / (spine_x - paper_x0), 0.0, 1.0);
}

// The page's top and bottom edges: flat most of the way, dipping into the gutter.
double page_top(double x) {
    const double t = std::pow(toward_spine(x), 6.0);
    return page_top_outer + (page_top_spine - page_top_outer) * t;
}
double page_bottom(double x) {
    const double t = std::pow(toward_spine(x), 6.0);
    return page_bottom_outer + (page_bottom_spine - page_bottom_outer) * t;
}

// One side's top page, `out` pixels further out to the side and down, for the page edges below it.
void page_path(cairo_t* cr, double side, double out) {
    const double outer = spine_x + side * (spine_x - paper_x0 + out);
    cairo_new_path(cr);
    cairo_move_to(cr, spine_x, page_top(spine_x) + out * 0.3);
    for (double t = 0; t <= 1.0001; t += 1.0 / 64) {
        const double x = spine_x + (outer - spine_x) * t;
        cairo_line_to(cr, x, page_top(x) + out * 0.3);
    }
    cairo_line_to(cr, outer, page_bottom(outer) + out);
    for (double t = 1; t >= -0.0001; t -= 1.0 / 64) {
        const double x = spine_x + (outer - spine_x) * t;
        cairo_line_to(cr, x, page_bottom(x) + out);
    }
    cairo_close_path(cr);
}

// A soft shadow of a rounded rectangle: opacity falling off over `soft` pixels either side of its
// edge, from the signed distance to it.
Surface soft_shadow(double x0, double y0, double x1, double y1, double radius, double soft, double opacity) {
    Surface shadow = new_surface(book_w, book_h);
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    const double hx = (x1 - x0) / 2 - radius;
    const double hy = (y1 - y0) / 2 - radius;
    fill_pixels(shadow, [&](int x, int y) {
        const double dx = std::max(std::abs(x + 0.5 - cx) - hx, 0.0);
        const double dy = std::max(std::abs(y + 0.5 - cy) - hy, 0.0);
        const double distance = std::hypot(dx, dy) - radius;
        const double t = std::clamp((distance + soft) / (2 * soft), 0.0, 1.0);
        return Pixel{hex(0x000000), opacity * (1 - t * t * (3 - 2 * t))};
    });
    return shadow;
}

// The buckram of the cover: a fine weave over a faint mottle, worn lighter toward the corners.
Surface cloth_texture() {
    Surface texture = new_surface(book_w, book_h);
    fill_pixels(texture, [](int x, int y) {
        const double weave = ((x % 3 == 0) ? -0.035 : 0.0) + ((y % 3 == 1) ? -0.03 : 0.0);
        const double grain = (value_noise(x * 0.7, y * 0.7, 211) - 0.5) * 0.08;
        const double mottle = (fractal_noise(x / 60.0, y / 60.0, 212, 3) - 0.5) * 0.16;
        const double cx = std::abs(x - 400.0) / 380.0;
        const double cy = std::abs(y - 331.0) / 318.0;
        const double wear = std::pow(std::max(cx, cy), 8.0) * 0.18;
        return Pixel{shade(cloth, 1.0 + weave + grain + mottle + wear), 1.0};
    });
    return texture;
}

// The paper: an even cream with a faint fibre and mottle, the light falling off into the gutter and
// a little toward the outer edges, where the page turns down.
Surface paper_texture() {
    Surface texture = new_surface(book_w, book_h);
    fill_pixels(texture, [](int x, int y) {
        const double fibre = (value_noise(x * 1.3, y * 0.35, 221) - 0.5) * 0.022;
        const double mottle = (fractal_noise(x / 80.0, y / 80.0, 222, 3) - 0.5) * 0.03;
        const double from_spine = std::abs(x + 0.5 - spine_x);
        const double gutter = std::pow(std::clamp(1.0 - from_spine / 30.0, 0.0, 1.0), 2.2) * 0.3 +
                              std::pow(std::clamp(1.0 - from_spine / 110.0, 0.0, 1.0), 2.0) * 0.025;
        const double from_edge = std::min(std::abs(x + 0.5 - paper_x0), std::abs(paper_x1 - x - 0.5));
        const double edge = std::pow(std::clamp(1.0 - from_edge / 12.0, 0.0, 1.0), 2.0) * 0.07;
        // Light from the upper left: the left page a touch brighter than the right.
        const double light = (x < spine_x ? 0.006 : -0.006) - (y - 335.0) / 300.0 * 0.006;
        return Pixel{shade(paper, 1.0 + fibre + mottle - gutter - edge + light), 1.0};
    });
    return texture;
}

void paint_cover(cairo_t* cr) {
    {
        const Surface shadow =
            soft_shadow(cover_x0 + 4, cover_y0 + 5, cover_x1 + 4, cover_y1 + 1, 12, 6, 0.55);
        cairo_set_source_surface(cr, shadow.get(), 0, 0);
        cairo_paint(cr);
    }
    const Surface texture = cloth_texture();
    rounded_rect(cr, cover_x0, cover_y0, cover_x1 - cover_x0, cover_y1 - cover_y0, 10);
    cairo_set_source_surface(cr, texture.get(), 0, 0);
    cairo_fill_preserve(cr);
    set_colour(cr, shade(cloth, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The board's edge catches the light along the top and left.
    rounded_rect(cr, cover_x0 + 2.5, cover_y0 + 2.5, cover_x1 - cover_x0 - 5, cover_y1 - cover_y0 - 5, 8);
    set_colour(cr, shade(cloth, 1.45), 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The hinge: the cloth creases where the boards meet the spine, above and below the pages.
    for (double y : {cover_y0 + 1, page_bottom_spine + 1}) {
        const double h = y < 300 ? page_top_spine - cover_y0 - 1 : cover_y1 - page_bottom_spine - 2;
        Pattern p = linear(spine_x - 14, 0, spine_x + 14, 0);
        add_stop(p, 0, hex(0x000000), 0);
        add_stop(p, 0.4, hex(0x000000), 0.35);
        add_stop(p, 0.5, hex(0xffffff), 0.12);
        add_stop(p, 0.6, hex(0x000000), 0.35);
        add_stop(p, 1, hex(0x000000), 0);
        cairo_set_source(cr, p.get());
        cairo_rectangle(cr, spine_x - 14, y, 28, h);
        cairo_fill(cr);
    }
}

// The headband, the striped silk peeping out at the head of the spine (the ribbon hides the foot's).
void paint_headband(cairo_t* cr) {
    const double y = page_top_spine - 5;
    rounded_rect(cr, spine_x - 7, y, 14, 5, 2);
    set_colour(cr, hex(0xe8dcc0));
    cairo_fill(cr);
    for (double x = spine_x - 6; x < spine_x + 6; x += 3) cairo_rectangle(cr, x, y + 0.5, 1.5, 4);
    set_colour(cr, hex(0x9a2a2a), 0.9);
    cairo_fill(cr);
}

// The index tabs of a field guide, sticking out of the right-hand page edges, one colour a part.
void paint_tabs(cairo_t* cr) {
    const Rgb colours[] = {hex(0x3f7fa8), hex(0x4f9a86), hex(0xd0a24a), hex(0xc9664e), hex(0x7c8a4a)};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        const double y = 84 + static_cast<double>(i) * 96;
        const double x = paper_x1 - 6 + static_cast<double>(i) * 0.8;
        rounded_rect(cr, x, y, 16, 62, 3);
        set_colour(cr, hex(0x000000), 0.25);
        cairo_fill(cr);
        rounded_rect(cr, x - 1, y - 1, 16, 62, 3);
        Pattern p = linear(x, 0, x + 15, 0);
        add_stop(p, 0, shade(colours[i], 0.85));
        add_stop(p, 0.6, shade(colours[i], 1.12));
        add_stop(p, 1, colours[i]);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        set_colour(cr, shade(colours[i], 0.55));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void paint_pages(cairo_t* cr) {
    // The paper block's own shadow on the cover.
    for (double side : {-1.0, 1.0}) {
        page_path(cr, side, page_edges * edge_step + 2.5);
        set_colour(cr, hex(0x000000), 0.28);
        cairo_fill(cr);
    }
    paint_tabs(cr);
    // The page edges, each sheet a step out from the one above it, fading into shadow.
    for (int k = page_edges; k >= 1; --k) {
        for (double side : {-1.0, 1.0}) {
            page_path(cr, side, k * edge_step);
            set_colour(cr, shade(paper, (k % 2 ? 0.93 : 0.88) - 0.03 * k));
            cairo_fill_preserve(cr);
            set_colour(cr, shade(paper, 0.55), 0.55);
            cairo_set_line_width(cr, 0.5);
            cairo_stroke(cr);
        }
    }
    const Surface texture = paper_texture();
    for (double side : {-1.0, 1.0}) {
        page_path(cr, side, 0);
        cairo_set_source_surface(cr, texture.get(), 0, 0);
        cairo_fill_preserve(cr);
        set_colour(cr, shade(paper, 0.68), 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // Where the pages meet, sewn into the spine.
    cairo_move_to(cr, spine_x, page_top_spine);
    cairo_line_to(cr, spine_x, page_bottom_spine);
    set_colour(cr, shade(paper, 0.42), 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A printed rule under each page's head, just clear of the plain paper.
    for (const auto& [x0, x1] : {std::pair{52.0, 384.0}, std::pair{416.0, 748.0}}) {
        cairo_move_to(cr, x0, 38.5);
        cairo_line_to(cr, x1, 38.5);
        set_colour(cr, hex(0x6a7c86), 0.45);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_move_to(cr, x0, 36.5);
        cairo_line_to(cr, x1, 36.5);
        set_colour(cr, hex(0x6a7c86), 0.25);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
}

// The ribbon marker, slipping out from between the pages in the gutter, over the foot of the spine
// and trailing off to the right on the concrete.
void paint_ribbon(cairo_t* cr) {
    auto ribbon_path = [cr](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, spine_x + 2.5 + dx, 596 + dy);
        cairo_curve_to(cr, spine_x + 3 + dx, 640 + dy, spine_x + 8 + dx, 650 + dy, spine_x + 30 + dx,
                       651 + dy);
        cairo_line_to(cr, spine_x + 62 + dx, 649 + dy);
        cairo_line_to(cr, spine_x + 56 + dx, 653 + dy);  // the swallowtail cut
        cairo_line_to(cr, spine_x + 63 + dx, 657 + dy);
        cairo_line_to(cr, spine_x + 30 + dx, 658 + dy);
        cairo_curve_to(cr, spine_x + 4 + dx, 657 + dy, spine_x - 4 + dx, 648 + dy, spine_x - 3.5 + dx,
                       596 + dy);
        cairo_close_path(cr);
    };
    cairo_push_group(cr);
    ribbon_path(1.5, 0.8);
    set_colour(cr, hex(0x000000), 0.3);
    cairo_fill(cr);
    ribbon_path(0, 0);
    {
        Pattern p = linear(spine_x - 4, 0, spine_x + 4, 0);
        add_stop(p, 0, hex(0x7a1e22));
        add_stop(p, 0.45, hex(0xb8383a));
        add_stop(p, 1, hex(0x8a2428));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    {
        // Lit along its upper edge where it lies flat on the concrete.
        Pattern p = linear(0, 646, 0, 658);
        add_stop(p, 0, hex(0xffffff), 0);
        add_stop(p, 0.3, hex(0xffffff), 0.12);
        add_stop(p, 1, hex(0x000000), 0.25);
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x4a1014), 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    // It comes out of the shadow between the pages rather than starting on the paper.
    Pattern fade = linear(0, 596, 0, 626);
    add_stop(fade, 0, hex(0x000000), 0);
    add_stop(fade, 1, hex(0x000000), 1);
    cairo_mask(cr, fade.get());
}

Surface paint_open_book() {
    Surface surface = paint_concrete();
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    {
        // Whatever the book's shadow and ribbon do, the navigation rows stay bare concrete.
        SaveGuard guard(cr);
        cairo_rectangle(cr, 0, 0, book_w, navigation_y);
        cairo_clip(cr);
        paint_cover(cr);
        paint_pages(cr);
        paint_headband(cr);
        paint_ribbon(cr);
    }
    return surface;
}

// A page-turning button, a key cap like those of the key hints with an arrow on it, sitting on the
// concrete with its shadow.
Surface paint_page_arrow(bool forward) {
    constexpr int w = 64;
    constexpr int h = 48;
    Surface surface = new_surface(w, h);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    rounded_rect(cr, 3, 6, 58, 41, 8);
    set_colour(cr, hex(0x000000), 0.35);
    cairo_fill(cr);
    // The cap's side, seen below its face, then the face.
    rounded_rect(cr, 4, 4, 56, 40, 7);
    set_colour(cr, hex(0x8894a4));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x4a586a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    rounded_rect(cr, 4.6, 1.6, 54.8, 37, 6.5);
    {
        Pattern p = linear(0, 2, 0, 38);
        add_stop(p, 0, hex(0xffffff));
        add_stop(p, 1, hex(0xc8d0da));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x5a6a7e));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The arrow: a triangle with rounded corners, drawn pointing forward and turned for back.
    SaveGuard guard(cr);
    if (!forward) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    auto arrow = [cr](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 26.5, 11 + dy);
        cairo_line_to(cr, 43.5, 20 + dy);
        cairo_line_to(cr, 26.5, 29 + dy);
        cairo_close_path(cr);
    };
    arrow(1);
    set_colour(cr, hex(0xffffff), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    arrow(0);
    set_colour(cr, hex(0x1a2230));
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    return surface;
}

// A catch not yet caught: its very picture, every painted pixel one dark slate with the picture's
// own alpha, and a faint lighter rim just inside its outline so the shape reads on the page.
constexpr Rgb slate = {38 / 255.0, 44 / 255.0, 56 / 255.0};
constexpr Rgb slate_rim = {72 / 255.0, 82 / 255.0, 102 / 255.0};

Surface silhouette(const Surface& picture) {
    cairo_surface_flush(picture.get());
    const int w = surface_width(picture);
    const int h = surface_height(picture);
    const int stride = cairo_image_surface_get_stride(picture.get());
    const unsigned char* data = cairo_image_surface_get_data(picture.get());
    std::vector<int> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = static_cast<int>(row[x] >> 24);
    }
    const auto alpha_at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[static_cast<std::size_t>(y * w + x)];
    };
    Surface shadow = new_surface(w, h);
    fill_pixels(shadow, [&](int x, int y) {
        const int a = alpha_at(x, y);
        // The rim: strongest on the outline, fading out over three pixels inward.
        double rim = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const double clear = 1.0 - alpha_at(x + dx, y + dy) / 255.0;
                rim = std::max(rim, clear * (1.0 - std::hypot(dx, dy) / 3.5));
            }
        }
        return Pixel{mix(slate, slate_rim, std::clamp(rim, 0.0, 1.0) * 0.75), a / 255.0};
    });
    return shadow;
}

const Surface& painted_picture(const PictureList& pictures, const std::string& path) {
    for (const Picture& picture : pictures)
        if (picture.path == path) return picture.surface;
    throw std::runtime_error(path + " is not painted before its silhouette");
}

// The words of the fish book's key hints in each language, and how they are set.
struct BookWords {
    KeyHint open, back;  // open the book from the cooler; close it again
};

constexpr std::array<BookWords, language_count> book_words = {{
    // Japanese, the game's own.
    {.open = {{"Shift", gothic, 15, 7}, {"釣り図鑑を見る", gothic, 16, 32}},
     .back = {{"Esc", gothic, 15, 7}, {"もどる", gothic, 16, 32}}},
    // English.
    {.open = {{"Shift", sans, 15, 7}, {"Fish book", sans, 16, 32}},
     .back = {{"Esc", sans, 15, 7}, {"Back", sans, 16, 32}}},
}};
static_assert(book_words.size() == all_languages.size());

}  // namespace

void paint_book(PictureList& out, Language language) {
    const BookWords& words = book_words[index_of(language)];
    if (language == Language::japanese) {
        // The book and its arrows have no words: one picture each, in res/.
        add_png(out, "book.png", paint_open_book());
        add_png(out, "book_prev.png", paint_page_arrow(false));
        add_png(out, "book_next.png", paint_page_arrow(true));
    }
    add_png(out, language, "book_method.png", paint_key_hint(words.open));
    add_png(out, language, "book_back_method.png", paint_key_hint(words.back));
}

void paint_book_shadows(PictureList& out) {
    // The manifest pairs each silhouette with its catch picture by code; the file names come from it.
    for (const manifest::Picture& shadow : manifest::book_pictures) {
        if (shadow.code == 0) continue;
        const auto catch_picture =
            std::find_if(manifest::catch_pictures.begin(), manifest::catch_pictures.end(),
                         [&](const manifest::Picture& p) { return p.code == shadow.code; });
        if (catch_picture == manifest::catch_pictures.end())
            throw std::runtime_error(std::string(shadow.file) + " has no catch picture");
        Surface painted = silhouette(painted_picture(out, manifest::as_path(catch_picture->file)));
        out.push_back(Picture{manifest::as_path(shadow.file), FileKind::png, std::move(painted)});
    }
}

}  // namespace kelvara::art
