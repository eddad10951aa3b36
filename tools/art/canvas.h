#pragma once

// Small drawing kit shared by every painter of the picture tool: owning handles for the Cairo and
// Pango objects, colours, text, a seeded random generator and value noise. Everything here is
// deterministic: the same calls give the same pixels on every run.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::art {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternFree {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
struct GObjectFree {
    void operator()(void* o) const { g_object_unref(o); }
};
struct FontDescriptionFree {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternFree>;
using Layout = std::unique_ptr<PangoLayout, GObjectFree>;
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

// cairo_save / cairo_restore as a scope.
class SaveGuard {
public:
    explicit SaveGuard(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SaveGuard() { cairo_restore(cr_); }
    SaveGuard(const SaveGuard&) = delete;
    SaveGuard& operator=(const SaveGuard&) = delete;

private:
    cairo_t* cr_;
};

// A transparent ARGB picture of the given size.
Surface new_surface(int width, int height);
Context new_context(const Surface& surface);
int surface_width(const Surface& s);
int surface_height(const Surface& s);

// Colours are written as 0xRRGGBB, like the game's own rgb().
struct Rgb {
    double r, g, b;
};
constexpr Rgb hex(std::uint32_t c) {
    return {static_cast<double>((c >> 16) & 0xff) / 255.0, static_cast<double>((c >> 8) & 0xff) / 255.0,
            static_cast<double>(c & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // < 1 darker, > 1 lighter (toward white)
void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void add_stop(const Pattern& p, double offset, Rgb c, double alpha = 1.0);
Pattern linear(double x0, double y0, double x1, double y1);
Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1);

// Text through Pango. `size` is the em size in pixels; `weight` a Pango weight (400 normal, 700 bold).
struct TextStyle {
    std::string_view face = "IPAGothic";
    double size = 20;
    int weight = 400;
    Rgb fill = hex(0xffffff);
    double outline = 0;  // stroke width in pixels around the glyphs, 0 for none
    Rgb outline_colour = hex(0x000000);
    double align = 0;  // 0 left edge at x, 0.5 centred on x, 1 right edge at x
};
// Lays out `text` with its top at y; returns the size (width, height) in pixels.
struct TextSize {
    double width, height;
};
TextSize measure_text(cairo_t* cr, std::string_view text, const TextStyle& style);
TextSize draw_text(cairo_t* cr, double x, double y, std::string_view text, const TextStyle& style);
// Throws std::runtime_error when `text`, outline included, is wider than `room` pixels: words that
// do not fit are given a smaller size or another line where they are set, never clipped.
void require_room(cairo_t* cr, std::string_view text, const TextStyle& style, double room);
void require_room(std::string_view text, double width, double room);  // for a width measured already

// A fixed-seed generator of our own (SplitMix64), so textures and scatter never change.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform(double lo = 0.0, double hi = 1.0);  // [lo, hi)
    int below(int n);                                  // 0..n-1

private:
    std::uint64_t state_;
};

// Smooth value noise in about [0, 1], and its sum over octaves.
double value_noise(double x, double y, std::uint32_t seed);
double fractal_noise(double x, double y, std::uint32_t seed, int octaves);

// Direct pixel access for textures: calls fn(x, y) -> premultiplied-free colour and alpha.
struct Pixel {
    Rgb colour;
    double alpha;
};
template <typename Fn>
void fill_pixels(const Surface& surface, Fn fn);

// Rounded rectangle path.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace kelvara::art

#include "canvas_pixels.h"
