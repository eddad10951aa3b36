/*
 * Builds a fish's outline from its proportions and paints the whole picture around it. FishBody
 * joins cubic curves into an upper and a lower polyline, then resamples both to one height per
 * unit of length, which lets painters ask where the back or belly lies at a given x.
 * paint_fish_picture turns the canvas so that the fish can be drawn lying on its side, then layers
 * tail, edge fins, body, markings, outline, pectoral fin, mouth, eye and extras. That order
 * matters, since fins painted before the body rely on it to hide their roots.
 */
#include "fish_body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvara::art {

namespace {

constexpr double pi = std::numbers::pi;

struct P {
    double x, y;
};

// Weights the four points so that t = 0 gives a and t = 1 gives d exactly; at t = 0.5 the weights
// are 1/8, 3/8, 3/8 and 1/8.
P cubic(P a, P b, P c, P d, double t) {
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

void sample(std::vector<std::pair<double, double>>& out, P a, P b, P c, P d) {
    constexpr int steps = 120;
    // A later segment must start where the previous one ended, so its first point is skipped to
    // avoid a duplicate: the first call adds 121 points and the next 120.
    for (int i = out.empty() ? 0 : 1; i <= steps; ++i) {
        const P p = cubic(a, b, c, d, static_cast<double>(i) / steps);
        out.emplace_back(p.x, p.y);
    }
}

// Profile height at each whole x, from a polyline that runs left to right.
std::vector<double> resample(const std::vector<std::pair<double, double>>& line, double length) {
    // Indexes 0 to length + 1, one more than a lookup at x = length needs. j only moves forward
    // because x grows, so the line is walked once; it must hold at least one point.
    std::vector<double> out(static_cast<std::size_t>(length) + 2);
    std::size_t j = 0;
    for (std::size_t x = 0; x < out.size(); ++x) {
        const double fx = static_cast<double>(x);
        while (j + 1 < line.size() && line[j + 1].first < fx) ++j;
        // Past the last point the final height is held, which gives the stretch under the tail a
        // usable value.
        if (j + 1 >= line.size()) {
            out[x] = line.back().second;
            continue;
        }
        const auto [x0, y0] = line[j];
        const auto [x1, y1] = line[j + 1];
        // Two points at the same x would divide by zero, so the first one's height is taken
        // instead.
        const double t = x1 > x0 ? std::clamp((fx - x0) / (x1 - x0), 0.0, 1.0) : 0.0;
        out[x] = y0 + (y1 - y0) * t;
    }
    return out;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// Lengths here are in fish coordinates: the picture's height is the body's length and its width
// the body's depth. The curves assume that the deepest point lies before the stalk, since resample
// needs x to run from left to right.
FishBody::FishBody(const FishPlan& plan)
    : plan_(plan), length_(plan.height), depth_(plan.width) {
    const double L = length_;
    const double D = depth_;
    const double snout = (1.0 - plan.mouth) * D;
    const double back = plan.back * D;
    const double belly = plan.belly * D;
    const double deep = plan.deepest * L;
    const double ped = plan.peduncle * L;
    const double ped_top = (plan.tail_axis - plan.peduncle_half) * D;
    const double ped_bottom = (plan.tail_axis + plan.peduncle_half) * D;
    const double tip = std::max(1.5, D * 0.012);  // a blunt lip, so the mouth touches the top edge

    const P s_up{0, snout - tip};
    const P s_down{0, snout + tip};
    // A higher blunt moves the first control point nearer the snout and closer to the back line,
    // which steepens the forehead: 0.1 puts it 0.405 of the way up, 0.8 puts it 0.79.
    sample(upper_, s_up, {L * 0.012 * (1.5 - plan.blunt), lerp(snout, back, 0.35 + 0.55 * plan.blunt)},
           {deep * 0.45, back}, {deep, back});
    // The control points on either side of the deepest point share its height, so the two curves
    // meet there with a level tangent and no kink.
    sample(upper_, {deep, back}, {lerp(deep, ped, 0.45), back}, {ped - (ped - deep) * 0.25, ped_top},
           {ped, ped_top});
    // A level stretch past the stalk lets the body overlap the root of the tail.
    upper_.emplace_back(ped + 0.03 * L, ped_top);
    // The belly is deepest slightly behind the back's deepest point, but at 0.8 of the way to the
    // stalk at most, so the second curve still runs forward.
    const double belly_at = std::min(deep * 1.08, ped * 0.8);
    sample(lower_, s_down, {L * 0.02, lerp(snout, belly, 0.55)}, {belly_at * 0.5, belly}, {belly_at, belly});
    sample(lower_, {belly_at, belly}, {lerp(belly_at, ped, 0.5), belly}, {ped - (ped - belly_at) * 0.2, ped_bottom},
           {ped, ped_bottom});
    lower_.emplace_back(ped + 0.03 * L, ped_bottom);
    top_ = resample(upper_, L);
    bottom_ = resample(lower_, L);
}

double FishBody::top_at(double x) const {
    // Positions off either end take the end value, so painters may overshoot. The fraction is
    // dropped, not rounded: 10.9 reads entry 10.
    const auto i = static_cast<std::size_t>(std::clamp(x, 0.0, length_));
    return top_[std::min(i, top_.size() - 1)];
}

double FishBody::bottom_at(double x) const {
    const auto i = static_cast<std::size_t>(std::clamp(x, 0.0, length_));
    return bottom_[std::min(i, bottom_.size() - 1)];
}

// Out along the back and home along the belly in reverse, which gives one closed ring. It only
// sets the path and discards any earlier one; the caller fills, strokes or clips.
void FishBody::body_path(cairo_t* cr) const {
    cairo_new_path(cr);
    cairo_move_to(cr, upper_.front().first, upper_.front().second);
    for (const auto& [x, y] : upper_) cairo_line_to(cr, x, y);
    for (auto it = lower_.rbegin(); it != lower_.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
}

// Maps a fish point (x, y) to the picture point (width - y, x): the snout goes to the top and the
// back to the right. With width 266, (100, 20) lands on (246, 100). The snout's y of (1 - mouth) *
// width therefore lands at mouth * width across the top edge.
void apply_upright_frame(cairo_t* cr, int width) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 0, 1, -1, 0, width, 0);
    cairo_transform(cr, &m);
}

// Rim, iris, pupil and two glints are painted from large to small, each over the last. Sizes and
// offsets scale with r, and the larger glint lies toward smaller x and y.
void paint_eye(cairo_t* cr, double x, double y, double r, Rgb iris) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 1.12, 0, 2 * pi);
    set_colour(cr, hex(0x1a1a1a), 0.85);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    {
        Pattern p = radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
        add_stop(p, 0, shade(iris, 1.35));
        add_stop(p, 1, shade(iris, 0.7));
        cairo_set_source(cr, p.get());
    }
    cairo_fill(cr);
    cairo_arc(cr, x + r * 0.05, y, r * 0.58, 0, 2 * pi);
    set_colour(cr, hex(0x050608));
    cairo_fill(cr);
    cairo_arc(cr, x - r * 0.22, y - r * 0.25, r * 0.2, 0, 2 * pi);
    set_colour(cr, hex(0xffffff), 0.9);
    cairo_fill(cr);
    cairo_arc(cr, x + r * 0.25, y + r * 0.22, r * 0.09, 0, 2 * pi);
    set_colour(cr, hex(0xffffff), 0.5);
    cairo_fill(cr);
}

// Tiles everything behind the first fifth of the length, not just the body, so the caller must
// have the body clip set.
void paint_scales(cairo_t* cr, const FishBody& body, double size, double alpha) {
    const double L = body.length();
    const double D = body.depth();
    cairo_set_line_width(cr, std::max(0.6, size * 0.09));
    int row = 0;
    // Rows are 0.55 of a scale apart and odd rows shift by half a scale, so the arcs overlap like
    // tiles. For size 18.62 the step is 10.24 and the shift 9.31.
    for (double y = 0; y < D + size; y += size * 0.55, ++row) {
        const double offset = (row % 2) * size * 0.5;
        for (double x = L * 0.2 + offset; x < L; x += size) {
            cairo_new_path(cr);
            // The arc passes through the side facing the snout and leaves the side facing the tail
            // open.
            cairo_arc(cr, x, y, size * 0.55, pi * 0.35, pi * 1.65);
            set_colour(cr, hex(0x000000), alpha);
            cairo_stroke(cr);
        }
    }
}

namespace {

// colour is used at the root and edge at the outer end; painters scale alpha for the two ends
// separately.
struct FinStyle {
    Rgb colour;
    Rgb edge;
    double alpha;
};

// Uses up the current path, so a caller that still needs the shape has to rebuild it or clip
// first.
void stroke_outline(cairo_t* cr, Rgb colour, double width) {
    set_colour(cr, colour, 0.9);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A fin along the back (direction -1) or the belly (+1).
void paint_edge_fin(cairo_t* cr, const FishBody& body, const FinPlan& fin, double direction, const FinStyle& style,
                    double outline) {
    if (fin.kind == FinKind::none) return;
    const double L = body.length();
    const double D = body.depth();
    const double x0 = fin.from * L;
    const double x1 = fin.to * L;
    const double h = fin.height * D;
    auto profile = [&](double x) { return direction < 0 ? body.top_at(x) : body.bottom_at(x); };
    // Depth runs across the picture's width, so tips are held one unit inside both sides; a tall
    // fin on a deep body flattens there and is not cut off.
    auto limit = [&](double y) { return std::clamp(y, 1.0, D - 1.0); };
    // Gives the ray's height at t along the fin as a share of h. Spiny fins rise fast and fall
    // slowly: 0.05 at the front, about 0.89 at t = 0.45 and 0.7 at the rear.
    auto envelope = [&](double t) {
        if (fin.kind == FinKind::spiny) return std::sin(pi / 2 * std::min(1.0, t * 2.2)) * (1.0 - 0.35 * t) + 0.05;
        // A rounded hump with 1 in the middle and about 0.23 at both ends. The clamp keeps the
        // sine from going negative, where a fractional power would give NaN.
        return std::pow(std::sin(pi * std::clamp(t * 0.92 + 0.04, 0.0, 1.0)), 0.7);
    };
    // At least two, because t divides by this number. The loop includes both ends, so there is one
    // more tip than rays.
    const int rays = std::max(2, fin.rays);
    std::vector<P> tips;
    for (int i = 0; i <= rays; ++i) {
        const double t = static_cast<double>(i) / rays;
        const double x = lerp(x0, x1, t);
        const double height = h * envelope(t);
        tips.push_back({x + fin.lean * height, limit(profile(x) + direction * height)});
    }
    // Moves the root 3 units into the body on either side: down from the back, up from the belly.
    // The body is painted over it.
    const double inset = direction * -3.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, profile(x0) + inset);
    if (fin.kind == FinKind::spiny) {
        for (std::size_t i = 0; i < tips.size(); ++i) {
            cairo_line_to(cr, tips[i].x, tips[i].y);
            if (i + 1 < tips.size()) {
                // Membrane dips between the spines.
                const double mx = 0.5 * (tips[i].x + tips[i + 1].x);
                // The base is read part of the way back along the lean, and the dip is set 0.7 of
                // the way from there to the middle of the two tips, which leaves the spines
                // standing out.
                const double base = profile(mx - fin.lean * 0.3 * h);
                const double my = lerp(base, 0.5 * (tips[i].y + tips[i + 1].y), 0.7);
                cairo_line_to(cr, mx, my);
            }
        }
    } else {
        for (const P& p : tips) cairo_line_to(cr, p.x, p.y);
    }
    cairo_line_to(cr, x1, profile(x1) + inset);
    cairo_close_path(cr);
    {
        const double y0 = profile(0.5 * (x0 + x1));
        // One base height, taken at the fin's middle, serves the whole gradient; it does not
        // follow the curve of the back.
        Pattern p = linear(0, y0, 0, y0 + direction * h);
        add_stop(p, 0, style.colour, style.alpha);
        add_stop(p, 1, style.edge, style.alpha * 0.85);
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    stroke_outline(cr, shade(style.colour, 0.4), outline * 0.7);
    // Rays.
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const double x = lerp(x0, x1, static_cast<double>(i) / rays);
        cairo_move_to(cr, x, profile(x));
        cairo_line_to(cr, tips[i].x, tips[i].y);
    }
    set_colour(cr, shade(style.colour, fin.kind == FinKind::spiny ? 0.45 : 0.6), 0.7);
    cairo_set_line_width(cr, fin.kind == FinKind::spiny ? outline * 0.8 : outline * 0.45);
    cairo_stroke(cr);
}


void paint_caudal(cairo_t* cr, const FishBody& body, const FishPlan& plan, const FinStyle& style, double outline) {
    const double L = body.length();
    const double D = body.depth();
    const double x0 = plan.peduncle * L;
    const double axis = plan.tail_axis * D;
    const double ph = plan.peduncle_half * D;
    // Holds both tail tips one unit inside the picture, whichever side the axis is closer to.
    const double th = std::min(plan.tail_half * D, std::min(axis - 1.0, D - 1.0 - axis));
    const double end = L - 1.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 2, axis - ph);
    switch (plan.tail) {
        case TailShape::forked:
        case TailShape::notched: {
            // Depth of the cut in the rear edge. A forked tail from 585 to 749 is cut 90.2 units
            // deep; a notched one of that size would be cut 32.8.
            const double notch = plan.tail == TailShape::forked ? (end - x0) * 0.55 : (end - x0) * 0.2;
            cairo_curve_to(cr, lerp(x0, end, 0.5), axis - ph * 1.3, lerp(x0, end, 0.8), axis - th * 0.9, end, axis - th);
            cairo_curve_to(cr, end - notch * 0.5, axis - th * 0.55, end - notch, axis - th * 0.15, end - notch, axis);
            cairo_curve_to(cr, end - notch, axis + th * 0.15, end - notch * 0.5, axis + th * 0.55, end, axis + th);
            cairo_curve_to(cr, lerp(x0, end, 0.8), axis + th * 0.9, lerp(x0, end, 0.5), axis + ph * 1.3, x0 - 2, axis + ph);
            break;
        }
        case TailShape::truncate:
            cairo_curve_to(cr, lerp(x0, end, 0.5), axis - ph * 1.2, lerp(x0, end, 0.85), axis - th * 0.95, end, axis - th);
            cairo_curve_to(cr, end - (end - x0) * 0.06, axis - th * 0.3, end - (end - x0) * 0.06, axis + th * 0.3, end, axis + th);
            cairo_curve_to(cr, lerp(x0, end, 0.85), axis + th * 0.95, lerp(x0, end, 0.5), axis + ph * 1.2, x0 - 2, axis + ph);
            break;
        case TailShape::rounded:
            cairo_curve_to(cr, lerp(x0, end, 0.4), axis - ph * 1.4, lerp(x0, end, 0.75), axis - th, lerp(x0, end, 0.9), axis - th * 0.8);
            // Control points past the end do not carry the curve there. With the tail from 380 to
            // 474 it starts at 464.6 and its middle reaches 0.25 * 464.6 + 0.75 * 475 = 472.4.
            cairo_curve_to(cr, end + 1, axis - th * 0.5, end + 1, axis + th * 0.5, lerp(x0, end, 0.9), axis + th * 0.8);
            cairo_curve_to(cr, lerp(x0, end, 0.75), axis + th, lerp(x0, end, 0.4), axis + ph * 1.4, x0 - 2, axis + ph);
            break;
    }
    cairo_close_path(cr);
    {
        Pattern p = linear(x0, 0, end, 0);
        add_stop(p, 0, style.colour, style.alpha);
        add_stop(p, 1, style.edge, style.alpha * 0.9);
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    SaveGuard clip_guard(cr);
    // The path is kept so the outline can still be stroked. The clip lasts to the end of the
    // function because the rays need it too: in a forked tail the middle ones run past the notch.
    cairo_clip_preserve(cr);
    stroke_outline(cr, shade(style.colour, 0.4), outline * 1.4);  // half of it falls inside the clip
    // Rays fanning from the stalk.
    for (int i = -8; i <= 8; ++i) {
        const double t = i / 8.0;
        cairo_move_to(cr, x0, axis + t * ph * 0.8);
        cairo_line_to(cr, end - (end - x0) * 0.12 * (1 - std::abs(t)), axis + t * th * 0.92);
    }
    set_colour(cr, shade(style.colour, 0.6), 0.45);
    cairo_set_line_width(cr, outline * 0.4);
    cairo_stroke(cr);
}

void paint_pelvic(cairo_t* cr, const FishBody& body, const FinPlan& fin, const FinStyle& style, double outline) {
    if (fin.kind == FinKind::none) return;
    const double L = body.length();
    const double D = body.depth();
    const double x0 = fin.from * L;
    const double x1 = fin.to * L;
    const double y0 = body.bottom_at(x0) - 3;
    // The fin hangs below the belly line, so its tip is stopped one unit inside the picture.
    const double tip_y = std::min(D - 1.0, body.bottom_at(x1) + fin.height * D);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + fin.height * D * 0.7, x1 - (x1 - x0) * 0.1, tip_y, x1 + fin.lean * fin.height * D, tip_y);
    cairo_curve_to(cr, x1, tip_y - fin.height * D * 0.3, x1 - (x1 - x0) * 0.2, body.bottom_at(x1) - 2, x1 - (x1 - x0) * 0.1, body.bottom_at(x1) - 3);
    cairo_close_path(cr);
    set_colour(cr, style.colour, style.alpha);
    cairo_fill_preserve(cr);
    stroke_outline(cr, shade(style.colour, 0.4), outline * 0.6);
}

void paint_pectoral(cairo_t* cr, const FishBody& body, const FinPlan& fin, const FinStyle& style, double outline) {
    if (fin.kind == FinKind::none) return;
    const double L = body.length();
    const double D = body.depth();
    const double x0 = fin.from * L;
    const double x1 = fin.to * L;
    // The root sits a little below the middle of the flank at the fin's front end. This fin is
    // painted after the body, so its root is meant to be seen.
    const double mid = lerp(body.top_at(x0), body.bottom_at(x0), 0.62);
    const double spread = fin.height * D;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, mid - spread * 0.12);
    cairo_curve_to(cr, lerp(x0, x1, 0.4), mid - spread * 0.5, lerp(x0, x1, 0.85), mid - spread * 0.45, x1, mid - spread * 0.1);
    cairo_curve_to(cr, x1 + (x1 - x0) * 0.05, mid + spread * 0.15, lerp(x0, x1, 0.7), mid + spread * 0.45, x0, mid + spread * 0.14);
    cairo_close_path(cr);
    {
        Pattern p = linear(x0, 0, x1, 0);
        // The extra strength at the root is capped because alpha may not pass 1; with 0.85 it
        // comes to 0.95.
        add_stop(p, 0, style.colour, std::min(1.0, style.alpha + 0.1));
        add_stop(p, 1, style.edge, style.alpha * 0.7);
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    stroke_outline(cr, shade(style.colour, 0.45), outline * 0.55);
    for (int i = 0; i < 7; ++i) {
        const double t = (i - 3) / 3.0;
        cairo_move_to(cr, x0 + 2, mid + t * spread * 0.08);
        cairo_line_to(cr, lerp(x0, x1, 0.9), mid + t * spread * 0.32 - spread * 0.08);
    }
    set_colour(cr, shade(style.colour, 0.55), 0.5);
    cairo_set_line_width(cr, outline * 0.35);
    cairo_stroke(cr);
}

}  // namespace

// Both callbacks get the turned canvas, so they draw in fish coordinates. Either may be empty.
Surface paint_fish_picture(const FishPlan& plan, const Markings& markings, const Markings& extras) {
    Surface surface = new_surface(plan.width, plan.height);
    Context context = new_context(surface);
    cairo_t* cr = context.get();
    apply_upright_frame(cr, plan.width);

    const FishBody body(plan);
    const double L = body.length();
    const double D = body.depth();
    // Line weight follows the depth within limits: D = 95 would give 1.14 and is raised to 1.4, D
    // = 390 would give 4.68 and is cut to 3.2.
    const double outline = std::clamp(D * 0.012, 1.4, 3.2);
    const Rgb outline_colour = shade(plan.back_colour, 0.3);
    const FinStyle fins{plan.fin_colour, shade(plan.fin_colour, 1.25), 0.92};

    paint_caudal(cr, body, plan, fins, outline);
    paint_edge_fin(cr, body, plan.dorsal, -1, fins, outline);
    paint_edge_fin(cr, body, plan.dorsal2, -1, fins, outline);
    const FinStyle lower_fins{plan.lower_fin_colour, shade(plan.lower_fin_colour, 1.25), 0.92};
    paint_edge_fin(cr, body, plan.anal, +1, lower_fins, outline);
    paint_pelvic(cr, body, plan.pelvic, lower_fins, outline);

    // Body: back to belly, a soft light along the upper flank and a shadow toward the tail.
    body.body_path(cr);
    {
        // The stops are spread between the back and belly lines, so the flank colour falls at the
        // same relative height on slim and deep fish.
        Pattern p = linear(0, plan.back * D, 0, plan.belly * D);
        add_stop(p, 0, plan.back_colour);
        add_stop(p, 0.45, plan.flank_colour);
        add_stop(p, 1, plan.belly_colour);
        cairo_set_source(cr, p.get());
    }
    cairo_fill_preserve(cr);
    {
        SaveGuard clip_guard(cr);
        // The clip uses up the body path, which is why it is built again twice below. It also
        // bounds the two paints, which would otherwise tint the whole picture.
        cairo_clip(cr);
        {
            Pattern p = linear(0, plan.back * D, 0, plan.belly * D);
            add_stop(p, 0, hex(0xffffff), 0.0);
            add_stop(p, 0.3, hex(0xffffff), 0.22);
            add_stop(p, 0.5, hex(0xffffff), 0.0);
            cairo_set_source(cr, p.get());
            cairo_paint(cr);
        }
        {
            Pattern p = linear(0, 0, L, 0);
            add_stop(p, 0.45, hex(0x000000), 0.0);
            add_stop(p, 1, hex(0x000000), 0.25);
            cairo_set_source(cr, p.get());
            cairo_paint(cr);
        }
        if (markings) {
            // Undoes the line widths, sources and transforms a marking function leaves behind, so
            // the gill line starts from a known state.
            SaveGuard marking_guard(cr);
            markings(cr, body);
        }
        // Gill cover: a dark edge with a light rim behind the eye.
        const double gx = (plan.eye_along + 0.075) * L + plan.eye_size * D * 1.2;
        const double gt = body.top_at(gx);
        const double gb = body.bottom_at(gx);
        cairo_new_path(cr);
        cairo_move_to(cr, gx - (gb - gt) * 0.1, gt);
        cairo_curve_to(cr, gx + (gb - gt) * 0.18, lerp(gt, gb, 0.35), gx + (gb - gt) * 0.12, lerp(gt, gb, 0.7), gx - (gb - gt) * 0.12, gb);
        set_colour(cr, shade(plan.back_colour, 0.35), 0.55);
        cairo_set_line_width(cr, outline * 1.1);
        cairo_stroke(cr);
        // Shadow inside the outline gives the body its roundness.
        body.body_path(cr);
        set_colour(cr, shade(plan.back_colour, 0.4), 0.35);
        // The clip hides the outer half, so a band of 2.5 outline widths remains inside the edge.
        cairo_set_line_width(cr, outline * 5);
        cairo_stroke(cr);
    }
    // Rebuilt outside the clipped block so the outline shows at its full width and covers the
    // ragged edge of the markings.
    body.body_path(cr);
    stroke_outline(cr, outline_colour, outline);

    paint_pectoral(cr, body, plan.pectoral, {shade(plan.fin_colour, 1.05), shade(plan.fin_colour, 1.3), 0.85}, outline);

    // Mouth: the gape running back from the lips.
    const double snout = (1 - plan.mouth) * D;
    const double ex = plan.eye_along * L;
    cairo_new_path(cr);
    cairo_move_to(cr, 1, snout);
    cairo_curve_to(cr, ex * 0.4, snout + D * 0.01, ex * 0.7, snout + D * 0.03, std::max(ex * 0.85, 4.0), snout + D * 0.045);
    set_colour(cr, shade(plan.back_colour, 0.25), 0.9);
    cairo_set_line_width(cr, outline * 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    paint_eye(cr, ex, plan.eye_across * D, plan.eye_size * D, plan.iris);
    if (extras) {
        // No body clip is active here, so extras can draw on the tail or beyond the back.
        SaveGuard extras_guard(cr);
        extras(cr, body);
    }
    return surface;
}

}  // namespace kelvara::art
