// The input step of every fishing frame: the grip, the wheel, the hook set and the sinker's depth.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::ScriptedDraw;

// Runs the input step by itself. The rod-and-line update never follows it here, so a test can set
// line_y1, sinker_depth or rod_angle by hand and know that the step starts from those values.
class RodInput : public testing::GameTest {
protected:
    void frame(int mouse_x, int mouse_y, int wheel = 0) {
        kit.set_mouse(mouse_x, mouse_y);
        kit.turn_wheel(wheel);
        game.update_rod_input(kit.read_tick_input(), kit);
    }
};

TEST_F(RodInput, GripMovesOneStepTowardTheMotion) {
    struct Case {
        int from_x, from_y, to_x, to_y;
        int rod_dx, rod_dy;
    };
    const Case cases[] = {
        {100, 100, 150, 100, 1, 0},   // 50 pixels in a frame still move the grip one
        {100, 100, 99, 100, -1, 0},
        {100, 100, 100, 400, 0, 1},
        {100, 100, 100, 0, 0, -1},
        {100, 100, 90, 110, -1, 1},
        {100, 100, 100, 100, 0, 0},   // a still mouse leaves the grip
    };
    for (const auto& c : cases) {
        // The reset puts the grip back inside its box, where one step in either direction is free
        // of the limits. The first frame only makes the starting mouse position the remembered
        // one. It may move the grip itself, so x and y are read after it and not before.
        game.reset_rig();
        frame(c.from_x, c.from_y);
        const int x = game.rod_x, y = game.rod_y;
        frame(c.to_x, c.to_y);
        EXPECT_EQ(game.rod_x - x, c.rod_dx) << c.to_x << "," << c.to_y;
        EXPECT_EQ(game.rod_y - y, c.rod_dy) << c.to_x << "," << c.to_y;
        EXPECT_EQ(game.last_mouse_x, c.to_x);
        EXPECT_EQ(game.last_mouse_y, c.to_y);
    }
}

TEST_F(RodInput, GripStaysInItsBox) {
    struct Case {
        int start_x, start_y, mouse_dx, mouse_dy, x, y;
    };
    // The box is 805 to 900 across and 225 to 425 down. The first four cases push outward from an
    // edge. The last two start outside with a still mouse, so the limits must apply even when
    // there is no motion: 950, 100 comes back to 900, 225.
    const Case cases[] = {
        {900, 300, 5, 0, 900, 300},  {805, 300, -5, 0, 805, 300}, {850, 425, 0, 5, 850, 425},
        {850, 225, 0, -5, 850, 225}, {950, 100, 0, 0, 900, 225},  {700, 500, 0, 0, 805, 425},
    };
    for (const auto& c : cases) {
        game.rod_x = c.start_x;
        game.rod_y = c.start_y;
        game.last_mouse_x = 400;
        game.last_mouse_y = 400;
        frame(400 + c.mouse_dx, 400 + c.mouse_dy);
        EXPECT_EQ(game.rod_x, c.x);
        EXPECT_EQ(game.rod_y, c.y);
    }
}

// The limits, -7 to 4, are applied to the old angle before the wheel is added. So 3.5 + 3 stands
// at 6.5 for the rest of the frame, and the next frame cuts it to 4. If the limit came after the
// wheel, the angle could never pass 4, which is what landing a catch requires.
TEST_F(RodInput, WheelTiltsTheRodPastItsLimitForOneFrame) {
    game.rod_angle = 3.5;
    frame(0, 0, 3);
    EXPECT_EQ(game.rod_angle, 6.5);  // the landing test of this frame sees it
    frame(0, 0);
    EXPECT_EQ(game.rod_angle, 4.0);
    game.rod_angle = -6.5;
    frame(0, 0, -2);
    EXPECT_EQ(game.rod_angle, -8.5);
    frame(0, 0);
    EXPECT_EQ(game.rod_angle, -7.0);
}

TEST_F(RodInput, ButtonsTiltTheRodOnlyWhileAFishIsOn) {
    struct Case {
        int hooked, buttons;
        double change;
    };
    // With both buttons down the left one wins: the change is 0.05, not the sum 0.04.
    const Case cases[] = {
        {0, button::left, 0.0},          {1, button::left, 0.05},  {1, button::right, -0.01},
        {1, button::left | button::right, 0.05}, {1, button::middle, 0.0}, {1, 0, 0.0},
    };
    for (const auto& c : cases) {
        game.hooked = c.hooked;
        game.fight_state = 1;
        game.rod_angle = 1.0;
        game.line_out = 12;  // deep in the water, nothing held at the surface
        kit.set_buttons(c.buttons);
        frame(0, 0);
        EXPECT_NEAR(game.rod_angle, 1.0 + c.change, 1e-12) << c.hooked << " " << c.buttons;
    }
}

TEST_F(RodInput, SinkerDepthFromTheLineAndTheTip) {
    struct Case {
        double line_out;
        int tip_y;
        double water_depth, depth;
    };
    // Depth in metres is line_out × 0.25 + 1 − (700 − tip row) / 350, and no more than the water's
    // depth. Row 700 is the water's surface and 350 pixels make a metre. With 4 of line and the
    // tip at row 700 that is 1 + 1 − 0 = 2.
    const Case cases[] = {
        {0, 55, 4.0, -0.8428571428571427},   // the rig hangs 295 pixels above the water
        {8, 55, 4.0, 2 + 1 - 645.0 / 350},   // 1.157 m
        {8, 55, 1.0, 1.0},                   // on the bottom
        {4, 700, 4.0, 2.0},
        {-4, 55, 4.0, -1.8428571428571427},  // wound right up to the tip
    };
    for (const auto& c : cases) {
        game.line_out = c.line_out;
        game.line_y1 = c.tip_y;
        g.water_depth = c.water_depth;
        frame(0, 0);
        EXPECT_DOUBLE_EQ(game.sinker_depth, c.depth) << c.line_out << " " << c.tip_y;
        EXPECT_EQ(g.rig_above_water, c.depth < 0 ? 1 : 0);
    }
}

TEST_F(RodInput, LiftingTheBaitRestartsTheBite) {
    struct Case {
        double previous_depth;
        int strike_window, hooked, wheel, lifted;
    };
    // A lift needs a forward wheel turn, no open strike window, no hooked fish and a sinker deeper
    // than 1 m; exactly 1.0 is not enough.
    const Case cases[] = {
        {1.5, 0, 0, 1, 1}, {1.0, 0, 0, 1, 0}, {1.5, 1, 0, 1, 0}, {1.5, 0, 1, 1, 0}, {1.5, 0, 0, 0, 0}, {1.5, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        // The depth tested is the one the previous frame left. The step works out a new one in the
        // same frame, so each case has to set it again.
        game.sinker_depth = c.previous_depth;
        game.strike_window = c.strike_window;
        game.hooked = c.hooked;
        game.bite_running = 1;
        game.bite_tick = 77;
        game.bite_pattern = 0;  // no hook-set test
        kit.script_draws({});
        frame(0, 0, c.wheel);
        EXPECT_EQ(game.bait_lifted, c.lifted);
        EXPECT_EQ(game.bite_running, c.lifted ? 0 : 1);
        EXPECT_EQ(game.bite_tick, c.lifted ? 0 : 77);
    }
}

// The hook-set test by bite pattern and hit probability: the bound of its one draw.
TEST_F(RodInput, HookSetTestByPatternAndHitProbability) {
    const int bounds[6][5] = {
        // h = -2, -1, 0, 1, 2
        {8, 6, 4, 2, 0},    // pattern 1: 1 in 9 .. always
        {9, 7, 5, 3, 1},    // 2
        {9, 7, 5, 3, 1},    // 3
        {9, 7, 5, 3, 1},    // 4
        {5, 4, 3, 2, 1},    // 5
        {4, 3, 2, 1, 0},    // 6: 1 in 5 .. always
    };
    for (int pattern = 1; pattern <= 6; ++pattern) {
        for (int h = -2; h <= 2; ++h) {
            game.reset_rig();
            g.hit_probability = h;
            game.strike_window = 1;
            game.bite_pattern = pattern;
            // A draw runs from 0 to its bound inclusive, and 0 sets the hook, so bound 8 means 1
            // in 9. The scripted 1 is a miss even where the bound is 0 and a real draw could only
            // give 0; that keeps the class and repeat draws from following.
            kit.script_draws({{bounds[pattern - 1][h + 2], 1}});  // the fish spits it out
            frame(0, 0, 1);
            EXPECT_EQ(game.hooked, 0) << pattern << " " << h;
            // A miss leaves the window open, so a later turn may try again.
            EXPECT_EQ(game.strike_window, 1);
            EXPECT_TRUE(kit.all_draws_used()) << pattern << " " << h;
        }
    }
}

TEST_F(RodInput, StrikeSetsTheHookAndStartsTheFight) {
    game.strike_window = 1;
    game.bite_pattern = 4;
    game.bite_running = 1;
    game.bite_tick = 900;
    game.rod_angle = 0.5;
    game.line_out = 12;
    // Draws in order: the hook set (pattern 4 at hit probability 0 has bound 5), the fish's class
    // (r = 0 gives 6 for pattern 4), then the repeat limit.
    kit.script_draws({{5, 0}, {16, 0}, {10, 7}});
    frame(0, 0, 2);
    EXPECT_TRUE(kit.all_draws_used());
    EXPECT_EQ(game.hooked, 1);
    EXPECT_EQ(game.fish_class, 6);
    EXPECT_EQ(game.repeat_limit, 7);
    EXPECT_EQ(game.repeat_count, 0);
    EXPECT_EQ(game.fight_ticks, 0);
    EXPECT_EQ(game.fight_move, 1);
    EXPECT_EQ(game.fight_state, 1);
    EXPECT_EQ(game.strike_window, 0);
    EXPECT_EQ(game.bite_running, 0);
    EXPECT_EQ(game.bite_tick, 0);
    EXPECT_EQ(game.rod_angle, 2.5);  // the strike's wheel turn raises the rod in the same frame
}

TEST_F(RodInput, NoStrikeWithoutAForwardTurnOrAnOpenWindow) {
    // Wheel and window are checked before the hook-set draw, so no random number is used in these
    // cases.
    for (const auto& [window, wheel] : {std::pair{1, 0}, std::pair{1, -1}, std::pair{0, 1}}) {
        game.reset_rig();
        game.strike_window = window;
        game.bite_pattern = 1;
        kit.script_draws({});
        frame(0, 0, wheel);
        EXPECT_EQ(game.hooked, 0);
    }
}

TEST_F(RodInput, ClassOfTheHookedFishByPatternAndDraw) {
    // For each pattern, the class for r = 0..16.
    const int classes[6][17] = {
        {2, 2, 2, 2, 6, 6, 6, 9, 9, 9, 3, 3, 4, 5, 7, 8, 1},
        {2, 2, 2, 2, 6, 6, 6, 9, 9, 9, 3, 3, 4, 5, 7, 8, 1},
        {9, 9, 9, 9, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 1},
        {6, 6, 6, 6, 6, 6, 6, 6, 6, 2, 2, 2, 2, 2, 2, 3, 3},
        {4, 4, 4, 5, 5, 5, 7, 7, 7, 9, 9, 9, 1, 1, 1, 8, 8},
        {7, 7, 7, 7, 7, 1, 1, 1, 1, 1, 8, 8, 8, 8, 9, 9, 5},
    };
    // Set once for the whole loop, because reset_rig leaves the hit probability alone.
    g.hit_probability = 2;
    for (int pattern = 1; pattern <= 6; ++pattern) {
        for (int r = 0; r <= 16; ++r) {
            game.reset_rig();
            game.strike_window = 1;
            game.bite_pattern = pattern;
            // At hit probability 2 the bound is 0 for patterns 1 and 6 and 1 for the others, as in
            // the h = 2 column of the hook-set test.
            const int bound = pattern == 1 || pattern == 6 ? 0 : 1;  // the surest hook set
            kit.script_draws({{bound, 0}, {16, r}, {10, 0}});
            frame(0, 0, 1);
            EXPECT_EQ(game.fish_class, classes[pattern - 1][r]) << "pattern " << pattern << " r " << r;
        }
    }
}

TEST_F(RodInput, FishHeldAtTheSurfaceBendsTheRod) {
    struct Case {
        int fight_state;
        bool ctrl;
        bool held;
    };
    // Only a tired fish (fight_state 0) with left Ctrl down may leave the water; in the other
    // cases the sinker is held at depth 0 and the rod takes up the difference.
    const Case cases[] = {{1, false, true}, {1, true, true}, {0, false, true}, {0, true, false}};
    for (const auto& c : cases) {
        game.reset_rig();
        game.hooked = 1;
        game.fight_state = c.fight_state;
        game.line_out = -2;  // 0.5 m less line: the sinker stands above the water
        kit.set_key(key::left_ctrl, c.ctrl);
        kit.script_draws({});
        frame(0, 0);
        // −0.5 − 0.842857 = −1.342857 m, which is 470 pixels above the water.
        const double depth = -2 * 0.25 - (645.0 / 350 - 1);
        if (c.held) {
            // The straight rod at rest reaches 375 pixels left of the grip.
            EXPECT_EQ(game.sinker_depth, 0.0);
            // The bend is the arctangent of that height over the tip's horizontal reach: 470 / 375
            // gives about −0.897.
            EXPECT_NEAR(game.rod_angle, -std::atan(-depth * 350 / 375), 1e-12);
            EXPECT_EQ(g.rig_above_water, 0);
        } else {
            EXPECT_DOUBLE_EQ(game.sinker_depth, depth);
            EXPECT_EQ(game.rod_angle, 0.0);
            EXPECT_EQ(g.rig_above_water, 1);
        }
    }
}

// With the tip straight above the grip the horizontal reach is 0, so height over reach has no
// finite value. The bend must then be π/2, the limit of the arctangent.
TEST_F(RodInput, TipStraightAboveTheGripBendsByAQuarterTurn) {
    game.hooked = 1;
    game.fight_state = 1;
    game.line_out = -3;
    // A rod angle that puts picture 0's tip straight above the grip.
    game.rod_angle = 4 * (std::numbers::pi / 2 - std::atan(270.0 / 375.0));
    // Makes sure the reach really is 0 in whole pixels; otherwise the test would pass through the
    // ordinary case. The angle, about 3.787, is below the limit of 4, so the step does not cut it
    // first.
    ASSERT_EQ(game.line_attach_x(0), game.rod_x);
    kit.script_draws({});
    frame(0, 0);
    EXPECT_NEAR(game.rod_angle, 4 * (std::numbers::pi / 2 - std::atan(270.0 / 375.0)) - std::numbers::pi / 2, 1e-12);
}

}  // namespace
}  // namespace kelvara
