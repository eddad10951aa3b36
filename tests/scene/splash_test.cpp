// Splashes at the line: which wave each sequence shows tick by tick, what starts and stops them, and
// the one counter the three share.

#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

constexpr int nothing = -1;

// Runs of one wave cell (or nothing) for a number of ticks.
struct Run {
    int cell, ticks;
};
std::vector<int> expand(std::initializer_list<Run> runs) {
    std::vector<int> cells;
    for (const Run& run : runs) cells.insert(cells.end(), static_cast<std::size_t>(run.ticks), run.cell);
    return cells;
}

class Splash : public testing::GameTest {
protected:
    void SetUp() override {
        testing::GameTest::SetUp();
        game.line_x2 = 465;
        game.line_y2 = 700;
    }
    void fish_on(double depth) {
        game.hooked = 1;
        game.sinker_depth = depth;
    }
    // The splash steps, as the tick calls them.
    using Step = void (*)(FishingGame&, const TickInput&);
    static void surface(FishingGame& game, const TickInput&) { game.update_surface_splash(); }
    static void lift(FishingGame& game, const TickInput& in) { game.update_lift_splash(in); }
    static void junk(FishingGame& game, const TickInput&) { game.update_junk_splash(); }

    // The wave cell one call draws, or nothing; every splash picture lies on the line's end.
    int cell_drawn(Step step) {
        kit.clear_log();
        game.shown = {};
        step(game, testing::held(kit));
        for (const auto& wave : {game.shown.junk_splash, game.shown.splash})
            if (wave) draw_wave(kit, game, *wave);
        if (kit.calls().empty()) return nothing;
        EXPECT_EQ(kit.calls().size(), 1u);
        const auto& call = kit.calls()[0];
        EXPECT_EQ(call.op, "draw_image");
        EXPECT_EQ(call.args, (std::vector<double>{double(game.line_x2 - 76), double(game.line_y2 - 85), 1}));
        for (int k = 0; k < 12; ++k)
            if (call.image == game.img_wave[static_cast<std::size_t>(k)]) return k;
        ADD_FAILURE() << "not a wave picture";
        return nothing;
    }
    std::vector<int> play(Step step, int ticks) {
        std::vector<int> cells;
        for (int i = 0; i < ticks; ++i) cells.push_back(cell_drawn(step));
        return cells;
    }
};

TEST_F(Splash, EachSequenceTickByTickThenAgain) {
    struct Case {
        const char* name;
        Step step;
        bool ctrl;
        std::vector<int> cycle;  // the pictures of one cycle, its empty last tick included
    };
    const Case cases[] = {
        {"surface", surface, false,
         expand({{0, 12}, {1, 9}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {nothing, 15},
                 {8, 6}, {9, 6}, {10, 6}, {11, 6}, {nothing, 1}})},
        {"lift", lift, true,
         expand({{0, 3}, {1, 3}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {nothing, 1}})},
        {"junk", junk, false,
         expand({{0, 3}, {1, 3}, {2, 6}, {3, 6}, {nothing, 1}})},
    };
    for (const auto& c : cases) {
        game.reset_rig();
        fish_on(0);
        kit.set_key(key::left_ctrl, c.ctrl);
        const int n = static_cast<int>(c.cycle.size());
        EXPECT_EQ(play(c.step, n), c.cycle) << c.name;
        EXPECT_EQ(game.splash_tick, -1) << c.name;
        EXPECT_EQ(cell_drawn(c.step), 0) << c.name << " starts again";
    }
}

TEST_F(Splash, WhatStartsAndStopsTheSurfaceAndLiftSplashes) {
    struct Case {
        const char* name;
        bool lift;  // the lift splash (left Ctrl step) rather than the surface splash
        int hooked;
        bool ctrl;
        double depth;
        int active, tick;  // before
        int cell;          // drawn
        int active_after, tick_after;
    };
    const Case cases[] = {
        {"surface: no fish keeps the splash", false, 0, false, 0, 1, 40, nothing, 1, 40},
        {"surface: just below the surface", false, 1, false, 0.01, 0, -1, nothing, 0, -1},
        {"surface: at the surface", false, 1, false, 0, 0, -1, 0, 1, 1},
        {"surface: plays on after the fish dived", false, 1, false, 1.5, 1, 40, 5, 1, 41},
        {"lift: Ctrl with no fish", true, 0, true, 0, 0, -1, nothing, 0, -1},
        {"lift: fish but no Ctrl", true, 1, false, 0.5, 0, -1, nothing, 0, -1},
        {"lift: fish in the water", true, 1, true, 0.5, 0, -1, 0, 1, 1},
        {"lift: fish out of the water", true, 1, true, -0.1, 1, 10, nothing, 0, -1},
        // Pressing Ctrl carries the surface splash's tick over to the lift splash.
        {"lift: surface splash at tick 20", true, 1, true, 0, 1, 20, 4, 1, 21},
        {"lift: surface splash past tick 29 ends", true, 1, true, 0, 1, 40, nothing, 0, -1},
        // Releasing it carries the lift splash's tick over to the surface splash.
        {"surface: lift splash at tick 25", false, 1, false, 0.3, 1, 25, 2, 1, 26},
    };
    for (const auto& c : cases) {
        game.hooked = c.hooked;
        game.sinker_depth = c.depth;
        game.splash_active = c.active;
        game.splash_tick = c.tick;
        kit.set_key(key::left_ctrl, c.ctrl);
        const int cell = c.lift ? cell_drawn(lift) : cell_drawn(surface);
        EXPECT_EQ(cell, c.cell) << c.name;
        EXPECT_EQ(game.splash_active, c.active_after) << c.name;
        EXPECT_EQ(game.splash_tick, c.tick_after) << c.name;
    }
}

TEST_F(Splash, JunkSharesTheTickButNotTheFlag) {
    game.splash_active = 1;
    game.splash_tick = 12;  // left by a fish's splash
    EXPECT_EQ(cell_drawn(junk), 3);
    EXPECT_EQ(game.splash_tick, 13);
    game.splash_tick = 18;
    EXPECT_EQ(cell_drawn(junk), nothing);
    EXPECT_EQ(game.splash_tick, -1);
    EXPECT_EQ(game.splash_active, 1);
}

TEST_F(Splash, PlacedOnTheLinesLowerEnd) {
    fish_on(0);
    game.line_x2 = 465;
    game.line_y2 = 700;
    game.update_surface_splash();
    draw_splash(kit, game);
    ASSERT_EQ(kit.calls_named("draw_image").size(), 1u);
    EXPECT_EQ(kit.calls_named("draw_image")[0].args, (std::vector<double>{389, 615, 1}));
}

}  // namespace
}  // namespace kelvara
