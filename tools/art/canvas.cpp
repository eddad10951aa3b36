/*
 * Wraps Cairo and Pango calls in owning handles and adds the colour, text, random and noise
 * arithmetic that painters share. Text goes through one path: a layout is built with fixed font
 * options, measured, then turned into a Cairo path that is stroked and filled, so measuring and
 * drawing agree on the size. Noise hashes grid corners, blends between them and sums the result
 * over octaves. Apart from the generator's own counter, nothing here keeps state between calls.
 */
#include "canvas.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace kelvara::art {

Surface new_surface(int width, int height) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

// Cairo's context holds its own reference to the surface, so the two handles may be released in
// either order.
Context new_context(const Surface& surface) { return Context(cairo_create(surface.get())); }

int surface_width(const Surface& s) { return cairo_image_surface_get_width(s.get()); }
int surface_height(const Surface& s) { return cairo_image_surface_get_height(s.get()); }

// t is not clamped, so values outside 0..1 run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb c, double factor) {
    if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor};
    return mix(c, hex(0xffffff), std::min(1.0, factor - 1.0));
}

void set_colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void add_stop(const Pattern& p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p.get(), offset, c.r, c.g, c.b, alpha);
}

Pattern linear(double x0, double y0, double x1, double y1) {
    return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}

Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return Pattern(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

namespace {

Layout make_layout(cairo_t* cr, std::string_view text, const TextStyle& style) {
    Layout layout(pango_cairo_create_layout(cr));
    // Hinting and subpixel choices must not depend on the desktop the tool happens to run on.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    // Pango keeps a copy of the options, so ours is released at once.
    cairo_font_options_destroy(options);
    // The context was changed behind the layout's back, so the layout has to be told to drop
    // anything worked out from the old options.
    pango_layout_context_changed(layout.get());

    FontDescription font(pango_font_description_new());
    // A string_view need not end in a zero byte, but Pango's family call needs one, hence the
    // copy. The text itself is passed with its byte length instead.
    const std::string face(style.face);
    pango_font_description_set_family(font.get(), face.c_str());
    // An absolute size is in device units and ignores the screen's dpi; Pango counts in
    // 1/PANGO_SCALE of a unit.
    pango_font_description_set_absolute_size(font.get(), style.size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(style.weight));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

TextSize layout_size(PangoLayout* layout) {
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_extents(layout, &ink, &logical);
    // The logical box includes the font's line height and side spacing, so the height does not
    // jump with the letters used. The ink box is ignored.
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace

TextSize measure_text(cairo_t* cr, std::string_view text, const TextStyle& style) {
    Layout layout = make_layout(cr, text, style);
    return layout_size(layout.get());
}

TextSize draw_text(cairo_t* cr, double x, double y, std::string_view text, const TextStyle& style) {
    SaveGuard guard(cr);
    Layout layout = make_layout(cr, text, style);
    const TextSize size = layout_size(layout.get());
    // align takes off a share of the width: a text 100 wide at x 200 with align 0.5 starts at 150.
    cairo_move_to(cr, x - size.width * style.align, y);
    pango_cairo_layout_path(cr, layout.get());
    if (style.outline > 0) {
        set_colour(cr, style.outline_colour);
        // A stroke lies half on each side of the path. Doubling the width leaves `outline` pixels
        // outside the glyphs, and the fill drawn afterwards covers the inner half. The stroke must
        // preserve the path, or nothing would be left to fill.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    set_colour(cr, style.fill);
    cairo_fill(cr);
    return size;
}

void require_room(cairo_t* cr, std::string_view text, const TextStyle& style, double room) {
    // The outline sticks out on both sides, which measure_text does not count: 100 wide with an
    // outline of 3 needs 106.
    require_room(text, measure_text(cr, text, style).width + 2 * style.outline, room);
}

void require_room(std::string_view text, double width, double room) {
    if (width <= room) return;
    char numbers[80];
    // Only the numbers go through the fixed buffer; the text, which may be of any length, is
    // joined as a string.
    std::snprintf(numbers, sizeof numbers, "\" is %.1f pixels wide, room for %.1f", width, room);
    throw std::runtime_error("\"" + std::string(text) + numbers);
}

std::uint64_t Random::next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Random::uniform(double lo, double hi) {
    // The top 53 bits fit a double exactly, so unit runs from 0 to just under 1.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

// n must be above zero, as it is the divisor.
int Random::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

namespace {

// Hashes a grid corner to a fixed value from 0 to 1, both included. The arithmetic is unsigned, so
// negative corners and overflow simply wrap.
double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xffffffu) / static_cast<double>(0xffffff);
}

// Flat at both ends, so neighbouring cells meet without a crease; 0.25 becomes about 0.156.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double value_noise(double x, double y, std::uint32_t seed) {
    // floor, unlike a plain cast, keeps cells even below zero: -0.3 is in cell -1 at fraction 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed);
    const double b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed);
    const double d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Needs at least one octave, as the sum is divided by the weights: three octaves weigh 1 + 0.5 +
// 0.25 = 1.75.
double fractal_noise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * value_noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5;
        // With a factor of exactly 2 every corner of one octave would also be a corner of the
        // next; 2.03 moves them apart.
        x *= 2.03;
        y *= 2.03;
    }
    return sum / weight;
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double pi = std::numbers::pi;
    // Without a new sub-path Cairo would draw a line from the current point to the first arc. The
    // straight sides come from the same joining between arcs, so r should be at most half of w and
    // h.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

}  // namespace kelvara::art
