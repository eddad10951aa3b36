// The fight: each move's course, the tired sway, tiring, the loss rules and lifting a tired fish.

#include <gtest/gtest.h>

#include <cmath>

#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::ScriptedDraw;

class Fight : public testing::GameTest {
protected:
    void SetUp() override {
        testing::GameTest::SetUp();
        game.sinker_depth = 2.0;
        game.line_out = 12;
    }
    // A fish of the class on the hook, in the middle of the fight.
    void hooked(int fish_class, int fight_move = 1) {
        game.hooked = 1;
        game.fish_class = fish_class;
        game.fight_state = 1;
        game.fight_move = fight_move;
        game.move_start_tick = -1;
        g.hooked_species = 50001;
        g.catch_size = 25;
    }
    // Plays a move from its first frame until it hands on; each frame's picture and the line's dx.
    struct Played {
        int frames;
        double net_tilt;
        std::vector<RodPicture> pictures;
        std::vector<int> dx;
    };
    Played play(Move move, RodPicture hold_picture = 0) {
        game.fight_move = 1;
        game.move_start_tick = -1;
        const double start = game.rod_angle;
        Played played{0, 0, {}, {}};
        do {
            played.pictures.push_back(game.run_move(kit, move, 99, hold_picture));
            played.dx.push_back(game.line_x2 - game.line_x1);
            ++played.frames;
        } while (game.fight_move != 99 && played.frames < 5000);
        played.net_tilt = game.rod_angle - start;
        return played;
    }
};

TEST_F(Fight, EveryMoveRunsItsCourse) {
    struct Case {
        const char* name;
        Move move;
        int frames;
        double net_tilt;
        RodPicture first, last;
        int widest_dx;  // the line's lower end furthest from the tip
    };
    const Case cases[] = {
        {"quick_pull", Move::quick_pull, 37, 0, 5, 10, 30},
        {"deep_dive", Move::deep_dive, 79, -2.1, 6, 10, 30},
        {"steady_pull", Move::steady_pull, 49, 0, 5, 10, 10},
        {"long_run", Move::long_run, 181, -3.0, 6, 10, 50},
        {"run_and_turn", Move::run_and_turn, 106, -4.5, 6, 10, 50},
        {"swing_back", Move::swing_back, 145, -4.5, 6, 5, -60},
        {"double_pull", Move::double_pull, 58, 0, 5, 10, 30},
        {"sudden_dive", Move::sudden_dive, 130, 0, 5, 5, 0},
        {"side_run", Move::side_run, 445, -1.35, 6, 5, -250},
        {"hard_pull", Move::hard_pull, 43, -4.2, 10, 13, 30},
        {"hold", Move::hold, 7, 0, 4, 4, 0},
    };
    for (const auto& c : cases) {
        game.rod_angle = 0;
        game.fight_ticks = 0;
        const Played played = play(c.move, 4);
        EXPECT_EQ(played.frames, c.frames) << c.name;
        EXPECT_NEAR(played.net_tilt, c.net_tilt, 1e-9) << c.name;
        EXPECT_EQ(played.pictures.front(), c.first) << c.name;
        EXPECT_EQ(played.pictures.back(), c.last) << c.name;
        int widest = 0;
        for (const int dx : played.dx)
            if (std::abs(dx) > std::abs(widest)) widest = dx;
        EXPECT_EQ(widest, c.widest_dx) << c.name;
        // The clock stands still on the last frame: the next move starts at the same tick.
        EXPECT_EQ(game.fight_ticks, c.frames - 1) << c.name;
        EXPECT_EQ(game.move_start_tick, -1) << c.name;
    }
}

TEST_F(Fight, QuickPullByTheClock) {
    game.fight_ticks = 100;
    std::vector<int> ticks;
    const Played played = play(Move::quick_pull);
    EXPECT_EQ(played.pictures[0], 5);
    EXPECT_EQ(played.pictures[2], 5);
    EXPECT_EQ(played.pictures[3], 6);
    // It ended on the frame that began at fight_ticks 136; the next move starts at 136.
    EXPECT_EQ(game.fight_ticks, 136);
}

TEST_F(Fight, SideRunAndHardPullDrawTheLineAlongTheWall) {
    const Played side = play(Move::side_run);
    for (int frame = 276; frame <= 335; ++frame) EXPECT_EQ(side.dx[static_cast<std::size_t>(frame)], -250) << frame;
    EXPECT_EQ(side.dx[275], -210);
    const Played hard = play(Move::hard_pull);
    EXPECT_EQ(hard.pictures.back(), 13);  // it ends still bent
    EXPECT_EQ(hard.dx.back(), 10);
}

TEST_F(Fight, HeadShakeRepeats) {
    for (const int limit : {0, 2}) {
        game.repeat_count = 0;
        game.repeat_limit = limit;
        kit.script_draws({{10, 6}});  // the next shake's repeat limit, drawn when the move ends
        const Played played = play(Move::head_shake);
        EXPECT_EQ(played.frames, 10 * (limit + 1) + 1) << limit;
        EXPECT_EQ(played.pictures[0], 11);
        EXPECT_EQ(played.pictures[3], 12);
        EXPECT_EQ(played.pictures[6], 9);
        EXPECT_EQ(played.pictures[9], 10);
        EXPECT_EQ(played.pictures.back(), 10);
        EXPECT_EQ(game.repeat_limit, 6);
        EXPECT_EQ(game.repeat_count, 0);
        for (const int dx : played.dx) EXPECT_EQ(dx, 0);
        EXPECT_TRUE(kit.all_draws_used());
    }
}

TEST_F(Fight, TiredFishSwaysThenShivers) {
    game.fight_state = 0;
    game.repeat_count = 0;
    game.repeat_limit = 1;
    game.move_start_tick = -1;
    std::vector<RodPicture> pictures;
    kit.script_draws({{4, 0}});
    const int frames = 72 + 2 * 34 + 1;  // the sway, two shivers with their repeat frames, the restart
    for (int i = 0; i < frames; ++i) pictures.push_back(game.tired_sway(kit));
    EXPECT_EQ(pictures[0], 9);
    EXPECT_EQ(pictures[24], 5);
    EXPECT_EQ(pictures[71], 10);
    EXPECT_EQ(pictures[72], 11);
    EXPECT_EQ(pictures[90], 13);
    EXPECT_EQ(pictures[105], 10);  // the repeat frame: the shiver again
    EXPECT_EQ(pictures[106], 11);
    EXPECT_EQ(pictures.back(), 10);  // shivered enough: the sway begins again
    EXPECT_EQ(game.move_start_tick, -1);
    EXPECT_EQ(game.repeat_limit, 0);
    EXPECT_TRUE(kit.all_draws_used());
    EXPECT_NEAR(game.rod_angle, 0.0, 1e-9);
    // The clock does not count the repeat frames and the restart.
    EXPECT_EQ(game.fight_ticks, 72 + 2 * 33);
}

TEST_F(Fight, FishTiresOnlyAtTheSurfaceAfterItsClassLimit) {
    const int limits[] = {0, 2400, 300, 600, 1200, 1800, 300, 1800, 3000, 900};
    for (int fish_class = 1; fish_class <= 9; ++fish_class) {
        for (const int extra : {0, 1}) {
            hooked(fish_class);
            game.fight_ticks = limits[fish_class] + extra;
            game.sinker_depth = 0.0;
            game.fight_step(held(kit), kit);
            EXPECT_EQ(game.fight_state, extra ? 0 : 1) << fish_class;
        }
        hooked(fish_class);
        game.fight_ticks = limits[fish_class] + 1;
        game.sinker_depth = 0.01;  // still below the surface
        game.fight_step(held(kit), kit);
        EXPECT_EQ(game.fight_state, 1) << fish_class;
    }
}

TEST_F(Fight, SuccessorDrawsByClass) {
    // Per frame: the successor draw (if the class has one), then the chance of an escape.
    struct Case {
        int fish_class;
        std::vector<ScriptedDraw> frame;
    };
    const Case cases[] = {
        {1, {{8, 0}, {10800, 1}}}, {2, {{2, 2}, {21600, 1}}}, {3, {{4, 1}, {18000, 1}}},
        {4, {{5, 3}, {14400, 1}}}, {5, {{4, 4}, {14400, 1}}}, {6, {{1, 1}, {21600, 1}}},
        {7, {{10800, 1}}},         {8, {{10800, 1}}},         {9, {{1, 0}, {18000, 1}}},
    };
    for (const auto& c : cases) {
        hooked(c.fish_class, 2);
        if (c.fish_class == 2) hooked(2, 1);
        std::vector<ScriptedDraw> draws;
        for (int frame = 0; frame < 3; ++frame) draws.insert(draws.end(), c.frame.begin(), c.frame.end());
        kit.script_draws(draws);
        for (int frame = 0; frame < 3; ++frame) game.fight_step(held(kit), kit);
        EXPECT_TRUE(kit.all_draws_used()) << c.fish_class;
        EXPECT_EQ(game.hooked, 1);
    }
}

TEST_F(Fight, FinishedMoveHandsOnByTheClassTable) {
    struct Case {
        int fish_class, fight_move;
        int successor_bound, successor;
        int frames, next;
    };
    const Case cases[] = {
        {1, 1, 8, 0, 37, 1},    // k: a draw of 0 counts as 1
        {1, 1, 8, 5, 37, 5},
        {6, 3, 1, 1, 7, 4},     // hold(3, 0.1, f + 3)
        {6, 1, 1, 1, 37, 2},    // quick_pull(2)
        {7, 3, -1, 0, 7, 4},    // hold(6, 0.1, 4): no successor draw
        {9, 6, 1, 0, 7, 6},     // hold(3, 0.1, f + 6)
    };
    for (const auto& c : cases) {
        hooked(c.fish_class, c.fight_move);
        const int escape = c.fish_class == 1 ? 10800 : c.fish_class == 6 ? 21600 : c.fish_class == 7 ? 10800 : 18000;
        std::vector<ScriptedDraw> draws;
        for (int frame = 0; frame < c.frames; ++frame) {
            if (c.successor_bound >= 0) draws.push_back({c.successor_bound, c.successor});
            draws.push_back({escape, 1});
        }
        kit.script_draws(draws);
        for (int frame = 0; frame < c.frames; ++frame) game.fight_step(held(kit), kit);
        EXPECT_EQ(game.fight_move, c.next) << c.fish_class << " move " << c.fight_move;
        EXPECT_TRUE(kit.all_draws_used());
    }
}

TEST_F(Fight, LossRulesAtTheirBoundaries) {
    struct Case {
        const char* what;
        double angle;
        bool ctrl;
        int rod_y;
        int escape_draw;  // −1: no escape draw is made
        bool lost;
        double angle_after;
    };
    const Case cases[] = {
        {"rod at -6.0", -6.0, false, 325, 1, false, -6.0},
        {"rod at -6.01", -6.01, false, 325, -1, true, -3.0},
        {"rod at 3.0", 3.0, false, 325, 1, false, 3.0},
        {"rod at 3.05", 3.05, false, 325, -1, true, 4.0},
        {"rod at 3.05 with left Ctrl", 3.05, true, 325, 1, false, 3.05},
        {"grip at the bottom", 0.0, false, 425, -1, true, -3.0},
        {"grip one above", 0.0, false, 424, 1, false, 0.0},
        {"slack and grip: one loss", -6.5, false, 425, -1, true, -3.0},
        {"slipped off", 0.0, false, 325, 0, true, 3.0},
    };
    g.batelost_flag = 0;
    for (const auto& c : cases) {
        hooked(7, 3);  // holding still: the move itself does not tilt the rod
        game.rod_angle = c.angle;
        game.rod_y = c.rod_y;
        kit.set_key(key::left_ctrl, c.ctrl);
        kit.script_draws(c.escape_draw >= 0 ? std::vector<ScriptedDraw>{{10800, c.escape_draw}}
                                            : std::vector<ScriptedDraw>{});
        const RodPicture p = game.fight_step(held(kit), kit);
        EXPECT_TRUE(kit.all_draws_used()) << c.what;
        EXPECT_EQ(game.hooked, c.lost ? 0 : 1) << c.what;
        EXPECT_NEAR(game.rod_angle, c.angle_after, 1e-12) << c.what;
        if (c.lost) {
            EXPECT_EQ(p, 0) << c.what;
            EXPECT_EQ(game.rod_y, 325);
            EXPECT_EQ(game.fight_state, -1);
            EXPECT_EQ(game.fish_class, 0);
            EXPECT_EQ(game.fight_ticks, 0);
            EXPECT_EQ(game.move_start_tick, -1);
            EXPECT_EQ(game.unhooked_anim, 1);
            EXPECT_EQ(g.hooked_species, -1);
            EXPECT_EQ(g.catch_size, 0);
            EXPECT_EQ(game.line_x2, game.line_x1);
            EXPECT_EQ(game.line_y2, 700);
            EXPECT_EQ(game.fight_move, 3);  // left for the next hook set to start afresh
        }
        game.unhooked_anim = 0;
    }
}

TEST_F(Fight, LossTakesTheBaitAndMayBreakTheLeader) {
    struct Case {
        int fish_class;
        bool chance_escape;
        std::vector<ScriptedDraw> break_draw;  // after the loss
        bool broken;
    };
    const Case cases[] = {
        {7, false, {{4, 0}}, true},   {7, false, {{4, 3}}, false},  // the rod rules: 1 in 5
        {1, true, {{3, 0}}, true},    {2, true, {}, false},         {3, true, {}, false},
        {4, true, {{6, 0}}, true},    {5, true, {{5, 1}}, false},   {6, true, {}, false},
        {7, true, {{4, 0}}, true},    {8, true, {{1, 0}}, true},    {9, true, {{1, 1}}, false},
    };
    const int escape_bounds[] = {0, 10800, 21600, 18000, 14400, 14400, 21600, 10800, 10800, 18000};
    for (const auto& c : cases) {
        g.bait = 10002;
        g.hook = 20003;
        g.sinker = 30005;
        hooked(c.fish_class, c.fish_class == 7 ? 3 : 1);
        game.move_start_tick = 0;  // mid-move; the successor draw is still made
        game.rod_angle = c.chance_escape ? 0.0 : -6.5;
        std::vector<ScriptedDraw> draws;
        if (c.fish_class <= 5) draws.push_back({c.fish_class == 1 ? 8 : c.fish_class == 2 ? 2 : c.fish_class == 3 ? 4 : c.fish_class == 4 ? 5 : 4, 1});
        if (c.fish_class == 6 || c.fish_class == 9) draws.push_back({1, 0});
        if (c.chance_escape) draws.push_back({escape_bounds[c.fish_class], 0});
        draws.insert(draws.end(), c.break_draw.begin(), c.break_draw.end());
        kit.script_draws(draws);
        game.fight_step(held(kit), kit);
        EXPECT_TRUE(kit.all_draws_used()) << c.fish_class;
        EXPECT_EQ(g.bait, -1) << c.fish_class;
        EXPECT_EQ(g.hook, c.broken ? -1 : 20003) << c.fish_class;
        EXPECT_EQ(g.sinker, c.broken ? -1 : 30005) << c.fish_class;
    }
}

TEST_F(Fight, UndisturbedDeepDiveDragsTheRodPastTheLimit) {
    // Class 1 on its deep dive; every frame draws the successor and the chance of an escape.
    hooked(1, 3);
    g.batelost_flag = 0;
    int lost_in_frame = -1;
    for (int frame = 0; frame < 79 && lost_in_frame < 0; ++frame) {
        kit.script_draws({{8, 1}, {10800, 1}});
        game.update_rod_and_line(held(kit), kit);
        if (game.hooked == 0) lost_in_frame = frame;
    }
    EXPECT_GE(lost_in_frame, 57);
    EXPECT_LE(lost_in_frame, 58);
}

TEST_F(Fight, DeepDiveAnsweredWithTheLeftButton) {
    hooked(1, 3);
    kit.set_buttons(button::left);
    double lowest = 0;
    for (int frame = 0; frame < 79; ++frame) {
        kit.script_draws({{8, 1}, {10800, 1}});
        game.update_rod_input(kit.read_tick_input(), kit);
        game.update_rod_and_line(held(kit), kit);
        ASSERT_EQ(game.hooked, 1) << frame;
        lowest = std::min(lowest, game.rod_angle);
    }
    EXPECT_GE(lowest, -3.6);
}

TEST_F(Fight, LiftingBands) {
    struct Case {
        double angle;
        int band;
        RodPicture picture;
        double after;  // rod_angle after the first frame of the band
    };
    const Case cases[] = {
        {-7.0, 1, 3, -7.5},  {-6.01, 1, 3, -6.51}, {-6.0, 2, 5, -6.4},  {-5.0, 3, 7, -5.3}, {-4.0, 4, 10, -4.2},
        {-3.0, 5, 12, -3.2}, {-2.0, 6, 13, -2.05}, {-1.0, 7, 15, -1.2}, {0.0, 8, 7, -0.05}, {0.99, 8, 7, 0.94},
        {1.0, 9, 5, 0.85},   {4.1, 9, 5, 3.95},
    };
    for (const auto& c : cases) {
        game.lift_band = 0;
        game.fight_ticks = 400;
        game.rod_angle = c.angle;
        EXPECT_EQ(game.lift_out(), c.picture) << c.angle;
        EXPECT_EQ(game.lift_band, c.band) << c.angle;
        EXPECT_EQ(game.lift_band_start, 400) << c.angle;
        EXPECT_NEAR(game.rod_angle, c.after, 1e-12) << c.angle;
        EXPECT_EQ(game.fight_ticks, 401);
    }
}

TEST_F(Fight, ABandPullsFor120FramesThenRests) {
    game.fight_ticks = 400;
    std::vector<RodPicture> pictures;
    for (int frame = 0; frame < 125; ++frame) {
        game.rod_angle = -2.5;  // held in band 5
        pictures.push_back(game.lift_out());
    }
    EXPECT_EQ(game.fight_ticks, 520);
    EXPECT_EQ(game.lift_band_start, -1);
    EXPECT_EQ(game.rod_angle, -2.5);  // the last frames no longer pull
    EXPECT_EQ(pictures.back(), 12);
    // Leaving the band and coming back starts it afresh.
    game.rod_angle = -1.5;
    game.lift_out();
    game.rod_angle = -2.5;
    game.lift_out();
    EXPECT_EQ(game.lift_band_start, 521);
}

// Found by the soak (seed 1, tick 141487): a fish dropped back from the lift and lost left its band
// behind, started at a fight clock the next fish had not reached, and that fish, lifted in the same
// band, hung from the rod without any weight.
TEST_F(Fight, TheNextFishIsLiftedFromAFreshBand) {
    hooked(2);
    game.fight_state = 0;
    game.fight_ticks = 349;
    for (int frame = 0; frame < 10; ++frame) {
        game.rod_angle = -2.5;  // band 5
        game.lift_out();
    }
    ASSERT_EQ(game.lift_band_start, 349);

    // Back in the water, the rod dropped past the slack limit: the fish is lost.
    g.batelost_flag = 0;
    game.rod_angle = -6.5;
    kit.script_draws({});
    game.fight_step(held(kit), kit);
    ASSERT_EQ(game.hooked, 0);

    // The next fish takes (a sure hook set on a single nibble), fights, tires and is lifted in the
    // same band at a fight clock short of where the lost fish's band began.
    g.hit_probability = 2;
    game.strike_window = 1;
    game.bite_pattern = 1;
    kit.script_draws({{0, 0}, {16, 3}, {10, 4}});
    kit.turn_wheel(1);
    game.update_rod_input(kit.read_tick_input(), kit);
    ASSERT_EQ(game.hooked, 1);
    game.fight_state = 0;
    game.fight_ticks = 320;
    game.rod_angle = -2.5;
    EXPECT_EQ(game.lift_out(), 12);
    EXPECT_EQ(game.lift_band_start, 320);
    EXPECT_NEAR(game.rod_angle, -2.7, 1e-12) << "the fish's weight pulls the rod from the band's first frame";
}

TEST_F(Fight, TiredFishIsLandedOnlyWhenThePullLeavesTheRodAboveTheTop) {
    for (const auto& [angle, landed] : {std::pair{4.1, false}, std::pair{4.2, true}}) {
        game.reset_rig();
        game.hooked = 1;
        game.fight_state = 0;
        game.fight_ticks = 400;
        game.sinker_depth = -0.1;
        game.rod_angle = angle;
        kit.set_key(key::left_ctrl, true);
        game.update_rod_and_line(held(kit), kit);
        EXPECT_EQ(g.catch_screen_open, landed ? 1 : 0) << angle;
    }
}

TEST_F(Fight, LiftedFishIsNeverLost) {
    hooked(8);
    game.fight_state = 0;
    game.fight_ticks = 4000;
    game.sinker_depth = -0.3;
    game.rod_angle = -6.8;
    game.rod_y = game.rod_y_max;
    kit.set_key(key::left_ctrl, true);
    kit.script_draws({});
    for (int frame = 0; frame < 10; ++frame) game.update_rod_and_line(held(kit), kit);
    EXPECT_EQ(game.hooked, 1);
}

}  // namespace
}  // namespace kelvara
