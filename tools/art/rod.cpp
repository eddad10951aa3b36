#include "painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

// The rod in sixteen bends, the reel in four handle positions and the left hand on the handle.
//
// Every picture shares one frame: the grip, where the right hand holds the rod and about which the
// game turns it, is pixel (502, 273). The rod leaves the grip up and to the left; its butt and handle
// run down to the right. The first stretch of the rod (handle, reel seat, fore grip) never bends, so
// the reel and the hand, painted on their own pictures in the same frame, sit on every rod picture.
// Beyond it the blank bends more toward the tip, and each picture's curve is solved so that its tip
// lands exactly on the tip table the game uses for the line.

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double grip_x = 502;
constexpr double grip_y = 273;
constexpr int rod_width = 640;
constexpr int rod_height = 360;
constexpr int reel_width = 640;
constexpr int reel_height = 420;

// Tip of each picture: run (left of the grip) and rise (above it), in pixels.
struct TipOffset {
    int run, rise;
};
constexpr std::array<TipOffset, 16> tip_offsets{{
    {375, 270}, {390, 256}, {402, 238}, {412, 221}, {419, 201}, {424, 180}, {426, 161}, {425, 140},
    {421, 119}, {414, 100}, {403, 82},  {392, 66},  {379, 51},  {366, 36},  {350, 24},  {332, 13},
}};

// Stations along the rod, in pixels of rod length from the grip (negative: toward the butt).
constexpr double butt_end = -122;
constexpr double rear_grip_end = 40;
constexpr double seat_start = 148;
constexpr double reel_foot = 172;
constexpr double seat_end = 198;
constexpr double fore_grip_end = 232;
constexpr double bend_start = 170;   // nothing before this point bends
constexpr double bend_power = 0.6;   // curvature grows toward the tip like t^0.6
constexpr int rod_samples = 600;

const double rest_angle = std::atan2(270.0, 375.0);  // the straight rod's angle above the horizontal

struct Point {
    double x, y;
};

// A rod shape: the rod's direction angle (above the horizontal, pointing left) as a function of
// length, with curvature k * t^p over the bending part.
struct RodShape {
    double curvature;  // k, radians per pixel at the tip
    double length;     // grip to tip
};

struct RodStation {
    Point at;
    double angle;  // direction of the rod toward the tip, above the horizontal-left
};

RodStation station(const RodShape& shape, double s) {
    if (s <= bend_start) {
        return {{grip_x - s * std::cos(rest_angle), grip_y - s * std::sin(rest_angle)}, rest_angle};
    }
    // Integrate the bent part with the midpoint rule; the same steps every time, so the same result.
    const double span = shape.length - bend_start;
    const int steps = static_cast<int>(std::ceil((s - bend_start) / span * rod_samples));
    const double ds = (s - bend_start) / std::max(1, steps);
    double x = grip_x - bend_start * std::cos(rest_angle);
    double y = grip_y - bend_start * std::sin(rest_angle);
    double angle = rest_angle;
    for (int i = 0; i < steps; ++i) {
        const double t = ((i + 0.5) * ds) / span;
        const double next = angle - shape.curvature * std::pow(t, bend_power) * ds;
        const double mid = 0.5 * (angle + next);
        x -= ds * std::cos(mid);
        y -= ds * std::sin(mid);
        angle = next;
    }
    return {{x, y}, angle};
}

// Newton's method on (curvature, length) so that the end of the rod is the table's tip.
RodShape solve_shape(TipOffset tip, RodShape start) {
    const Point target{grip_x - tip.run, grip_y - tip.rise};
    RodShape shape = start;
    for (int iteration = 0; iteration < 60; ++iteration) {
        const Point end = station(shape, shape.length).at;
        const double fx = end.x - target.x;
        const double fy = end.y - target.y;
        if (std::abs(fx) + std::abs(fy) < 1e-7) break;
        constexpr double dk = 1e-7;
        constexpr double dl = 1e-4;
        const Point ek = station({shape.curvature + dk, shape.length}, shape.length).at;
        const Point el = station({shape.curvature, shape.length + dl}, shape.length + dl).at;
        const double a = (ek.x - end.x) / dk;
        const double b = (ek.y - end.y) / dk;
        const double c = (el.x - end.x) / dl;
        const double d = (el.y - end.y) / dl;
        const double det = a * d - b * c;
        double step_k = (d * fx - c * fy) / det;
        double step_l = (-b * fx + a * fy) / det;
        const double damping = std::min({1.0, 20.0 / (std::abs(step_l) + 1e-12), 0.002 / (std::abs(step_k) + 1e-12)});
        shape.curvature -= step_k * damping;
        shape.length -= step_l * damping;
    }
    return shape;
}

std::array<RodShape, 16> solve_all_shapes() {
    std::array<RodShape, 16> shapes{};
    RodShape previous{0.0, std::hypot(375.0, 270.0)};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        shapes[i] = solve_shape(tip_offsets[i], previous);
        previous = shapes[i];
    }
    return shapes;
}

Point along(const RodStation& st, double forward, double below) {
    // forward: toward the tip; below: toward the rod's underside (where guides and reel hang).
    const double dx = -std::cos(st.angle);
    const double dy = -std::sin(st.angle);
    return {st.at.x + forward * dx + below * dy, st.at.y + forward * dy - below * dx};
}

// Radius of the rod at a station: thick handle, slim seat, a blank tapering to the tip.
double radius_at(const RodShape& shape, double s) {
    if (s < butt_end + 8) return 7.6;
    if (s < rear_grip_end) return 7.0 - 0.6 * (s - butt_end) / (rear_grip_end - butt_end);
    if (s < seat_start) return 4.6;
    if (s < seat_end) return 5.8;
    if (s < fore_grip_end) return 6.0;
    const double t = (s - fore_grip_end) / (shape.length - fore_grip_end);
    return 4.2 - 3.0 * t;
}

// Fills the stretch [s0, s1] of the rod as a tube of the given colours.
void tube(cairo_t* cr, const RodShape& shape, double s0, double s1, Rgb base, double gloss) {
    const int steps = std::max(2, static_cast<int>((s1 - s0) / 2.0));
    std::vector<Point> upper;
    std::vector<Point> lower;
    std::vector<Point> light;
    std::vector<Point> dark;
    for (int i = 0; i <= steps; ++i) {
        const double s = s0 + (s1 - s0) * i / steps;
        const RodStation st = station(shape, s);
        const double r = radius_at(shape, s);
        upper.push_back(along(st, 0, -r));
        lower.push_back(along(st, 0, r));
        light.push_back(along(st, 0, -r * 0.45));
        dark.push_back(along(st, 0, r * 0.55));
    }
    auto polyline = [cr](const std::vector<Point>& pts) {
        cairo_move_to(cr, pts.front().x, pts.front().y);
        for (const Point& p : pts) cairo_line_to(cr, p.x, p.y);
    };
    cairo_new_path(cr);
    polyline(upper);
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
    set_colour(cr, base);
    cairo_fill_preserve(cr);
    set_colour(cr, shade(base, 0.35), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    const double r_mid = radius_at(shape, 0.5 * (s0 + s1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    polyline(dark);
    set_colour(cr, shade(base, 0.6), 0.7);
    cairo_set_line_width(cr, std::max(0.6, r_mid * 0.55));
    cairo_stroke(cr);
    cairo_new_path(cr);
    polyline(light);
    set_colour(cr, shade(base, 1.0 + gloss), 0.85);
    cairo_set_line_width(cr, std::max(0.5, r_mid * 0.35));
    cairo_stroke(cr);
}

// Cork: a tube with a speckle of pores, drawn as short dark dashes across it.
void cork_texture(cairo_t* cr, const RodShape& shape, double s0, double s1, std::uint64_t seed) {
    Random random(seed);
    for (double s = s0 + 2; s < s1 - 2; s += 2.2) {
        const RodStation st = station(shape, s);
        const double r = radius_at(shape, s);
        const double off = random.uniform(-r * 0.8, r * 0.8);
        const Point p = along(st, 0, off);
        set_colour(cr, hex(0x6b4a2a), random.uniform(0.25, 0.55));
        cairo_arc(cr, p.x, p.y, random.uniform(0.4, 1.0), 0, 2 * pi);
        cairo_fill(cr);
    }
    // Rings between the cork segments.
    for (double s = s0 + 12; s < s1; s += 12) {
        const RodStation st = station(shape, s);
        const double r = radius_at(shape, s);
        const Point a = along(st, 0, -r);
        const Point b = along(st, 0, r);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        set_colour(cr, hex(0x8a6238), 0.45);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void band(cairo_t* cr, const RodShape& shape, double s, double width, Rgb colour) {
    tube(cr, shape, s - width / 2, s + width / 2, colour, 0.6);
}

// Guide positions as fractions of the blank beyond the fore grip; ring size shrinks toward the tip.
struct Guide {
    double at;      // fraction of the blank from the fore grip to the tip
    double height;  // stand-off below the blank
    double ring;    // ring radius
};
constexpr std::array<Guide, 6> guides{{
    {0.10, 14, 7.0}, {0.30, 9, 4.5}, {0.48, 7, 3.4}, {0.64, 5.5, 2.8}, {0.79, 4.5, 2.3}, {0.91, 3.6, 1.9},
}};

Point guide_ring(const RodShape& shape, const Guide& g) {
    const double s = fore_grip_end + g.at * (shape.length - fore_grip_end);
    return along(station(shape, s), 0, radius_at(shape, s) + g.height);
}

// Where the line leaves the reel's spool, in the rod frame; the rod picture draws the line from here.
Point spool_exit() {
    const RodStation st = station({0, 0}, reel_foot);
    return along(st, 62, 30);
}

void paint_guides(cairo_t* cr, const RodShape& shape) {
    for (const Guide& g : guides) {
        const double s = fore_grip_end + g.at * (shape.length - fore_grip_end);
        const RodStation st = station(shape, s);
        const double r = radius_at(shape, s);
        const Point foot_a = along(st, -g.ring * 1.2, r * 0.6);
        const Point foot_b = along(st, g.ring * 1.2, r * 0.6);
        const Point ring = along(st, 0, r + g.height);
        // Frame: two legs from the wrapping on the blank to the ring.
        cairo_move_to(cr, foot_a.x, foot_a.y);
        cairo_line_to(cr, ring.x, ring.y);
        cairo_line_to(cr, foot_b.x, foot_b.y);
        set_colour(cr, hex(0x3a3f47));
        cairo_set_line_width(cr, std::max(0.9, g.ring * 0.28));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Thread wrapping.
        band(cr, shape, s, g.ring * 1.6, hex(0x7a1f2a));
        // The ring, seen edge on: a thin ellipse across the rod.
        {
            // The path outlives the guard; the stroke below is then in plain picture pixels.
            SaveGuard guard(cr);
            cairo_translate(cr, ring.x, ring.y);
            cairo_rotate(cr, st.angle);
            cairo_scale(cr, 0.32, 1.0);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, g.ring, 0, 2 * pi);
        }
        set_colour(cr, hex(0xc9ced6));
        cairo_set_line_width(cr, std::max(1.0, g.ring * 0.35));
        cairo_stroke(cr);
    }
}

void paint_line_through_guides(cairo_t* cr, const RodShape& shape) {
    const Point start = spool_exit();
    cairo_move_to(cr, start.x, start.y);
    for (const Guide& g : guides) {
        const Point p = guide_ring(shape, g);
        cairo_line_to(cr, p.x, p.y);
    }
    const Point tip = station(shape, shape.length).at;
    cairo_line_to(cr, tip.x, tip.y);
    set_colour(cr, hex(0xe4e4e4), 0.75);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

Surface paint_rod(const RodShape& shape) {
    Surface surface = new_surface(rod_width, rod_height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();

    paint_line_through_guides(cr, shape);

    // Blank first, then the fittings over it.
    tube(cr, shape, fore_grip_end - 2, shape.length, hex(0x1d3550), 0.55);
    tube(cr, shape, rear_grip_end, seat_start + 2, hex(0x1d3550), 0.55);
    // Decorative wrapping above the fore grip and the maker's band.
    band(cr, shape, fore_grip_end + 6, 6, hex(0xb08a3e));
    band(cr, shape, fore_grip_end + 30, 3, hex(0xb08a3e));
    band(cr, shape, fore_grip_end + 36, 10, hex(0x7a1f2a));

    tube(cr, shape, butt_end + 8, rear_grip_end, hex(0xc89a63), 0.4);
    cork_texture(cr, shape, butt_end + 8, rear_grip_end, 11);
    tube(cr, shape, butt_end, butt_end + 8, hex(0x2a2a2e), 0.5);      // rubber butt cap
    band(cr, shape, rear_grip_end + 3, 6, hex(0x9aa3ad));                // winding check
    tube(cr, shape, seat_start, seat_end, hex(0x2d3138), 0.7);          // reel seat
    band(cr, shape, seat_start + 4, 8, hex(0x8f98a3));                   // rear hood
    band(cr, shape, seat_end - 4, 8, hex(0x8f98a3));                     // front hood, threaded
    tube(cr, shape, seat_end, fore_grip_end, hex(0xc89a63), 0.4);
    cork_texture(cr, shape, seat_end, fore_grip_end, 12);

    paint_guides(cr, shape);

    // Tip top: a tiny ring right on the end of the blank, so the line leaves from the very tip.
    const Point tip = station(shape, shape.length).at;
    cairo_arc(cr, tip.x, tip.y, 1.5, 0, 2 * pi);
    set_colour(cr, hex(0x9aa3ad));
    cairo_fill(cr);
    return surface;
}

// The reel, in a frame on the rod: u along the rod toward the tip, w below it, origin on the rod's
// axis at the reel foot.
class ReelFrame {
public:
    ReelFrame() : st_(station({0, 0}, reel_foot)) {}
    void apply(cairo_t* cr) const {
        cairo_translate(cr, st_.at.x, st_.at.y);
        // u toward the tip, w toward the underside: a turn and a mirror, since the underside lies
        // to the left of the direction of the tip.
        cairo_rotate(cr, st_.angle + pi);
        cairo_scale(cr, 1.0, -1.0);
    }
    Point to_picture(double u, double w) const { return along(st_, u, w); }

private:
    RodStation st_;
};

constexpr Point gear_centre{-10, 50};  // in the reel frame
constexpr double handle_arm = 30;

// Handle angle of reel cell k in the reel frame; winding steps the cell forward, turning the
// handle a quarter turn each time. The diagonals keep the knob clear of the body and the rotor
// in every cell, so the hand is always seen holding it.
double handle_angle(int cell) { return -pi / 4 - cell * pi / 2; }

Point knob_in_frame(int cell) {
    return {gear_centre.x + handle_arm * std::cos(handle_angle(cell)),
            gear_centre.y + handle_arm * std::sin(handle_angle(cell))};
}

void paint_reel_body(cairo_t* cr) {
    // Foot and stem up to the seat.
    cairo_move_to(cr, -16, 3);
    cairo_line_to(cr, 16, 3);
    cairo_line_to(cr, 12, 9);
    cairo_line_to(cr, 4, 10);
    cairo_curve_to(cr, 2, 20, 4, 28, 6, 34);
    cairo_line_to(cr, -10, 34);
    cairo_curve_to(cr, -8, 26, -6, 18, -6, 10);
    cairo_line_to(cr, -12, 9);
    cairo_close_path(cr);
    {
        Pattern p = linear(-10, 0, 8, 0);
        add_stop(p, 0, hex(0x4a505a));
        add_stop(p, 0.5, hex(0xaab2bc));
        add_stop(p, 1, hex(0x4a505a));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x1c1f24));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // Rotor cup and bail toward the tip.
    cairo_move_to(cr, 10, 36);
    cairo_curve_to(cr, 18, 32, 30, 32, 36, 36);
    cairo_line_to(cr, 36, 66);
    cairo_curve_to(cr, 30, 70, 18, 70, 10, 66);
    cairo_close_path(cr);
    {
        Pattern p = linear(0, 32, 0, 70);
        add_stop(p, 0, hex(0xd9dde3));
        add_stop(p, 0.35, hex(0x8d96a1));
        add_stop(p, 1, hex(0x3b4049));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x1c1f24));
    cairo_stroke(cr);

    // Spool with the line wound on it.
    rounded_rect(cr, 36, 38, 24, 26, 3);
    {
        Pattern p = linear(0, 38, 0, 64);
        add_stop(p, 0, hex(0xf2d77a));
        add_stop(p, 0.5, hex(0xc39a2e));
        add_stop(p, 1, hex(0x6e5212));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x2a2005));
    cairo_stroke(cr);
    for (double y = 41; y < 62; y += 2.2) {
        cairo_move_to(cr, 40, y);
        cairo_line_to(cr, 57, y + 0.6);
    }
    set_colour(cr, hex(0xf4f4f0), 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Bail wire round the front.
    cairo_move_to(cr, 30, 34);
    cairo_curve_to(cr, 58, 24, 70, 40, 62, 66);
    set_colour(cr, hex(0xcfd5dc));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);

    // Gear housing.
    cairo_arc(cr, gear_centre.x, gear_centre.y, 19, 0, 2 * pi);
    {
        Pattern p = radial(gear_centre.x - 7, gear_centre.y - 8, 2, gear_centre.x, gear_centre.y, 20);
        add_stop(p, 0, hex(0xe8ecf0));
        add_stop(p, 0.45, hex(0x8a939e));
        add_stop(p, 1, hex(0x30353d));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x16181c));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A gold trim ring and the maker's mark.
    cairo_arc(cr, gear_centre.x, gear_centre.y, 13, 0, 2 * pi);
    set_colour(cr, hex(0xc9a13c), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void paint_reel_handle(cairo_t* cr, int cell) {
    const Point knob = knob_in_frame(cell);
    // The arm, with a counterweight stub on the far side.
    const double a = handle_angle(cell);
    cairo_move_to(cr, gear_centre.x - 8 * std::cos(a), gear_centre.y - 8 * std::sin(a));
    cairo_line_to(cr, knob.x, knob.y);
    set_colour(cr, hex(0x1f2328));
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_colour(cr, hex(0xb9c0c8));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    // Cap over the shaft.
    cairo_arc(cr, gear_centre.x, gear_centre.y, 5, 0, 2 * pi);
    set_colour(cr, hex(0xd8b449));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x3a2d08));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Knob.
    {
        SaveGuard guard(cr);
        cairo_translate(cr, knob.x, knob.y);
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.0, 0.7);
        cairo_arc(cr, 0, 0, 7, 0, 2 * pi);
    }
    {
        Pattern p = radial(knob.x - 2, knob.y - 2, 1, knob.x, knob.y, 8);
        add_stop(p, 0, hex(0x6a6f78));
        add_stop(p, 1, hex(0x15171a));
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x0c0d0f));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

Surface paint_reel(int cell) {
    Surface surface = new_surface(reel_width, reel_height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const ReelFrame frame;
    frame.apply(cr);
    paint_reel_body(cr);
    paint_reel_handle(cr, cell);
    return surface;
}

// The player's left hand closed round the handle's knob, the forearm reaching in from the lower
// right, fading out before the picture's edge so no cut shows when the rod is turned.
Surface paint_left_hand(int cell) {
    Surface surface = new_surface(reel_width, reel_height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    const ReelFrame frame;
    const Point k = knob_in_frame(cell);
    const Point knob = frame.to_picture(k.x, k.y);

    const Point elbow{knob.x + 150, knob.y + 175};
    const double arm_angle = std::atan2(elbow.y - knob.y, elbow.x - knob.x);
    const double ca = std::cos(arm_angle);
    const double sa = std::sin(arm_angle);
    auto at = [&](double forward, double side) {
        return Point{knob.x + forward * ca - side * sa, knob.y + forward * sa + side * ca};
    };

    // Sleeve of a work jacket, fading away down the arm.
    {
        const Point a = at(34, -17);
        const Point b = at(230, -26);
        const Point c = at(230, 27);
        const Point d = at(34, 17);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
        const Point f0 = at(34, 0);
        const Point f1 = at(230, 0);
        Pattern p = linear(f0.x, f0.y, f1.x, f1.y);
        add_stop(p, 0, hex(0x35506b));
        add_stop(p, 0.55, hex(0x2b4158));
        add_stop(p, 1, hex(0x2b4158), 0.0);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // A fold or two.
        for (double f : {70.0, 120.0}) {
            const Point s0 = at(f, -14);
            const Point s1 = at(f + 18, 10);
            cairo_move_to(cr, s0.x, s0.y);
            cairo_line_to(cr, s1.x, s1.y);
        }
        set_colour(cr, hex(0x1b2a3a), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Cuff.
        const Point c0 = at(34, -18);
        const Point c1 = at(34, 18);
        cairo_move_to(cr, c0.x, c0.y);
        cairo_line_to(cr, c1.x, c1.y);
        set_colour(cr, hex(0x223446));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    const Rgb skin = hex(0xe0ab84);
    const Rgb skin_dark = hex(0xa9704a);
    // Wrist.
    {
        const Point a = at(10, -10);
        const Point b = at(36, -14);
        const Point c = at(36, 14);
        const Point d = at(10, 11);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
        set_colour(cr, skin);
        cairo_fill_preserve(cr);
        set_colour(cr, skin_dark);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Fist round the knob: the back of the hand and four curled fingers.
    {
        SaveGuard guard(cr);
        cairo_translate(cr, knob.x, knob.y);
        cairo_rotate(cr, arm_angle);
        cairo_move_to(cr, 16, -13);
        cairo_curve_to(cr, 6, -17, -9, -15, -13, -8);
        cairo_curve_to(cr, -16, -2, -15, 8, -10, 12);
        cairo_curve_to(cr, -3, 16, 10, 15, 16, 11);
        cairo_close_path(cr);
        Pattern p = radial(-2, -6, 2, 2, 0, 20);
        add_stop(p, 0, shade(skin, 1.12));
        add_stop(p, 1, shade(skin, 0.85));
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        set_colour(cr, skin_dark);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        // Finger creases.
        for (int i = 0; i < 3; ++i) {
            const double y = -7.0 + i * 6.0;
            cairo_move_to(cr, -12, y + 2);
            cairo_curve_to(cr, -6, y + 0.5, -2, y + 0.5, 2, y + 2);
        }
        set_colour(cr, skin_dark, 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        // Thumb over the top of the knob.
        cairo_move_to(cr, 12, -12);
        cairo_curve_to(cr, 2, -18, -8, -16, -10, -11);
        cairo_curve_to(cr, -6, -9, 2, -9, 10, -7);
        cairo_close_path(cr);
        set_colour(cr, shade(skin, 1.06));
        cairo_fill_preserve(cr);
        set_colour(cr, skin_dark);
        cairo_stroke(cr);
        // Knuckle light.
        cairo_arc(cr, -4, -3, 5, 0, 2 * pi);
        set_colour(cr, hex(0xffffff), 0.12);
        cairo_fill(cr);
    }
    return surface;
}

}  // namespace

void paint_rods(PictureList& out) {
    const std::array<RodShape, 16> shapes = solve_all_shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        add_png(out, "rod" + std::to_string(i) + ".png", paint_rod(shapes[i]));
    }
    for (int cell = 0; cell < 4; ++cell) {
        add_png(out, "reel" + std::to_string(cell) + ".png", paint_reel(cell));
    }
    for (int cell = 0; cell < 4; ++cell) {
        add_png(out, "lefthand" + std::to_string(cell) + ".png", paint_left_hand(cell));
    }
}

}  // namespace kelvara::art
