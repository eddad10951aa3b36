#pragma once

// Scenery: now and then a fish leaps somewhere on the sea, or a translucent school swims diagonally
// across the lower screen. Nothing in the fishing depends on them, and only one is under way at a
// time. The game starts them and moves them on; the scene draws them from what is here.

#include "game/fishing_game.h"

namespace kelvara {

// π/2 and π/8 as the single-precision values the headings and the leap's tilt were made with.
constexpr double half_pi = 1.5707963705062866;
constexpr double eighth_pi = 0.39269909262657166;

// The leap: rings, the head half above the surface, the fish tilted one way, clear of the water by
// half its length, tilted the other way, the head half again, then widening rings. The fish rows
// place the head rise half lengths above the surface.
enum class LeapFish { no_fish, head_half, whole };
struct LeapRow {
    int from, to;
    LeapFish fish;
    int rise;      // half lengths
    double angle;  // radians, clockwise
    int wave;      // drawn after the fish
};

// The most fish a school holds, and the widest x offset of its formation: a school from the left
// starts shifted by it, so every head begins off screen.
constexpr int max_school = 20;
constexpr int formation_width = 190;

// A picture drawn n cm long on the screen's scale.
struct FishScale {
    int w = 0, h = 0;  // the picture
    int length = 0;    // L, pixels
    int width = 0;     // W, pixels
    double scale = 0;  // L / h
};
FishScale fish_scale(PictureSize picture, int size_cm);

// How far the school has swum after t ticks: two pixels a tick along the heading turned back a
// quarter, rightward and down from the left, leftward and down from the right.
struct Travel {
    int dx, dy;
};
Travel school_travel(double heading, int t);

// The school's opacity (of 255) at a fishing time, by the side it comes from.
int school_opacity(int effective_time, bool from_left);

}  // namespace kelvara
