// The scenery fish as drawn: the leaping fish with its rings, and the school, every fish of it
// turned to its heading and seen through the water.

#include <algorithm>
#include <array>

#include "game/catalogue.h"
#include "game/scenery.h"
#include "game/sequence_rows.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

// The rings are placed by the same point on the leap spot as the splashes at the line.
constexpr int ring_dx = 76, ring_dy = 85;

// Where a growing school's fish swim, relative to the first, in the order they join.
struct Offset {
    int x, y;
};
constexpr std::array<Offset, max_school> school_formation = {{
    {0, 0},    {10, 30},  {40, 70},  {20, 80},   {30, 15},    // 1 to 5
    {50, 10},  {5, 110},  {100, 60}, {130, 20},  {160, 50},   // 6 to 10
    {110, 90}, {190, 45}, {80, 100}, {120, 130}, {150, 65},   // 11 to 15
    {60, 120}, {70, 145}, {90, 180}, {140, 120}, {170, 95},   // 16 to 20
}};
// Two schools keep a shape of their own: a pair swims diagonally apart, and a five closes up.
constexpr Offset pair_second = {50, 50};
constexpr Offset five_fifth = {30, 10};
// The widest offset is the one a school from the left starts shifted by.
static_assert(std::max_element(school_formation.begin(), school_formation.end(), [](Offset a, Offset b) {
                  return a.x < b.x;
              })->x == formation_width);

}  // namespace

void draw_leaping_fish(Painter& painter, const FishingGame& game) {
    const LeapRow* row = game.shown.leap;
    if (row == nullptr) return;
    const int x = game.g->leap_x, y = game.g->leap_y;
    if (row->fish != LeapFish::no_fish) {
        const ImageHandle whole = catalogue_picture(game, game.g->leap_species);
        const FishScale s = fish_scale(game.size_of(whole), game.g->leap_size);
        const ImageHandle picture = row->fish == LeapFish::head_half ? game.half_picture(whole) : whole;
        painter.draw_image_rotated(x - s.width / 2, y - row->rise * s.length / 2, s.w / 2, 0, s.scale, row->angle,
                               picture, 1, 0);
    }
    if (row->wave != no_wave)
        painter.draw_image(x - ring_dx, y - ring_dy, game.img_wave[static_cast<std::size_t>(row->wave)], 1);
}

void draw_school(Painter& painter, const FishingGame& game) {
    if (!game.shown.school) return;
    const FrameShown::School& school = *game.shown.school;
    const GameGlobals& g = *game.g;
    const bool from_left = g.school_heading > 0;
    painter.set_blend(1, school_opacity(g.effective_time, from_left));

    const int c = std::clamp(g.school_count, 0, max_school);
    std::array<Offset, max_school> fish = school_formation;
    if (c == 2) fish[1] = pair_second;
    if (c == 5) fish[4] = five_fifth;
    std::sort(fish.begin(), fish.begin() + c, [](const Offset& a, const Offset& b) { return a.x < b.x; });
    for (int k = 0; k < c; ++k) {
        const Offset& o = fish[static_cast<std::size_t>(k)];
        // Turning the upright picture by the heading points every head the way the school swims.
        const int x = g.school_x + o.x + school.dx - (from_left ? formation_width : 0);
        painter.draw_image_rotated(x, g.school_y + o.y + school.dy, school.picture_width / 2, 0, school.scale,
                               g.school_heading, school.picture, 1, from_left ? 1 : 0);
    }
    painter.set_blend(0, 0);
}

}  // namespace kelvara
