#include "painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The fishing spots: views from the harbour wall over the water. Every spot shares the same
// geometry, so the game's fixed rows fit each of them: the far shore sits on the horizon at about
// row 400, the sea surface fills the picture below it, and the near water, where the line goes in
// at row 700, lies at the foot of the wall.
//
// The JPEG and BMP spots have no alpha, and the game treats their pure black as transparent, so the
// darkest colour anywhere in them is kept well above black.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;
constexpr int width = 800;
constexpr int height = 750;
constexpr double horizon = 398;

double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct SceneLook {
    Rgb sky_top, sky_low, cloud;
    double cloudiness;
    Rgb sea_far, sea_near, sea_light;
    double sun_x;  // where the sun's glitter lies on the water
    std::uint32_t seed;
};

// Swell and chop on the water: height, wave length and direction (radians from the screen's x
// axis, on the water plane) of each train.
struct Wave {
    double height, length, angle, phase;
};
constexpr Wave waves[] = {
    {1.0, 1.3, 1.45, 0.0}, {0.7, 0.8, 1.75, 1.3}, {0.5, 0.5, 1.15, 2.1},
    {0.35, 0.32, 1.95, 0.4}, {0.25, 0.21, 1.55, 2.9}, {0.18, 0.14, 1.3, 1.7},
};

Pixel sky_and_sea(const SceneLook& look, int px, int py) {
    const double x = px;
    const double y = py;
    if (y < horizon) {
        Rgb c = mix(look.sky_top, look.sky_low, std::pow(y / horizon, 1.6));
        // Clouds: stretched noise, thinning toward the horizon.
        const double n = fractal_noise(x / 220.0, y / 60.0, look.seed, 5);
        const double cover = smoothstep(0.58 - look.cloudiness * 0.2, 0.85, n) * (1.0 - 0.6 * y / horizon);
        const double underside = smoothstep(0.5, 0.8, fractal_noise(x / 220.0, (y + 14) / 60.0, look.seed, 5));
        c = mix(c, mix(look.cloud, shade(look.cloud, 0.82), underside * 0.5), cover);
        return {c, 1};
    }
    // The water plane: rows near the horizon lie far away, so the same waves shrink and crowd
    // there. Each pixel is a point on that plane, lit by how its wave facets face the viewer.
    const double d = y - horizon + 4;
    const double depth = 900.0 / d;
    const double lateral = (x - 400.0) / d * 3.0;
    const double per_row = 900.0 / (d * d);  // plane distance covered by one row
    const double warp_x = lateral + 0.9 * (fractal_noise(lateral * 0.45, depth * 0.45, look.seed + 3, 3) - 0.5);
    const double warp_z = depth + 0.9 * (fractal_noise(lateral * 0.45 + 7, depth * 0.45, look.seed + 5, 3) - 0.5);
    const double per_column = 3.0 / d;
    double slope = 0;
    double weight = 0;
    for (const Wave& w : waves) {
        const double k = 2 * pi / w.length;
        const double kz = k * std::sin(w.angle);
        // Waves finer than a pixel row would only flicker: fade them out.
        const double kx = k * std::cos(w.angle);
        const double visible = std::exp(-std::pow(kz * per_row * 1.6, 2) - std::pow(kx * per_column * 1.6, 2));
        const double phase = k * (warp_x * std::cos(w.angle) + warp_z * std::sin(w.angle)) + w.phase;
        slope += w.height * kz * std::cos(phase) * visible;
        weight += w.height * kz;
    }
    slope /= weight;
    const double near = smoothstep(horizon, height, y);
    Rgb c = mix(look.sea_far, look.sea_near, std::pow(near, 0.7));
    const double contrast = 0.25 + 0.4 * smoothstep(horizon, horizon + 250, y);
    c = shade(c, 1.0 + slope * contrast);
    // Facets tipped toward the viewer mirror the bright sky.
    if (slope > 0.35) c = mix(c, look.sea_light, std::min(1.0, (slope - 0.35) * 1.5) * (0.55 - near * 0.3));
    // Glitter of the sun on the far water.
    const double path = std::exp(-std::pow((x - look.sun_x) / (30.0 + d * 0.6), 2));
    if (path > 0.05 && slope > 0.3) c = mix(c, hex(0xfffbe8), std::min(1.0, path * (slope - 0.3) * 3.0));
    // A pale band of haze right on the horizon.
    c = mix(c, look.sky_low, 0.55 * (1 - smoothstep(horizon, horizon + 18, y)));
    return {c, 1};
}

void paint_base(const Surface& surface, const SceneLook& look) {
    fill_pixels(surface, [&look](int x, int y) { return sky_and_sea(look, x, y); });
}

// Hills along the far shore: a ridge line from noise, shaded lighter toward the top.
void hills(cairo_t* cr, double base, double rise, Rgb colour, std::uint32_t seed, double x_from = 0, double x_to = width) {
    cairo_move_to(cr, x_from, base);
    for (double x = x_from; x <= x_to; x += 4) {
        const double edge = smoothstep(x_from, x_from + 80, x) * (1 - smoothstep(x_to - 80, x_to, x));
        const double h = rise * fractal_noise(x / 160.0, 0.5, seed, 4) * (0.4 + 0.6 * edge);
        cairo_line_to(cr, x, base - h);
    }
    cairo_line_to(cr, x_to, base);
    cairo_close_path(cr);
    Pattern p = linear(0, base - rise, 0, base);
    add_stop(p, 0, shade(colour, 1.15));
    add_stop(p, 1, shade(colour, 0.85));
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// A row of small houses and sheds at the foot of the hills.
void town(cairo_t* cr, double base, double x_from, double x_to, std::uint64_t seed) {
    Random random(seed);
    for (double x = x_from; x < x_to;) {
        const double w = random.uniform(8, 22);
        const double h = random.uniform(6, 16);
        const Rgb wall = mix(hex(0xe8e4da), hex(0xb8bcc2), random.uniform(0, 1));
        cairo_rectangle(cr, x, base - h, w, h);
        set_colour(cr, wall);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 1, base - h - 3, w + 2, 3);
        const Rgb roofs[] = {hex(0x5a6a8a), hex(0x8a4a3a), hex(0x6a6a6a), hex(0x3a5a7a)};
        set_colour(cr, roofs[random.below(4)]);
        cairo_fill(cr);
        x += w + random.uniform(0, 6);
    }
}

void lighthouse(cairo_t* cr, double x, double base, double h, Rgb colour) {
    cairo_move_to(cr, x - h * 0.12, base);
    cairo_line_to(cr, x - h * 0.08, base - h);
    cairo_line_to(cr, x + h * 0.08, base - h);
    cairo_line_to(cr, x + h * 0.12, base);
    cairo_close_path(cr);
    Pattern p = linear(x - h * 0.12, 0, x + h * 0.12, 0);
    add_stop(p, 0, shade(colour, 1.2));
    add_stop(p, 1, shade(colour, 0.7));
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_rectangle(cr, x - h * 0.1, base - h - h * 0.14, h * 0.2, h * 0.14);
    set_colour(cr, hex(0xe8eef2));
    cairo_fill(cr);
    cairo_rectangle(cr, x - h * 0.13, base - h - 1, h * 0.26, 2);
    set_colour(cr, hex(0x3a3e44));
    cairo_fill(cr);
    cairo_move_to(cr, x - h * 0.11, base - h - h * 0.14);
    cairo_line_to(cr, x, base - h - h * 0.24);
    cairo_line_to(cr, x + h * 0.11, base - h - h * 0.14);
    cairo_close_path(cr);
    set_colour(cr, shade(colour, 0.8));
    cairo_fill(cr);
}

// A concrete breakwater lying along the horizon.
void breakwater_line(cairo_t* cr, double x0, double x1, double top, double h) {
    cairo_rectangle(cr, x0, top, x1 - x0, h);
    Pattern p = linear(0, top, 0, top + h);
    add_stop(p, 0, hex(0xd8d6d0));
    add_stop(p, 0.3, hex(0xb0aea8));
    add_stop(p, 1, hex(0x7a7c7e));
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_rectangle(cr, x0, top + h, x1 - x0, 2);
    set_colour(cr, hex(0xf0f6f8), 0.8);
    cairo_fill(cr);
}

// The harbour wall the player stands on, running toward the viewer along the right edge.
void near_wall(cairo_t* cr, std::uint32_t seed) {
    cairo_move_to(cr, 752, 410);
    cairo_line_to(cr, 800, 404);
    cairo_line_to(cr, 800, 750);
    cairo_line_to(cr, 672, 750);
    cairo_close_path(cr);
    {
        Pattern p = linear(680, 0, 800, 0);
        add_stop(p, 0, hex(0x8e8c86));
        add_stop(p, 1, hex(0xb8b4aa));
        cairo_set_source(cr, p.get());
    }
    cairo_fill(cr);
    // Weathering: damp dark band at the foot and streaks down the face.
    Random random(seed);
    for (int i = 0; i < 40; ++i) {
        const double y = random.uniform(420, 740);
        const double x_left = 752 - (y - 410) * (80.0 / 340.0);
        const double x = x_left + random.uniform(4, 800 - x_left);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 1, y + random.uniform(10, 40));
        set_colour(cr, hex(0x5a5850), random.uniform(0.1, 0.3));
        cairo_set_line_width(cr, random.uniform(1, 3));
        cairo_stroke(cr);
    }
    // Panel joints.
    for (double y : {480.0, 560.0, 650.0}) {
        const double x_left = 752 - (y - 410) * (80.0 / 340.0);
        cairo_move_to(cr, x_left, y);
        cairo_line_to(cr, 800, y - 6);
    }
    set_colour(cr, hex(0x6a6862), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The wall's edge line and a dark waterline where the sea meets it.
    cairo_move_to(cr, 752, 410);
    cairo_line_to(cr, 672, 750);
    set_colour(cr, hex(0xdad6cc));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 752, 410);
    cairo_line_to(cr, 672, 750);
    set_colour(cr, hex(0x2e3e38), 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Weed and barnacles low down on the face.
    for (int i = 0; i < 60; ++i) {
        const double y = random.uniform(640, 748);
        const double x_left = 752 - (y - 410) * (80.0 / 340.0);
        cairo_arc(cr, x_left + random.uniform(2, 60), y, random.uniform(1.5, 4), 0, 2 * pi);
        set_colour(cr, random.below(2) ? hex(0x3e5a34) : hex(0x6a6a5a), 0.6);
        cairo_fill(cr);
    }
}

// A tetrapod block: four stubby legs from a centre, seen roughly from the side.
void tetrapod(cairo_t* cr, double x, double y, double s, double turn, Rgb colour) {
    const double angles[] = {-pi / 2, pi / 6, 5 * pi / 6, pi / 2};
    for (int i = 0; i < 4; ++i) {
        const double a = angles[i] + turn;
        const double len = (i == 3 ? 0.6 : 1.0) * s;
        const double ex = x + std::cos(a) * len;
        const double ey = y + std::sin(a) * len * 0.8;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, ex, ey);
        set_colour(cr, shade(colour, 0.6));
        cairo_set_line_width(cr, s * 0.62);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, ex, ey);
        set_colour(cr, shade(colour, 0.9 + 0.1 * i));
        cairo_set_line_width(cr, s * 0.5);
        cairo_stroke(cr);
        cairo_move_to(cr, x - s * 0.08, y - s * 0.08);
        cairo_line_to(cr, ex - s * 0.08, ey - s * 0.1);
        set_colour(cr, hex(0xffffff), 0.18);
        cairo_set_line_width(cr, s * 0.14);
        cairo_stroke(cr);
    }
}

void gull(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.5, x - s * 0.2, y - s * 0.4, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.4, x + s * 0.6, y - s * 0.5, x + s, y);
    set_colour(cr, hex(0x3a4048), 0.85);
    cairo_set_line_width(cr, std::max(1.0, s * 0.18));
    cairo_stroke(cr);
}

// A small fishing boat moored along the far quay.
void boat(cairo_t* cr, double x, double waterline, double s, Rgb stripe) {
    cairo_move_to(cr, x, waterline - s * 0.3);
    cairo_line_to(cr, x + s * 2.2, waterline - s * 0.34);
    cairo_line_to(cr, x + s * 2.5, waterline - s * 0.7);
    cairo_line_to(cr, x + s * 2.0, waterline);
    cairo_line_to(cr, x + s * 0.1, waterline);
    cairo_close_path(cr);
    set_colour(cr, hex(0xf2f2ee));
    cairo_fill(cr);
    cairo_rectangle(cr, x + s * 0.1, waterline - s * 0.12, s * 1.95, s * 0.08);
    set_colour(cr, stripe);
    cairo_fill(cr);
    cairo_rectangle(cr, x + s * 0.4, waterline - s * 0.75, s * 0.6, s * 0.42);
    set_colour(cr, hex(0xe4e6e8));
    cairo_fill(cr);
    cairo_rectangle(cr, x + s * 0.45, waterline - s * 0.68, s * 0.5, s * 0.12);
    set_colour(cr, hex(0x3a5a78));
    cairo_fill(cr);
    cairo_move_to(cr, x + s * 1.3, waterline - s * 0.34);
    cairo_line_to(cr, x + s * 1.3, waterline - s * 1.6);
    set_colour(cr, hex(0x5a5e64));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + s * 1.3, waterline - s * 1.6, s * 0.3, s * 0.18);
    set_colour(cr, hex(0xd83a3a));
    cairo_fill(cr);
}

// The darkest colour kept in opaque spots, so none of it turns transparent in the game.
void lift_blacks(const Surface& surface) {
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x] | 0xff000000u;
            std::uint32_t out = 0xff000000u;
            for (int shift : {0, 8, 16}) {
                const std::uint32_t c = std::max<std::uint32_t>((p >> shift) & 0xffu, 14u);
                out |= c << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface.get());
}

constexpr SceneLook harbour_look{hex(0x4a8ad0), hex(0xcfe4f2), hex(0xffffff), 0.6, hex(0x8cb0c4), hex(0x1f5a70),
                                 hex(0xd8ecf4), 300, 11};
constexpr SceneLook breakwater_look{hex(0x2f78c8), hex(0xd8ecf8), hex(0xfafcff), 0.3, hex(0x6a9cc4), hex(0x144e78),
                                    hex(0xcfe6f6), 520, 23};
constexpr SceneLook port_look{hex(0x6a98c4), hex(0xdce6ea), hex(0xf4f4f4), 0.9, hex(0x86a6a8), hex(0x28584e),
                              hex(0xd0e0e0), 160, 37};

}  // namespace

Surface paint_harbour_scene() {
    Surface surface = new_surface(width, height);
    paint_base(surface, harbour_look);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    hills(cr, horizon - 8, 120, hex(0x5a7a6a), 3);
    hills(cr, horizon - 4, 60, hex(0x4a6a4a), 4, 0, 520);
    town(cr, horizon - 4, 20, 640, 5);
    cairo_rectangle(cr, 0, horizon - 6, width, 6);
    set_colour(cr, hex(0x9a9c98));
    cairo_fill(cr);
    breakwater_line(cr, 40, 330, horizon - 3, 8);
    lighthouse(cr, 320, horizon - 3, 46, hex(0xd83a2a));
    breakwater_line(cr, 430, 700, horizon - 2, 7);
    lighthouse(cr, 440, horizon - 2, 40, hex(0xf2f2f0));
    gull(cr, 180, 140, 12);
    gull(cr, 220, 170, 8);
    gull(cr, 560, 110, 10);
    near_wall(cr, 41);
    return surface;
}

namespace {

Surface paint_breakwater_scene() {
    Surface surface = new_surface(width, height);
    paint_base(surface, breakwater_look);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    // An island far out, then a pile of tetrapods guarding the left of the view.
    hills(cr, horizon, 46, hex(0x6a8aa0), 8, 420, 700);
    Random random(12);
    for (int i = 0; i < 26; ++i) {
        const double t = i / 25.0;
        const double x = -20 + random.uniform(0, 260) * (1 - t * 0.4);
        const double y = 360 + t * 230 + random.uniform(-10, 10);
        tetrapod(cr, x, y, 26 + t * 34, random.uniform(-0.4, 0.4), mix(hex(0xb8b4aa), hex(0xd0ccc2), random.uniform(0, 1)));
    }
    // Foam where the swell breaks on the blocks.
    for (int i = 0; i < 50; ++i) {
        const double y = random.uniform(420, 640);
        const double x = 150 + (y - 400) * 0.35 + random.uniform(-30, 30);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 2.5, 1.0);
        cairo_arc(cr, 0, 0, random.uniform(2, 6), 0, 2 * pi);
        cairo_restore(cr);
        set_colour(cr, hex(0xf4fafc), random.uniform(0.3, 0.8));
        cairo_fill(cr);
    }
    gull(cr, 420, 190, 14);
    gull(cr, 470, 160, 9);
    near_wall(cr, 43);
    return surface;
}

Surface paint_port_scene() {
    Surface surface = new_surface(width, height);
    paint_base(surface, port_look);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    hills(cr, horizon - 30, 150, hex(0x4e6e52), 21);
    // The far quay with its sheds, a crane and moored boats.
    cairo_rectangle(cr, 0, horizon - 14, width, 14);
    set_colour(cr, hex(0xb4b2aa));
    cairo_fill(cr);
    const double sheds[][3] = {{60, 120, 40}, {200, 150, 52}, {380, 110, 36}, {520, 170, 46}};
    for (const auto& shed : sheds) {
        const double x = shed[0];
        const double w = shed[1];
        const double h = shed[2];
        cairo_rectangle(cr, x, horizon - 14 - h, w, h);
        set_colour(cr, hex(0xdcdad2));
        cairo_fill(cr);
        cairo_move_to(cr, x - 4, horizon - 14 - h);
        cairo_line_to(cr, x + w / 2, horizon - 14 - h - 14);
        cairo_line_to(cr, x + w + 4, horizon - 14 - h);
        cairo_close_path(cr);
        set_colour(cr, hex(0x4a6a8a));
        cairo_fill(cr);
        for (double dx = 10; dx < w - 20; dx += 34) {
            cairo_rectangle(cr, x + dx, horizon - 14 - h * 0.7, 20, h * 0.7);
            set_colour(cr, hex(0x8a8c8e));
            cairo_fill(cr);
        }
    }
    // Crane.
    cairo_move_to(cr, 700, horizon - 14);
    cairo_line_to(cr, 700, horizon - 130);
    cairo_line_to(cr, 610, horizon - 110);
    set_colour(cr, hex(0xd8a020));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    boat(cr, 30, horizon + 6, 26, hex(0x2a5aa8));
    boat(cr, 150, horizon + 7, 30, hex(0x3a9a5a));
    boat(cr, 330, horizon + 6, 24, hex(0xc83a3a));
    boat(cr, 470, horizon + 8, 32, hex(0x2a5aa8));
    // Reflections of the boats, broken by the ripples.
    Random random(4);
    for (int i = 0; i < 140; ++i) {
        const double x = random.uniform(20, 600);
        const double y = horizon + 10 + random.uniform(0, 30);
        cairo_rectangle(cr, x, y, random.uniform(4, 14), 1.5);
        set_colour(cr, hex(0xf0f0ea), 0.35);
        cairo_fill(cr);
    }
    gull(cr, 300, 120, 11);
    // A mooring buoy near the wall.
    cairo_save(cr);
    cairo_translate(cr, 240, 560);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 18, 0, 2 * pi);
    cairo_restore(cr);
    set_colour(cr, hex(0xe87a2a));
    cairo_fill(cr);
    near_wall(cr, 47);
    return surface;
}

}  // namespace

void paint_scenes(PictureList& out) {
    Surface sea = paint_harbour_scene();
    lift_blacks(sea);
    out.push_back(Picture{"background/sea.jpg", FileKind::jpeg, std::move(sea)});
    out.push_back(Picture{"background/breakwater.png", FileKind::png, paint_breakwater_scene()});
    Surface port = paint_port_scene();
    lift_blacks(port);
    out.push_back(Picture{"background/fishing_port.bmp", FileKind::bmp, std::move(port)});
}

}  // namespace kelvara::art
