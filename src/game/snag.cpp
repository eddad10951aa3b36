// Snags and junk. On the bottom the hook can catch fast or pick up junk or a turban shell; either
// stops the bites and takes over the rod. A snag pins the rod tip at a height only the reel moves:
// raising the rod bends it instead, and may tear the hook free (costing the bait, sometimes the
// leader, or bringing junk up); left Ctrl breaks the line. Junk is dead weight that bends the rod and
// drags it down until it is swung up onto the wall.

#include <algorithm>
#include <array>
#include <cmath>

#include "game/tackle_loss.h"
#include "game/fishing_game.h"
#include "game/rod_bend.h"
#include "game/species_tables.h"

namespace kelvara {
namespace {

// The group moves: the picture each rod picture 0..15 becomes.
using ByPicture = std::array<RodPicture, rod_pictures>;
constexpr ByPicture relaxed_group = {0, 0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12};
constexpr ByPicture dropped = {0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 10, 10, 10, 10, 10};
constexpr ByPicture jumped = {3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15, 15};

std::size_t index_of(RodPicture c) {
    return static_cast<std::size_t>(std::clamp(c, 0, rod_pictures - 1));
}

// Counts bend_step 0, 1, 2 and reports the third frame.
bool third_frame(int& bend_step) {
    if (bend_step < 2) {
        ++bend_step;
        return false;
    }
    bend_step = 0;
    return true;
}

// What comes up from the bottom, by one draw of random_upto(3), and its size in cm.
struct JunkRow {
    SpeciesCode code;
    int least, greatest;
};
constexpr std::array<JunkRow, 4> junk_rows = {{
    {sazae, 4, 8},
    {banana, 20, 20},
    {nagagutsu, 20, 20},
    {tawashi, 11, 11},
}};
// The shell takes only these baits; with any other the draw goes again.
constexpr BaitSet shell_baits = baits(bait_aoisome, bait_kani, bait_sujiebi, bait_okiami, bait_funamushi);
// A fair generator soon draws something else; the bound only keeps a broken one from stalling the frame.
constexpr int max_junk_draws = 10000;

// How far the rod springs up when the snag lets go.
constexpr int spring_back_pixels = 280;

// The rod angle that holds the tip of picture p at row y, as near as the rod can come: a height the
// picture cannot reach, or one only reachable beyond the rod's limits, leaves the rod at its limit.
double pinned_angle(const FishingGame& game, RodPicture p, int y) {
    return std::clamp(game.rod_angle_for_tip_y(p, y), rod_angle_lowest, rod_angle_highest);
}

void remember_rod(FishingGame& game) {
    game.prev_rod_angle = game.rod_angle;
    game.prev_line_out = game.line_out;
}

// The snag lets go: the rod springs back straight, its tip 280 pixels above where the snag held it.
RodPicture spring_back(FishingGame& game) {
    const int tip_y = game.snag_line_y - spring_back_pixels;
    game.rod_angle = pinned_angle(game, 0, tip_y);
    game.line_x1 = game.line_attach_x(0);
    game.line_y1 = tip_y;
    game.line_x2 = game.line_attach_x(0);
    game.line_y2 = water_line_y;
    game.snagged = 0;
    game.prev_rod_angle = 0;
    game.prev_line_out = 0;
    game.bend_step = 0;
    game.snag_line_y = 0;
    return 0;
}

}  // namespace

RodPicture bend_target(double rod_angle) {
    // Each band is told by comparing with its bounds themselves (−6.5, −6.0, … −1.0, all exact in
    // binary): the junk's pull of 0.01 a frame leaves angles a hair below a bound, which shifting by
    // 7 and counting half units would round up onto it. Below the lowest it bends as at the lowest.
    RodPicture picture = 3;
    for (double bound = -6.5; bound <= -1.0 && rod_angle >= bound; bound += 0.5) ++picture;
    return picture;
}

RodPicture step_toward(RodPicture c, RodPicture target, int& bend_step) {
    if (c >= target) return target;
    return third_frame(bend_step) ? c + 1 : c;
}

RodPicture relax_one_group(RodPicture c) {
    return relaxed_group[index_of(c)];
}

RodPicture relax_slowly(RodPicture c, int& bend_step) {
    return third_frame(bend_step) ? relax_one_group(c) : c;
}

RodPicture drop(RodPicture c) {
    return dropped[index_of(c)];
}

RodPicture jump_up(RodPicture c, RodPicture target) {
    return std::min(jumped[index_of(c)], target);
}

void FishingGame::try_snag_or_junk(Dice& dice) {
    // Only a bare hook lying on the bottom; no bait is needed.
    if (hooked != 0 || g->hook == none || sinker_depth != g->water_depth || snagged == 1 || junk_hooked == 1)
        return;
    const int r = dice.random_upto(1800);
    if (r == 0) {
        bite_running = 0;
        strike_window = 0;
        snagged = 1;
        snag_line_y = line_attach_y(rod_picture);
        prev_line_out = line_out;
        snag_can_free = dice.random_upto(3) != 0 ? 1 : 0;
    } else if (r == 1) {
        bite_running = 0;
        strike_window = 0;
        junk_hooked = 1;
        bite_depth = sinker_depth;
        hooked_ticks = 0;
        pick_junk(dice);
    }
}

void FishingGame::pick_junk(Dice& dice) {
    if (g->hooked_species == none) {
        for (int tries = 0; tries < max_junk_draws; ++tries) {
            g->hooked_species = junk_rows[static_cast<std::size_t>(dice.random_upto(3))].code;
            if (g->hooked_species != sazae || (shell_baits & bait_bit(g->bait)) != 0) break;
        }
    }
    if (g->catch_size != 0) return;
    for (const JunkRow& junk : junk_rows)
        if (junk.code == g->hooked_species)
            g->catch_size =
                junk.least + (junk.greatest > junk.least ? dice.random_upto(junk.greatest - junk.least) : 0);
}

std::optional<std::pair<int, int>> bottom_catch_lengths(SpeciesCode code) {
    for (const JunkRow& junk : junk_rows)
        if (junk.code == code) return std::pair{junk.least, junk.greatest};
    return std::nullopt;
}

RodPicture FishingGame::junk_step() {
    const double a = rod_angle, a0 = prev_rod_angle;
    const double l = line_out, l0 = prev_line_out;
    const RodPicture c = rod_picture;
    RodPicture p = c;
    if (sinker_depth >= g->water_depth) {
        // Lying on the bottom it weighs nothing; slack lets the rod straighten a little.
        if (a < a0 || l > l0) p = relax_one_group(c);
    } else if (a > a0 || l < l0 || (a == a0 && l == l0)) {
        // Held or wound up, the weight bends the rod and drags it down, harder once out of the water.
        p = step_toward(c, bend_target(a), bend_step);
        rod_angle -= sinker_depth <= 0.1 ? 0.05 : 0.01;
        if (sinker_depth >= -0.05 && sinker_depth <= 0.05) update_junk_splash();
    } else if (a == a0) {
        p = relax_slowly(c, bend_step);  // line let out
    } else {
        p = drop(c);  // rod lowered
    }
    line_from(p);
    remember_rod(*this);
    return p;
}

RodPicture FishingGame::snag_step(const TickInput& in, Dice& dice) {
    const double a = rod_angle, a0 = prev_rod_angle;
    const double l = line_out, l0 = prev_line_out;
    const RodPicture c = rod_picture;

    if (a > a0) {
        // Raised against the snag the rod bends instead of rising: its tip stays where the snag holds it.
        RodPicture p = jump_up(c, bend_target(a));
        if (a != rod_angle_lowest) rod_angle = pinned_angle(*this, p, snag_line_y);
        line_from(p);
        remember_rod(*this);
        if (snag_can_free == 1 && dice.random_upto(20) == 0) {
            p = spring_back(*this);
            if (dice.random_upto(9) <= 1) {  // it tore junk off the bottom with it
                bite_running = 0;
                strike_window = 0;
                junk_hooked = 1;
                bite_depth = sinker_depth;
                hooked_ticks = 0;
                pick_junk(dice);
                return p;
            }
            // Whatever the bait-lost option says: the snag kept the bait, perhaps the leader too.
            lose_bait(*g);
            if (dice.random_upto(4) == 0) break_leader(*g);
        }
        // Left Ctrl breaks a line still held; one that has just torn free has nothing left to break.
        if (snagged == 1 && in.key_down(key::left_ctrl)) {
            p = spring_back(*this);
            lose_bait(*g);
            break_leader(*g);
        }
        return p;
    }

    RodPicture p = c;
    if (a == a0) {
        if (l == l0) {
            line_from(p);
            return p;
        }
        // Winding in pulls the pinned tip down and bends the rod further; letting out relaxes it.
        p = l > l0 ? relax_slowly(c, bend_step) : step_toward(c, bend_target(a), bend_step);
        // A reel tick winding 1/12 of a unit moves the tip 8 pixels down, one winding 1/24 moves it 4.
        snag_line_y -= static_cast<int>(std::trunc((l - l0) * 0.28 * pixels_per_metre));
        if (l < l0 || p != 0) rod_angle = pinned_angle(*this, p, snag_line_y);
    } else {
        p = drop(c);
        if (p != 0) rod_angle = pinned_angle(*this, p, snag_line_y);
    }
    // An angle the wheel pushed past a limit this frame is brought back now, so that the next frame
    // does not read the clamp's correction as a raised rod.
    rod_angle = std::clamp(rod_angle, rod_angle_lowest, rod_angle_highest);
    line_from(p);
    remember_rod(*this);
    return p;
}

}  // namespace kelvara
