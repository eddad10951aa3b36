// Scenery fish: how often they come, which species and how big follows the fishing time in force.
// Each frame moves the leap or the school under way one tick on and notes what the frame shows.

#include "game/scenery.h"

#include <cmath>
#include <span>

#include "game/catalogue.h"
#include "game/sequence_rows.h"
#include "platform/screen.h"

namespace kelvara {
namespace {

// A species that may appear, and its length in cm: base + a draw of 0..spread.
struct SceneryFish {
    SpeciesCode species;
    int spread, base;
};

constexpr SceneryFish day_leaps[] = {
    {kurodai, 5, 10}, {kichinu, 5, 10}, {madai, 5, 10}, {maaji, 5, 10}, {mejina, 10, 10},
};
constexpr SceneryFish dusk_leaps[] = {
    {mebaru, 5, 10}, {kurodai, 10, 10}, {kichinu, 10, 10}, {madai, 10, 10}, {maaji, 10, 10},
};
constexpr SceneryFish night_leaps[] = {
    {mebaru, 10, 10}, {kurodai, 10, 10}, {kichinu, 10, 10},
    {madai, 10, 10},  {maaji, 15, 10},   {nenbutsudai, 4, 8},
};
constexpr SceneryFish day_schools[] = {{maaji, 5, 10}, {mejina, 10, 10}};
constexpr SceneryFish dusk_schools[] = {{mebaru, 5, 10}, {maaji, 10, 10}};
constexpr SceneryFish night_schools[] = {{mebaru, 10, 10}, {maaji, 15, 10}, {nenbutsudai, 4, 8}};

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
const SceneryFish& draw_fish(Dice& dice, std::span<const SceneryFish> fish, int& size) {
    const int i = dice.random_upto(static_cast<int>(fish.size()) - 1);
    const SceneryFish& chosen = fish[static_cast<std::size_t>(i)];
    size = dice.random_upto(chosen.spread) + chosen.base;
    return chosen;
}

constexpr LeapRow leap[] = {
    {0, 2, LeapFish::no_fish, 0, 0, 0},
    {3, 5, LeapFish::no_fish, 0, 0, 1},
    {6, 11, LeapFish::head_half, 1, 0, 2},
    {12, 17, LeapFish::whole, 2, eighth_pi, no_wave},
    {18, 29, LeapFish::whole, 3, 0, no_wave},
    {30, 35, LeapFish::whole, 2, -eighth_pi, no_wave},
    {36, 38, LeapFish::head_half, 1, 0, 0},
    {39, 41, LeapFish::no_fish, 0, 0, 1},
    {42, 47, LeapFish::no_fish, 0, 0, 2},
    {48, 53, LeapFish::no_fish, 0, 0, 3},
    {54, 59, LeapFish::no_fish, 0, 0, 4},
};

}  // namespace

FishScale fish_scale(PictureSize picture, int size_cm) {
    FishScale s;
    s.w = picture.width;
    s.h = picture.height;
    s.length = size_cm * pixels_per_metre / 100;
    if (s.h > 0) {  // a picture that failed to load draws nothing anyway
        s.width = s.length * s.w / s.h;
        s.scale = static_cast<double>(s.length) / s.h;
    }
    return s;
}

Travel school_travel(double heading, int t) {
    const double travel = heading - half_pi;
    return {static_cast<int>(std::trunc(2 * t * std::cos(travel))),
            static_cast<int>(std::trunc(2 * t * std::sin(travel)))};
}

int school_opacity(int effective_time, bool from_left) {
    const SceneryByTime* by_time = scenery_for(effective_time);
    if (by_time == nullptr) by_time = &scenery_by_time[0];
    return from_left ? by_time->opacity_from_left : by_time->opacity_from_right;
}

void FishingGame::spawn_scenery_fish(Dice& dice) {
    if (g->leap_active == 1 || g->school_active == 1) return;
    const SceneryByTime* by_time = scenery_for(g->effective_time);
    if (by_time == nullptr || dice.random_upto(by_time->chance) != 0) return;

    if (dice.random_upto(3) == 0) {
        g->leap_active = 1;
        g->leap_species = draw_fish(dice, by_time->leaps, g->leap_size).species;
        g->leap_x = dice.random_upto(600);
        g->leap_y = dice.random_upto(350) + 400;
    } else {
        g->school_active = 1;
        g->school_species = draw_fish(dice, by_time->schools, g->school_size).species;
        g->school_count = dice.random_upto(max_school - 1) + 1;
        const bool from_left = dice.random_upto(1) == 0;
        g->school_x = from_left ? 0 : screen_width;
        g->school_y = dice.random_upto(250) + 500;
        const int w = dice.random_upto(78);
        g->school_heading = from_left ? half_pi + w / 100.0 : -half_pi - w / 100.0;
    }
}

void FishingGame::update_leaping_fish() {
    shown.leap = nullptr;
    if (g->leap_active != 1) return;
    if (scenery_fish_tick == -1) scenery_fish_tick = 0;
    const LeapRow* row = row_at(std::span<const LeapRow>(leap), scenery_fish_tick);
    if (row == nullptr) {
        g->leap_active = 0;
        scenery_fish_tick = -1;
        return;
    }
    shown.leap = row;
    ++scenery_fish_tick;
}

void FishingGame::cut_half_pictures(Painter& painter) {
    for (const SceneryByTime& by_time : scenery_by_time)
        for (const SceneryFish& fish : by_time.leaps) {
            const ImageHandle whole = catalogue_picture(*this, fish.species);
            if (whole == no_image || half_picture(whole) != no_image) continue;
            int w = 0, h = 0;
            painter.image_size(whole, w, h);
            half_pictures.emplace_back(whole, painter.sub_image(0, 0, w, h / 2, whole));
        }
}

ImageHandle FishingGame::half_picture(ImageHandle whole) const {
    for (const auto& [picture, half] : half_pictures)
        if (picture == whole) return half;
    return no_image;
}

void FishingGame::update_school() {
    shown.school.reset();
    if (g->school_active != 1) return;
    const ImageHandle picture = catalogue_picture(*this, g->school_species);
    const FishScale s = fish_scale(size_of(picture), g->school_size);
    if (scenery_fish_tick == -1) scenery_fish_tick = 0;
    const Travel d = school_travel(g->school_heading, scenery_fish_tick);

    // From the left the school is gone once its last fish is a length past the right edge; from the
    // right once the head of its last fish reaches the left edge.
    const bool from_left = g->school_heading > 0;
    const bool gone_sideways = from_left ? g->school_x + d.dx - s.length - formation_width >= screen_width
                                         : g->school_x + d.dx + formation_width <= 0;
    if (gone_sideways || g->school_y + d.dy - s.length >= screen_height) {
        g->school_active = 0;
        scenery_fish_tick = -1;
        return;
    }
    shown.school = FrameShown::School{picture, s.w, s.scale, d.dx, d.dy};
    ++scenery_fish_tick;
}

}  // namespace kelvara
