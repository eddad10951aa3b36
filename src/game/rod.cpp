// The player's hands on the rod: the grip follows the mouse's motion, the wheel tilts the rod and
// sets the hook, and every frame the rod picture, the rig and the line are decided.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/catalogue.h"
#include "game/fishing_game.h"

namespace kelvara {
namespace {

// The hook-set test of each bite pattern: it succeeds when random_upto(base − per_h × h) is 0, h
// being the hit-probability option (−2..2).
struct HookSetTest {
    int base, per_h;
};
constexpr std::array<HookSetTest, 7> hook_set_tests = {{
    {0, 0},  // no pattern: no test
    {4, 2},  // 1: one sharp nibble
    {5, 2},  // 2
    {5, 2},  // 3
    {5, 2},  // 4
    {3, 1},  // 5
    {2, 1},  // 6
}};

// The class of the hooked fish from one draw r of random_upto(16): rows of (last r, class), per
// bite pattern.
struct ClassRange {
    int last_r, fish_class;
};
using ClassTable = std::array<ClassRange, 9>;
constexpr std::array<ClassTable, 7> class_tables = {{
    {},
    {{{3, 2}, {6, 6}, {9, 9}, {11, 3}, {12, 4}, {13, 5}, {14, 7}, {15, 8}, {16, 1}}},  // 1
    {{{3, 2}, {6, 6}, {9, 9}, {11, 3}, {12, 4}, {13, 5}, {14, 7}, {15, 8}, {16, 1}}},  // 2
    {{{3, 9}, {6, 2}, {8, 3}, {10, 4}, {12, 5}, {13, 6}, {14, 7}, {15, 8}, {16, 1}}},  // 3
    {{{8, 6}, {14, 2}, {16, 3}}},                                                      // 4
    {{{2, 4}, {5, 5}, {8, 7}, {11, 9}, {14, 1}, {16, 8}}},                             // 5
    {{{4, 7}, {9, 1}, {13, 8}, {15, 9}, {16, 5}}},                                     // 6
}};

int class_for_draw(int pattern, int r) {
    for (const ClassRange& range : class_tables[static_cast<std::size_t>(pattern)])
        if (r <= range.last_r) return range.fish_class;
    return 0;
}

}  // namespace

void FishingGame::clamp_rod() {
    rod_x = std::clamp(rod_x, rod_x_min, rod_x_max);
    rod_y = std::clamp(rod_y, rod_y_min, rod_y_max);
    rod_angle = std::clamp(rod_angle, rod_angle_lowest, rod_angle_highest);
}

void FishingGame::update_rod_input(const TickInput& in, Dice& dice) {
    const int mx = in.mouse_x, my = in.mouse_y;
    const int w = in.wheel;

    // The grip follows the direction of the mouse's motion, one step a frame, not the mouse itself.
    if (mx > last_mouse_x) rod_x += rod_step;
    if (mx < last_mouse_x) rod_x -= rod_step;
    if (my > last_mouse_y) rod_y += rod_step;
    if (my < last_mouse_y) rod_y -= rod_step;
    clamp_rod();

    // Lifting the bait with the wheel drops the bite under way; a new one begins.
    if (sinker_depth > 1.0 && strike_window == 0 && hooked == 0 && w > 0) {
        bait_lifted = 1;
        bite_running = 0;
        bite_tick = 0;
    } else {
        bait_lifted = 0;
    }

    // The strike: every frame the wheel turns forward while the fish holds the bait is a new try.
    if (strike_window == 1 && hooked == 0 && w > 0 && bite_pattern >= 1 && bite_pattern <= 6) {
        const HookSetTest& test = hook_set_tests[static_cast<std::size_t>(bite_pattern)];
        if (dice.random_upto(test.base - test.per_h * g->hit_probability) == 0) {
            bite_running = 0;
            bite_tick = 0;
            strike_window = 0;
            hooked = 1;
            bite_depth = sinker_depth;
            hooked_ticks = 0;
            fish_class = class_for_draw(bite_pattern, dice.random_upto(16));
            fight_ticks = 0;
            repeat_count = 0;
            repeat_limit = dice.random_upto(10);
            fight_move = 1;
            fight_state = 1;
            // A fish lost after it was lifted leaves its band behind, begun on a fight clock that
            // starts again from 0: this fish's lift starts from no band, so its first band pulls.
            lift_band = 0;
            lift_band_start = -1;
        }
    }

    last_mouse_x = mx;
    last_mouse_y = my;

    // After the clamp: within this frame the angle may stand outside its limits (the landing test
    // sees a rod raised past 4).
    rod_angle += w;
    if (hooked == 1) {
        const int buttons = in.buttons;
        if (buttons & button::left)
            rod_angle += 0.05;
        else if (buttons & button::right)
            rod_angle -= 0.01;
    }

    // One metre of line plus what the reel paid out, less the tip's height above the water.
    sinker_depth = line_out * 0.25 - ((water_line_y - line_y1) / static_cast<double>(pixels_per_metre) - 1);
    if (sinker_depth > g->water_depth) sinker_depth = g->water_depth;

    // A fish that cannot be lifted out is held at the surface: the rod bends instead.
    if (hooked == 1 && sinker_depth < 0 &&
        (fight_state == 1 || (fight_state == 0 && !in.key_down(key::left_ctrl)))) {
        const int run = rod_x - line_attach_x(rod_picture);
        rod_angle -= run == 0 ? std::numbers::pi / 2 : std::atan(-sinker_depth * pixels_per_metre / run);
        sinker_depth = 0;
    }

    try_snag_or_junk(dice);
    g->rig_above_water = sinker_depth < 0 ? 1 : 0;
}

CatchStory FishingGame::landed_story() const {
    return CatchStory{g->background_name, bite_depth, hooked_ticks, g->bait, g->hook, g->sinker, g->effective_time};
}

void FishingGame::update_rod_and_line(const TickInput& in, Dice& dice) {
    RodPicture p = 0;
    bool spot_change_step = false;
    shown.junk_splash.reset();
    shown.rig.reset();
    if (hooked == 1 || junk_hooked == 1) hooked_ticks = std::min(hooked_ticks + 1, 1 << 30);

    // The rig hanging above the water from the line's lower end, as this frame shows it.
    auto line_above_water = [this](RodPicture picture) {
        line_from(picture);
        line_y2 = water_line_y + static_cast<int>(std::trunc(pixels_per_metre * sinker_depth));
        shown.rig = FrameShown::Rig{line_x2, line_y2, g->hook, g->sinker, none, none, 0};
    };

    if (sinker_depth >= 0 && hooked == 0) {
        if (junk_hooked == 1) {
            p = junk_step();
        } else if (snagged == 1) {
            p = snag_step(in, dice);
        } else if (sinker_depth < 1.0 || g->hook == none || g->bait == none) {
            p = straight_rod();
        } else {
            p = bite_step(dice);
            spot_change_step = true;
        }
    } else if (sinker_depth >= 0) {
        p = fight_step(in, dice);
        spot_change_step = true;
    } else if (hooked == 1 && fight_state == 0 && in.key_down(key::left_ctrl)) {
        p = lift_out();
        line_above_water(p);
        if (rod_angle > rod_angle_highest) {  // raised past the top: landed
            g->catch_screen_open = 1;
            g->catch_story = landed_story();
            reset_rig();
        }
        spot_change_step = true;
    } else {
        p = junk_hooked == 1 ? junk_step() : 0;
        line_above_water(p);
        shown.rig->bait = g->bait;
        if (junk_hooked == 1) {
            shown.rig->junk = g->hooked_species;
            shown.rig->junk_size = g->catch_size;
            if (rod_angle > rod_angle_highest) {  // swung up onto the wall
                g->catch_screen_open = 1;
                g->catch_story = landed_story();
                reset_rig();
            }
        }
        spot_change_step = true;
    }

    // A new fishing spot starts with the rig up, empty and without bait; it waits while the rig is
    // shallow, without tackle, or held by junk or a snag.
    if (spot_change_step && g->spot_changed == 1) {
        if (is_soft_lure(g->bait)) g->lure_taken_off = g->bait;  // off the hook, still marked
        g->bait = none;
        g->hooked_species = none;
        g->catch_size = 0;
        g->catch_screen_open = 0;
        g->cooler_view_open = 0;
        g->spot_changed = 0;
        reset_rig();
    }

    rod_picture = p;
    rod_image = img_rod[static_cast<std::size_t>(p)];
}

void FishingGame::reset_rig() {
    // A natural bait is spent (its mark goes); a soft lure stays on the hook and keeps its mark.
    g->bait_spent = 1;
    static_cast<RigState&>(*this) = RigState{};
    rod_image = img_rod[0];
}

}  // namespace kelvara
