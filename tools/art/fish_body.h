#pragma once

// A fish seen from the side, painted from a plan of proportions, colours and fins, then turned
// upright for the game: the catch pictures stand on their heads' ends, mouth on the top edge,
// belly to the left and back to the right, so that the catch screen, which turns them a quarter
// turn back, shows every fish head left and belly down.
//
// The plan is written lying down: `along` runs from the mouth (0) to the end of the tail (1),
// `across` from the back edge of the picture (0) to the belly edge (1).

#include "canvas.h"

#include <functional>
#include <vector>

namespace kelvara::art {

enum class TailShape { forked, notched, truncate, rounded };
enum class FinKind { none, spiny, soft };

struct FinPlan {
    FinKind kind = FinKind::none;
    double from = 0, to = 0;  // along the profile
    double height = 0;        // tallest ray, as a fraction of the picture's depth
    int rays = 0;
    double lean = 0.5;        // how far rays lean back, per unit of height
};

struct FishPlan {
    const char* file;
    int width, height;  // picture size: the fish's depth and length
    double mouth;       // where the mouth meets the top edge, as a fraction of the width

    // Body outline.
    double back, belly;     // across of the top of the back and the bottom of the belly
    double deepest;         // along of the deepest point
    double blunt;           // 0 pointed snout .. 1 steep forehead
    double peduncle;        // along where the tail fin begins
    double peduncle_half;   // half the depth of the tail stalk, across
    double tail_axis;       // across of the tail's centre line
    TailShape tail;
    double tail_half;       // half the span of the tail fin, across

    FinPlan dorsal, dorsal2, anal, pelvic, pectoral;

    Rgb back_colour, flank_colour, belly_colour, fin_colour;
    Rgb lower_fin_colour;  // anal and pelvic fins
    double eye_along, eye_across, eye_size;  // eye radius as a fraction of the depth
    Rgb iris;
};

// What a species' markings need to know about the body they are painted on.
class FishBody {
public:
    FishBody(const FishPlan& plan);
    double length() const { return length_; }
    double depth() const { return depth_; }
    // Body profile in lying-down pixels.
    double top_at(double x) const;
    double bottom_at(double x) const;
    void body_path(cairo_t* cr) const;
    const FishPlan& plan() const { return plan_; }

private:
        const FishPlan& plan_;
    double length_, depth_;
    std::vector<double> top_, bottom_;  // sampled every pixel of length
    std::vector<std::pair<double, double>> upper_, lower_;
};

using Markings = std::function<void(cairo_t*, const FishBody&)>;

// Paints the plan, calling `markings` with the body clipped and the lying-down frame set up, and
// `extras` (spines, spots on the fins) unclipped over the finished fish.
Surface paint_fish_picture(const FishPlan& plan, const Markings& markings, const Markings& extras);

// The frame that turns lying-down pixels into the upright picture.
void apply_upright_frame(cairo_t* cr, int width);

// Shared marking helpers.
void paint_eye(cairo_t* cr, double x, double y, double r, Rgb iris);
void paint_scales(cairo_t* cr, const FishBody& body, double size, double alpha);

}  // namespace kelvara::art
