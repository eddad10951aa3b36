// Scenery: now and then a fish leaps somewhere on the sea, or a translucent school swims diagonally
// across the lower screen. Nothing in the fishing depends on them, and only one is under way at a
// time. How often they come, which species and how big follows the fishing time in force.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "game/catalogue.h"
#include "game/fishing_game.h"
#include "scene/scene_timeline.h"

namespace kelvara {
namespace {

// π/2 and π/8 as the single-precision values the headings and the leap's tilt were made with.
constexpr double half_pi = 1.5707963705062866;
constexpr double eighth_pi = 0.39269909262657166;

// A species that may appear, and its length in cm: base + a draw of 0..spread.
struct SceneryFish {
    SpeciesCode species;
    int spread, base;
};

constexpr SceneryFish day_leaps[] = {
    {50004, 5, 10}, {50005, 5, 10}, {50006, 5, 10}, {50007, 5, 10}, {50008, 10, 10},
};
constexpr SceneryFish dusk_leaps[] = {
    {50001, 5, 10}, {50004, 10, 10}, {50005, 10, 10}, {50006, 10, 10}, {50007, 10, 10},
};
constexpr SceneryFish night_leaps[] = {
    {50001, 10, 10}, {50004, 10, 10}, {50005, 10, 10}, {50006, 10, 10}, {50007, 15, 10}, {50011, 4, 8},
};
constexpr SceneryFish day_schools[] = {{50007, 5, 10}, {50008, 10, 10}};
constexpr SceneryFish dusk_schools[] = {{50001, 5, 10}, {50007, 10, 10}};
constexpr SceneryFish night_schools[] = {{50001, 10, 10}, {50007, 15, 10}, {50011, 4, 8}};

// By fishing time: a start comes with the chance 1 in chance + 1 per frame; the species that leap
// and that school; the school's opacity (of 255) by the side it comes from. Dusk fish show most
// often; in the dark a school coming from the right is barely seen.
struct SceneryByTime {
    int time;
    int chance;
    std::span<const SceneryFish> leaps, schools;
    int opacity_from_left, opacity_from_right;
};
constexpr SceneryByTime scenery_by_time[] = {
    {0, 1800, day_leaps, day_schools, 80, 80},
    {time_dusk, 600, dusk_leaps, dusk_schools, 40, 30},
    {time_night, 1200, night_leaps, night_schools, 20, 5},
    {time_night_lamp, 1200, night_leaps, night_schools, 30, 10},
};

const SceneryByTime* scenery_for(int time) {
    for (const SceneryByTime& row : scenery_by_time)
        if (row.time == time) return &row;
    return nullptr;
}

// Draws a species from the table and then its length, in that order.
const SceneryFish& draw_fish(Kit& kit, std::span<const SceneryFish> fish, int& size) {
    const int i = kit.random_upto(static_cast<int>(fish.size()) - 1);
    const SceneryFish& chosen = fish[static_cast<std::size_t>(i)];
    size = kit.random_upto(chosen.spread) + chosen.base;
    return chosen;
}

// The leap: rings, the head half above the surface, the fish tilted one way, clear of the water by
// half its length, tilted the other way, the head half again, then widening rings. The fish rows
// place the head rise half lengths above the surface.
enum class LeapFish { none, head_half, whole };
struct LeapRow {
    int from, to;
    LeapFish fish;
    int rise;      // half lengths
    double angle;  // radians, clockwise
    int wave;      // drawn after the fish
};
constexpr LeapRow leap[] = {
    {0, 2, LeapFish::none, 0, 0, 0},
    {3, 5, LeapFish::none, 0, 0, 1},
    {6, 11, LeapFish::head_half, 1, 0, 2},
    {12, 17, LeapFish::whole, 2, eighth_pi, no_wave},
    {18, 29, LeapFish::whole, 3, 0, no_wave},
    {30, 35, LeapFish::whole, 2, -eighth_pi, no_wave},
    {36, 38, LeapFish::head_half, 1, 0, 0},
    {39, 41, LeapFish::none, 0, 0, 1},
    {42, 47, LeapFish::none, 0, 0, 2},
    {48, 53, LeapFish::none, 0, 0, 3},
    {54, 59, LeapFish::none, 0, 0, 4},
};

// The rings are placed by the same point on the leap spot as the splashes at the line.
constexpr int ring_dx = 76, ring_dy = 85;

// Where a growing school's fish swim, relative to the first, in the order they join.
struct Offset {
    int x, y;
};
constexpr int max_school = 20;
constexpr std::array<Offset, max_school> school_formation = {{
    {0, 0},    {10, 30},  {40, 70},  {20, 80},   {30, 15},    // 1 to 5
    {50, 10},  {5, 110},  {100, 60}, {130, 20},  {160, 50},   // 6 to 10
    {110, 90}, {190, 45}, {80, 100}, {120, 130}, {150, 65},   // 11 to 15
    {60, 120}, {70, 145}, {90, 180}, {140, 120}, {170, 95},   // 16 to 20
}};
// Two schools keep a shape of their own: a pair swims diagonally apart, and a five closes up.
constexpr Offset pair_second = {50, 50};
constexpr Offset five_fifth = {30, 10};
// The widest x offset: a school from the left starts shifted by it, so every head begins off screen.
constexpr int formation_width = 190;
static_assert(std::max_element(school_formation.begin(), school_formation.end(), [](Offset a, Offset b) {
                  return a.x < b.x;
              })->x == formation_width);

// A picture drawn n cm long on the screen's scale.
struct FishScale {
    int w = 0, h = 0;  // the picture
    int length = 0;    // L, pixels
    int width = 0;     // W, pixels
    double scale = 0;  // L / h
};
FishScale fish_scale(Kit& kit, ImageHandle picture, int size_cm) {
    FishScale s;
    kit.image_size(picture, s.w, s.h);
    s.length = size_cm * pixels_per_metre / 100;
    if (s.h > 0) {  // a picture that failed to load draws nothing anyway
        s.width = s.length * s.w / s.h;
        s.scale = static_cast<double>(s.length) / s.h;
    }
    return s;
}

}  // namespace

void FishingGame::spawn_scenery_fish() {
    if (g.leap_active == 1 || g.school_active == 1) return;
    const SceneryByTime* by_time = scenery_for(g.effective_time);
    if (by_time == nullptr || kit.random_upto(by_time->chance) != 0) return;

    if (kit.random_upto(3) == 0) {
        g.leap_active = 1;
        g.leap_species = draw_fish(kit, by_time->leaps, g.leap_size).species;
        g.leap_x = kit.random_upto(600);
        g.leap_y = kit.random_upto(350) + 400;
    } else {
        g.school_active = 1;
        g.school_species = draw_fish(kit, by_time->schools, g.school_size).species;
        g.school_count = kit.random_upto(max_school - 1) + 1;
        const bool from_left = kit.random_upto(1) == 0;
        g.school_x = from_left ? 0 : 800;
        g.school_y = kit.random_upto(250) + 500;
        const int w = kit.random_upto(78);
        g.school_heading = from_left ? half_pi + w / 100.0 : -half_pi - w / 100.0;
    }
}

void FishingGame::draw_leaping_fish(SpeciesCode species, int size, int x, int y) {
    if (g.leap_active != 1) return;
    const ImageHandle whole = catalogue_picture(*this, species);
    const FishScale s = fish_scale(kit, whole, size);
    if (scenery_fish_tick == -1) scenery_fish_tick = 0;

    const LeapRow* row = row_at(std::span<const LeapRow>(leap), scenery_fish_tick);
    if (row == nullptr) {
        g.leap_active = 0;
        scenery_fish_tick = -1;
        return;
    }
    if (row->fish != LeapFish::none) {
        ImageHandle picture = whole;
        if (row->fish == LeapFish::head_half) {
            auto cut = std::find_if(half_pictures.begin(), half_pictures.end(),
                                    [whole](const auto& pair) { return pair.first == whole; });
            if (cut == half_pictures.end())
                cut = half_pictures.insert(half_pictures.end(),
                                           {whole, kit.sub_image(0, 0, s.w, s.h / 2, whole)});
            picture = cut->second;
        }
        kit.draw_image_rotated(x - s.width / 2, y - row->rise * s.length / 2, s.w / 2, 0, s.scale, row->angle,
                               picture, 1, 0);
    }
    if (row->wave != no_wave)
        kit.draw_image(x - ring_dx, y - ring_dy, img_wave[static_cast<std::size_t>(row->wave)], 1);
    ++scenery_fish_tick;
}

void FishingGame::draw_school(SpeciesCode species, int size, int count, int x, int y, double heading) {
    if (g.school_active != 1) return;
    const ImageHandle picture = catalogue_picture(*this, species);
    const FishScale s = fish_scale(kit, picture, size);
    if (scenery_fish_tick == -1) scenery_fish_tick = 0;
    const int t = scenery_fish_tick;

    // Two pixels a tick along the heading turned back a quarter: rightward and down from the left,
    // leftward and down from the right.
    const double travel = heading - half_pi;
    const int dx = static_cast<int>(std::trunc(2 * t * std::cos(travel)));
    const int dy = static_cast<int>(std::trunc(2 * t * std::sin(travel)));

    // From the left the school is gone once its last fish is a length past the right edge; from the
    // right once the head of its last fish reaches the left edge.
    const bool from_left = heading > 0;
    const bool gone_sideways =
        from_left ? x + dx - s.length - formation_width >= 800 : x + dx + formation_width <= 0;
    if (gone_sideways || y + dy - s.length >= 750) {
        g.school_active = 0;
        scenery_fish_tick = -1;
        return;
    }

    const SceneryByTime* by_time = scenery_for(g.effective_time);
    if (by_time == nullptr) by_time = &scenery_by_time[0];
    kit.set_blend(1, from_left ? by_time->opacity_from_left : by_time->opacity_from_right);

    const int c = std::clamp(count, 0, max_school);
    std::array<Offset, max_school> fish = school_formation;
    if (c == 2) fish[1] = pair_second;
    if (c == 5) fish[4] = five_fifth;
    std::sort(fish.begin(), fish.begin() + c, [](const Offset& a, const Offset& b) { return a.x < b.x; });
    for (int k = 0; k < c; ++k) {
        const Offset& o = fish[static_cast<std::size_t>(k)];
        // Turning the upright picture by the heading points every head the way the school swims.
        if (from_left)
            kit.draw_image_rotated(x + o.x + dx - formation_width, y + o.y + dy, s.w / 2, 0, s.scale, heading,
                                   picture, 1, 1);
        else
            kit.draw_image_rotated(x + o.x + dx, y + o.y + dy, s.w / 2, 0, s.scale, heading, picture, 1, 0);
    }
    kit.set_blend(0, 0);
    ++scenery_fish_tick;
}

}  // namespace kelvara
