#include "painter.h"

#include <cmath>
#include <numbers>

// The fishing-time overlays, laid over whatever fishing spot is shown: dusk, night, and night under
// the harbour lamp. They are full-screen and translucent; only the spot picture lies under them.

namespace kelvara::art {

namespace {

constexpr int width = 800;
constexpr int height = 750;
constexpr double horizon = 400;  // the sea starts about here in every spot

double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Surface paint_evening() {
    Surface surface = new_surface(width, height);
    fill_pixels(surface, [](int x, int y) {
        const double fy = y;
        // Warm sky deepening to violet over the water, and a golden path of the low sun on the sea.
        Rgb sky = mix(hex(0xff7a2a), hex(0xf0a050), smoothstep(0, horizon, fy));
        Rgb colour = mix(sky, hex(0x4a2a6a), smoothstep(horizon - 20, height, fy));
        double alpha = 0.42 + 0.1 * smoothstep(horizon, height, fy);
        if (fy > horizon) {
            const double path = std::exp(-std::pow((x - 250.0) / (40.0 + (fy - horizon) * 0.5), 2));
            const double glitter = 0.5 + 0.5 * std::sin(fy * 0.9 + value_noise(x * 0.05, fy * 0.2, 5) * 6);
            colour = mix(colour, hex(0xffc060), path * glitter * 0.7);
        }
        return Pixel{colour, alpha};
    });
    return surface;
}

Pixel night_pixel(int /*x*/, int y) {
    const double fy = y;
    const Rgb colour = mix(hex(0x0a1232), hex(0x050a1c), smoothstep(0, height, fy));
    return {colour, 0.8 - 0.04 * smoothstep(horizon, height, fy)};
}

void stars(const Surface& surface) {
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    Random random(2024);
    for (int i = 0; i < 90; ++i) {
        const double x = random.uniform(0, width);
        const double y = random.uniform(0, 200) * random.uniform(0.3, 1.0);
        cairo_arc(cr, x, y, random.uniform(0.5, 1.3), 0, 2 * std::numbers::pi);
        set_colour(cr, hex(0xfff8e0), random.uniform(0.25, 0.7));
        cairo_fill(cr);
    }
}

Surface paint_midnight() {
    Surface surface = new_surface(width, height);
    fill_pixels(surface, night_pixel);
    stars(surface);
    return surface;
}

// The harbour lamp stands off the top right of the screen; it lights the wall and the water below
// the rod, where the line goes in, and lays a wavering streak of light on the sea.
constexpr double lamp_x = 700;
constexpr double lamp_y = 48;

Surface paint_midnight_lit() {
    Surface surface = new_surface(width, height);
    fill_pixels(surface, [](int x, int y) {
        const Pixel dark = night_pixel(x, y);
        const double dx = x - lamp_x;
        const double dy = y - lamp_y;
        const double d = std::sqrt(dx * dx + dy * dy);
        double light = 0.85 * std::exp(-d * d / (2 * 300.0 * 300.0));
        // A pool of light on the water under the lamp and toward the line.
        if (y > horizon) {
            const double pool = std::exp(-std::pow((x - 560.0) / 260.0, 2) - std::pow((y - 690.0) / 140.0, 2));
            light = std::max(light, 0.7 * pool);
            const double wobble = (value_noise(y * 0.08, 1.5, 9) - 0.5) * 60;
            const double streak = std::exp(-std::pow((x - lamp_x - wobble) / (14.0 + (y - horizon) * 0.12), 2));
            const double ripple = 0.5 + 0.5 * std::sin(y * 1.3 + value_noise(x * 0.1, y * 0.1, 3) * 4);
            light = std::max(light, streak * ripple * smoothstep(horizon, horizon + 60, y) * 0.9);
        }
        light = std::clamp(light, 0.0, 1.0);
        const Rgb warm = hex(0xffc878);
        return Pixel{mix(dark.colour, warm, light * 0.55), dark.alpha * (1.0 - 0.72 * light)};
    });
    stars(surface);
    // The lamp itself: an arm from the right edge and a glowing head.
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    cairo_move_to(cr, 800, 22);
    cairo_line_to(cr, lamp_x + 10, 30);
    set_colour(cr, hex(0x2a2e36));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, lamp_x - 24, lamp_y - 6);
    cairo_curve_to(cr, lamp_x - 20, lamp_y - 24, lamp_x + 20, lamp_y - 24, lamp_x + 24, lamp_y - 6);
    cairo_close_path(cr);
    set_colour(cr, hex(0x3a3f48));
    cairo_fill(cr);
    {
        Pattern p = radial(lamp_x, lamp_y, 2, lamp_x, lamp_y, 70);
        add_stop(p, 0, hex(0xfff4d0), 1.0);
        add_stop(p, 0.15, hex(0xffd890), 0.8);
        add_stop(p, 1, hex(0xffb050), 0.0);
        cairo_set_source(cr, p.get());
        cairo_arc(cr, lamp_x, lamp_y, 70, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    return surface;
}

}  // namespace

void paint_overlays(PictureList& out) {
    add_png(out, "evening.png", paint_evening());
    add_png(out, "midnight.png", paint_midnight());
    add_png(out, "midnight_lighton.png", paint_midnight_lit());
}

}  // namespace kelvara::art
